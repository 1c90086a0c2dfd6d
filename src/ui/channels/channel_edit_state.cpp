/*
 * Brings the one channel edit dialog forward when the shared editing state still holds it, and
 * otherwise asks the program's window host to open it by its registered name.
 */
#include "ui/channels/channel_edit_state.h"

#include "ui/channels/frm_ch_info_edit.h"
#include "ui/common/program_context.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"

namespace zrp::ui {

void OpenChannelEditDialog(ProgramContext& program) {
    // The QPointer turns null once the dialog is destroyed, so a closed dialog falls through to a
    // new one.
    if (FrmCHInfoEdit* dialog = program.channelEditState().dialog) {
        dialog->raise();
        dialog->activateWindow();
        dialog->setFocus();
        return;
    }
    if (WindowHost* host = program.windowHost()) host->openWindow(WindowName::FrmCHInfoEdit);
}

} // namespace zrp::ui
