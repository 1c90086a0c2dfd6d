/*
 * Registers the four feature editors as Child windows of the main window's window area; each
 * factory hands only the program's document and the parent to the editor's constructor.
 */
#include "ui/features/feature_windows.h"

#include "ui/common/program_context.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"
#include "ui/features/frm_emb_msg.h"
#include "ui/features/frm_key_assignm.h"
#include "ui/features/frm_opt_features.h"
#include "ui/features/frm_scan_info.h"

namespace zrp::ui {

namespace {
// Each window class needs a (Document&, QWidget*) constructor; the lambda captures nothing and
// reads the document from the context each time the window opens.
template <class Window> void registerChild(WindowRegistry& windows, QLatin1String name) {
    windows.add(name, WindowKind::Child, [](ProgramContext& program, QWidget* parent) {
        return new Window(program.document(), parent);
    });
}
} // namespace

void registerFeatureWindows(WindowRegistry& windows) {
    registerChild<FrmOptFeatures>(windows, WindowName::FrmOptFeatures);
    registerChild<FrmKeyAssignm>(windows, WindowName::FrmKeyAssignm);
    registerChild<FrmScanInfo>(windows, WindowName::FrmScanInfo);
    registerChild<FrmEmbMsg>(windows, WindowName::FrmEmbMsg);
}

} // namespace zrp::ui
