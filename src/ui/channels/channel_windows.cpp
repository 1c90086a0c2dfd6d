#include "ui/channels/channel_windows.h"

#include "ui/common/window_registry.h"

namespace zrp::ui {

void registerChannelWindows() {
    // Each window of the area adds its registerWindow() call here as it lands.
}

} // namespace zrp::ui
