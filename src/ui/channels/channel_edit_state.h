#pragma once

#include <QObject>
#include <QPointer>

namespace zrp {
class Document;
}

namespace zrp::ui {

class FrmCHInfoEdit;

// The editing state the channel windows share, one per document: the group the
// table shows (every channel editor counts its rows within it), the cell being
// edited, and the open channel edit dialog.
class ChannelEditState : public QObject {
    Q_OBJECT
public:
    static ChannelEditState& of(Document& doc);

    int CurrentGroup = 1; // 1..8
    int EditRow = 1;      // 1..16
    int EditCol = 1;      // field code of the edited cell; the grid column for 1..9

    QPointer<FrmCHInfoEdit> dialog;

private:
    explicit ChannelEditState(Document& doc);
};

// Gives the open channel edit dialog the focus, or opens it beside the table.
void OpenChannelEditDialog(Document& doc);

} // namespace zrp::ui
