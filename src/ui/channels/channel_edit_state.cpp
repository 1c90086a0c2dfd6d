#include "ui/channels/channel_edit_state.h"

#include "core/image/document.h"
#include "ui/channels/frm_ch_info_edit.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"

namespace zrp::ui {

ChannelEditState::ChannelEditState(Document& doc) : QObject(&doc) {
    setObjectName(QStringLiteral("ChannelEditState"));
}

ChannelEditState& ChannelEditState::of(Document& doc) {
    // Kept as a child of the document, so it lives exactly as long as the document.
    if (auto* state = doc.findChild<ChannelEditState*>(QString(), Qt::FindDirectChildrenOnly))
        return *state;
    return *new ChannelEditState(doc);
}

void OpenChannelEditDialog(Document& doc) {
    if (FrmCHInfoEdit* dialog = ChannelEditState::of(doc).dialog) {
        dialog->raise();
        dialog->activateWindow();
        dialog->setFocus();
        return;
    }
    if (WindowHost* host = windowHost()) host->openWindow(WindowName::FrmCHInfoEdit);
}

} // namespace zrp::ui
