/*
 * Each factory builds its window from the program context when the registry asks for it. The table
 * takes the whole context, the edit dialog takes the document and the shared ChannelEditState, and
 * the batch edit takes the document and the stored batch item choices.
 */
#include "ui/channels/channel_windows.h"

#include "ui/channels/frm_ch_batch.h"
#include "ui/channels/frm_ch_info_edit.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/common/program_context.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"

namespace zrp::ui {

void registerChannelWindows(WindowRegistry& windows) {
    windows.add(WindowName::frmCommChInfo, WindowKind::Child,
                [](ProgramContext& program, QWidget* parent) {
                    return new FrmCommChInfo(program, parent);
                });
    windows.add(
        WindowName::FrmCHInfoEdit, WindowKind::Tool, [](ProgramContext& program, QWidget* parent) {
            return new FrmCHInfoEdit(program.document(), program.channelEditState(), parent);
        });
    windows.add(WindowName::FrmCHBatch, WindowKind::Modal,
                [](ProgramContext& program, QWidget* parent) {
                    return new FrmCHBatch(program.document(), program.state().batchItems, parent);
                });
}

} // namespace zrp::ui
