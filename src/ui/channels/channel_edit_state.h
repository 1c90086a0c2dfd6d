#pragma once

#include <QPointer>

namespace zrp::ui {

class FrmCHInfoEdit;
class ProgramContext;

// The editing state the channel windows share, one per program: the group the
// table shows (every channel editor counts its rows within it), the cell being
// edited, and the open channel edit dialog.
class ChannelEditState {
public:
    int CurrentGroup = 1; // 1..8
    int EditRow = 1;      // 1..16
    int EditCol = 1;      // field code of the edited cell; the grid column for 1..9

    QPointer<FrmCHInfoEdit> dialog;
};

// Gives the open channel edit dialog the focus, or opens it beside the table.
void OpenChannelEditDialog(ProgramContext& program);

} // namespace zrp::ui
