/*
 * Fills one registry with the windows of the link, channel, feature, service and compare areas,
 * calling each area's own registration function in that order.
 */
#include "ui/app/program_windows.h"

#include "ui/channels/channel_windows.h"
#include "ui/compare/report_windows.h"
#include "ui/features/feature_windows.h"
#include "ui/link/link_windows.h"
#include "ui/service/service_windows.h"

namespace zrp::ui {

void registerProgramWindows(WindowRegistry& windows) {
    registerLinkWindows(windows);
    registerChannelWindows(windows);
    registerFeatureWindows(windows);
    registerServiceWindows(windows);
    registerCompareWindows(windows);
}

} // namespace zrp::ui
