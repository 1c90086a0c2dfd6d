#include "ui/channels/channel_windows.h"

#include "core/channels/batch.h"
#include "ui/channels/frm_ch_batch.h"
#include "ui/channels/frm_ch_info_edit.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"

namespace zrp::ui {

void registerChannelWindows() {
    registerWindow(WindowName::frmCommChInfo, WindowKind::Child,
                   [](Document& doc, QWidget* parent) { return new FrmCommChInfo(doc, parent); });
    registerWindow(WindowName::FrmCHInfoEdit, WindowKind::Tool,
                   [](Document& doc, QWidget* parent) { return new FrmCHInfoEdit(doc, parent); });
    registerWindow(WindowName::FrmCHBatch, WindowKind::Modal,
                   [](Document& doc, QWidget* parent) { return new FrmCHBatch(doc, parent); });
    // The batch item flags live for the whole run; a missing file is created now.
    InitBatchEdit();
}

} // namespace zrp::ui
