#include "ui/features/feature_windows.h"

#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"
#include "ui/features/frm_emb_msg.h"
#include "ui/features/frm_key_assignm.h"
#include "ui/features/frm_opt_features.h"
#include "ui/features/frm_scan_info.h"

namespace zrp::ui {

namespace {
template <class Window> void registerChild(QLatin1String name) {
    registerWindow(name, WindowKind::Child,
                   [](Document& doc, QWidget* parent) { return new Window(doc, parent); });
}
} // namespace

void registerFeatureWindows() {
    registerChild<FrmOptFeatures>(WindowName::FrmOptFeatures);
    registerChild<FrmKeyAssignm>(WindowName::FrmKeyAssignm);
    registerChild<FrmScanInfo>(WindowName::FrmScanInfo);
    registerChild<FrmEmbMsg>(WindowName::FrmEmbMsg);
}

} // namespace zrp::ui
