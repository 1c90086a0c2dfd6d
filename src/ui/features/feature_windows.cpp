#include "ui/features/feature_windows.h"

#include "ui/common/window_registry.h"
#include "ui/features/frm_emb_msg.h"
#include "ui/features/frm_key_assignm.h"
#include "ui/features/frm_opt_features.h"
#include "ui/features/frm_scan_info.h"

namespace zrp::ui {

namespace {
template <class Window> void registerChild(const char* name) {
    registerWindow(QLatin1String(name), WindowKind::Child,
                   [](Document& doc, QWidget* parent) { return new Window(doc, parent); });
}
} // namespace

void registerFeatureWindows() {
    registerChild<FrmOptFeatures>("FrmOptFeatures");
    registerChild<FrmKeyAssignm>("FrmKeyAssignm");
    registerChild<FrmScanInfo>("FrmScanInfo");
    registerChild<FrmEmbMsg>("FrmEmbMsg");
}

} // namespace zrp::ui
