/*
 * Runs an in-place editing grid for one channel group: a table view over ChannelTableModel,
 * editors from ChannelCellDelegate, a group list and buttons. Each change of the current cell goes
 * through enterCell. It sends hidden columns on to Spacing, keeps the columns from TX to Spacing
 * shut until the row has an RX frequency and Encode shut until it has TX, then opens the editor
 * through EnterGridEdit. Enter moves on through GridNextCol or GridNextLine, wrapping inside the
 * group. ChannelEditState holds the current group and the last edited cell, and document signals
 * redraw one row or all rows. Rows count from 1 here and from 0 in model indices.
 */
#include "ui/channels/frm_comm_ch_info.h"

#include "core/channels/channel_ops.h"
#include "core/image/document.h"
#include "core/lang/captions_channels.h"
#include "ui/channels/channel_cell_delegate.h"
#include "ui/channels/channel_edit_state.h"
#include "ui/channels/channel_table_model.h"
#include "ui/channels/channel_table_rows.h"
#include "ui/channels/frm_ch_info_edit.h"
#include "ui/common/captions.h"
#include "ui/common/content_width.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/help.h"
#include "ui/common/program_context.h"
#include "ui/common/twips.h"
#include "ui/common/window_names.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {

using M = ChannelTableModel;

// Column widths in twips; "Opt Signal" and "PTT ID" are never shown.
constexpr int ColumnWidths[M::ColumnCount] = {500,  1000, 1000, 1500, 1500, 1000,
                                              1000, 0,    0,    1000, 1000};
constexpr int HeaderHeight = 500;
constexpr int GroupLabelGap = 100;

} // namespace

FrmCommChInfo::FrmCommChInfo(ProgramContext& program, QWidget* parent)
    : QWidget(parent), program_(program), doc_(program.document()),
      state_(program.channelEditState()), model_(new ChannelTableModel(doc_, state_, this)),
      delegate_(new ChannelCellDelegate(this)), grid_(new QTableView), groupLabel_(new QLabel),
      groups_(new QComboBox), channelEdit_(new QPushButton) {
    setObjectName(WindowName::frmCommChInfo);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    groupLabel_->setObjectName(QStringLiteral("Label1"));
    groups_->setObjectName(QStringLiteral("Combo6"));
    channelEdit_->setObjectName(QStringLiteral("CommandCHInfoEdit"));
    auto* close = new QPushButton;
    // CommandClose and CommandHelp must keep these names, because SetCloseHelpCaptions finds the
    // buttons by them to set their texts.
    close->setObjectName(QStringLiteral("CommandClose"));
    auto* help = new QPushButton;
    help->setObjectName(QStringLiteral("CommandHelp"));
    for (QPushButton* button : {channelEdit_, close, help})
        PressOnEnter(button);

    auto* top = new QHBoxLayout;
    top->setSpacing(twipsToPixels(GroupLabelGap));
    top->addWidget(groupLabel_);
    top->addWidget(groups_);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(channelEdit_);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    // Groups count from 1, and the window always opens on the first group, whatever the shared
    // state held before.
    state_.CurrentGroup = 1;
    // InitShowGrid gives the view its model, which creates the selection model that is connected
    // below, so this call must come before that connect.
    InitShowGrid();
    rows_ = new ChannelTableRows(doc_, state_, grid_);
    groups_->addItems(ChannelGroupTexts());
    // ChangShowByLanguage calls rows_->refreshCaptions, so it comes after rows_ is built.
    ChangShowByLanguage();

    // The filter takes Enter pressed in the grid itself, so Enter opens the current cell's editor
    // instead of going to the view.
    grid_->installEventFilter(this);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    // A click on the current cell, whose editor was put away, opens it again.
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // While the editor is still open, the click is left to it. Clicks on other cells move the
        // current index and reach enterCell through currentChanged instead.
        if (index == grid_->currentIndex() && !openEditor())
            enterCell(index.row() + 1, index.column());
    });
    connect(delegate_, &ChannelCellDelegate::enterPressed, this,
            [this](QWidget* editor) { onEditorEnter(editor); });
    connect(groups_, &QComboBox::activated, this, [this](int index) { onGroupChosen(index); });
    // The open editor is committed first, so its value is in the document before the dialog opens.
    connect(channelEdit_, &QPushButton::clicked, this, [this] {
        SaveShowGridData();
        openChannelEdit();
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(help, &QPushButton::clicked, this, [] { openHelp(HelpContext); });
    // A single changed channel redraws at most its own row, while a change to many channels
    // redraws the whole group through SetGridData.
    connect(&doc_, &Document::channelChanged, this, &FrmCommChInfo::onChannelChanged);
    connect(&doc_, &Document::channelsChanged, this, &FrmCommChInfo::SetGridData);
}

FrmCommChInfo::~FrmCommChInfo() = default;

void FrmCommChInfo::InitShowGrid() {
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    // The view opens no editor by itself. Each one opens through EnterGridEdit calling
    // grid_->edit, so double clicks and typing cannot get round enterCell's RX and TX rules.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setTabKeyNavigation(false);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setFixedHeight(twipsToPixels(HeaderHeight));
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A designed width of 0 hides the column: these are the Opt Signal and PTT ID columns that
    // enterCell steps over.
    for (int column = 0; column < M::ColumnCount; ++column)
        grid_->setColumnHidden(column, ColumnWidths[column] == 0);
}

// The designed widths, widened where the current language and this system's
// font need more room for a header, a full frequency or the widest entry of
// the column's list (which opens over the cell), so no text is cut off.
void FrmCommChInfo::fitColumnWidths() {
    const QFontMetrics cells(grid_->font());
    // These extra pixels go beyond the measured frequency text, so the widest value is not cut at
    // the cell edge.
    constexpr int Padding = 12;
    for (int column = 0; column < M::ColumnCount; ++column) {
        if (ColumnWidths[column] == 0) continue;
        // For example, a designed width of 70 pixels and a header hint of 90 give 90; the later
        // steps can only widen it further.
        int width = std::max(twipsToPixels(ColumnWidths[column]),
                             grid_->horizontalHeader()->sectionSizeHint(column));
        if (column == M::RxColumn || column == M::TxColumn)
            width = std::max(width, cells.horizontalAdvance(QStringLiteral("000.00000")) + Padding);
        if (const QStringList entries = ChannelCellDelegate::listItems(column); !entries.isEmpty())
            width = std::max(width, ListWidth(grid_, entries));
        grid_->setColumnWidth(column, width);
    }
}

void FrmCommChInfo::ChangShowByLanguage() {
    setTitleRow(currentRow());
    groupLabel_->setText(Caption(ChannelTableText::Group));
    // The header texts are refreshed before fitColumnWidths, because the header size hints it
    // measures come from them.
    model_->refreshHeaders();
    fitColumnWidths();
    rows_->refreshCaptions();
    channelEdit_->setText(Caption(ChannelTableText::ChannelEditButton));
    SetCloseHelpCaptions(this);
}

void FrmCommChInfo::ReShowChInfoByLanguage() {
    // A list holds the texts of the old language, which no longer name a value.
    const bool typing = qobject_cast<QLineEdit*>(openEditor()) != nullptr;
    // A text box gets true, which is what SaveShowGridData passes to commit; a list gets false.
    delegate_->closeOpenEditor(typing);
    ChangShowByLanguage();
    SetGridData();
    // The current cell is entered again, which reopens its editor with the new language's texts.
    enterCell(currentRow(), currentColumn());
}

void FrmCommChInfo::SetGridData() {
    // Unknown codes are cleared in the document first, so the rows redrawn next already show none.
    ClearUnknownOptSignals(doc_, state_.CurrentGroup);
    ShowAllFredata();
    // Last, an editor that is still open reloads its value from the refreshed model.
    SetShowEditData();
}

void FrmCommChInfo::ShowAllFredata() {
    model_->refreshAll();
}

void FrmCommChInfo::reShowGrid(int row) {
    // A row outside 1..RowCount redraws nothing.
    if (row >= 1 && row <= M::RowCount) model_->refreshRow(row);
}

void FrmCommChInfo::SetShowEditData() {
    if (QWidget* editor = openEditor()) delegate_->setEditorData(editor, delegate_->openIndex());
}

bool FrmCommChInfo::FlexConcludeRx(int row) const {
    return !model_->cellText(row, M::RxColumn).isEmpty();
}

int FrmCommChInfo::currentRow() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

int FrmCommChInfo::currentColumn() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.column() : M::RxColumn;
}

QWidget* FrmCommChInfo::openEditor() const {
    return delegate_->openEditor();
}

void FrmCommChInfo::setTitleRow(int row) {
    setWindowTitle(Caption(ChannelTableText::Title).arg(row));
}

void FrmCommChInfo::moveTo(int row, int column) {
    const QModelIndex target = model_->index(row - 1, column);
    // Setting the same index again emits no currentChanged, so the cell is entered directly here.
    if (target == grid_->currentIndex())
        enterCell(row, column);
    else
        grid_->setCurrentIndex(target); // enters the cell through onCurrentChanged
}

void FrmCommChInfo::onCurrentChanged(const QModelIndex& current) {
    // The view has already committed and put away the editor of the cell left.
    if (current.isValid()) enterCell(current.row() + 1, current.column());
}

void FrmCommChInfo::enterCell(int row, int column) {
    setTitleRow(row);
    // The previous cell is read before anything below changes it; the RX-to-TX check at the end
    // needs it.
    const int previousRow = state_.EditRow;
    const int previousCol = state_.EditCol;
    // Entering a hidden column goes on to Spacing in the same row.
    if (column == M::OptSignalColumn || column == M::PttIdColumn) {
        moveTo(row, M::SpacingColumn);
        return;
    }
    if (column >= M::TxColumn && column <= M::SpacingColumn) {
        // Without an RX frequency, any cell from TX to Spacing sends the user back to RX.
        if (!FlexConcludeRx(row)) {
            moveTo(row, M::RxColumn);
            return;
        }
        // Encode needs a TX frequency. EditCol is set to TX first, so the redirected entry finds
        // TX as its previous column at the final check, and RX is not copied into TX.
        if (column == M::EncodeColumn && model_->cellText(row, M::TxColumn).isEmpty()) {
            state_.EditCol = M::TxColumn;
            state_.EditRow = row;
            moveTo(row, M::TxColumn);
            return;
        }
    }
    EnterGridEdit();
    // Going on from the RX cell into an empty TX cell offers the RX frequency.
    auto* text = qobject_cast<QLineEdit*>(openEditor());
    // For example, if row 3 has RX 145.50000 and editing goes from its RX cell into an empty TX
    // box, the box gets 145.50000, all selected so that typing replaces it.
    if (text && column == M::TxColumn && text->text().isEmpty() && previousRow == row &&
        previousCol == M::RxColumn) {
        text->setText(model_->cellText(row, M::RxColumn));
        text->selectAll();
    }
}

void FrmCommChInfo::EnterGridEdit() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid()) return;
    // The shared state records the cell being edited, with its row counted from 1.
    state_.EditCol = current.column();
    state_.EditRow = current.row() + 1;
    if (state_.dialog) state_.dialog->SetGridEditData(true);
    // The More column has no in-cell editor; entering it opens the channel edit dialog instead.
    if (current.column() == M::MoreColumn) {
        openChannelEdit();
        return;
    }
    // The Ch column has no editor and only takes the focus.
    if (current.column() == M::ChColumn) {
        grid_->setFocus();
        return;
    }
    // An editor that is already open is kept, so entering the same cell twice opens nothing new.
    if (!openEditor()) grid_->edit(current);
}

void FrmCommChInfo::SaveShowGridData() {
    delegate_->closeOpenEditor(true);
}

void FrmCommChInfo::GridNextLine() {
    // The move wraps inside the group: with 16 rows, row 16 gives 16 % 16 + 1 = 1 and row 5 gives
    // 6.
    moveTo(currentRow() % M::RowCount + 1, currentColumn());
}

void FrmCommChInfo::GridNextCol() {
    const int next = currentColumn() + 1;
    // The columns stop before More. From the last column before it, the move goes to RX of the
    // next row, and from the last row to row 1.
    if (next < M::MoreColumn)
        moveTo(currentRow(), next);
    else
        moveTo(currentRow() % M::RowCount + 1, M::RxColumn);
}

void FrmCommChInfo::onEditorEnter(QWidget* editor) {
    auto* text = qobject_cast<QLineEdit*>(editor);
    // An empty RX box means the row has no RX, so the rest of the row is shut and Enter goes
    // straight to the RX cell of the next row.
    if (text && delegate_->openIndex().column() == M::RxColumn && text->text().isEmpty())
        GridNextLine();
    else
        GridNextCol();
}

void FrmCommChInfo::onGroupChosen(int index) {
    // The open editor is committed before the group changes.
    SaveShowGridData();
    // The row selection belonged to the old group's rows, so it is cleared.
    rows_->selectRows({});
    // Combo indices count from 0 and groups from 1, so the first entry is group 1.
    state_.CurrentGroup = index + 1;
    SetGridData();
    // Editing resumes at RX of the same row number in the new group.
    moveTo(currentRow(), M::RxColumn);
}

void FrmCommChInfo::onChannelChanged(int channelNo) {
    // Channels of other groups are not on screen, so a change to them causes no redraw.
    if (GroupOfChannel(channelNo) == state_.CurrentGroup) reShowGrid(RowOfChannel(channelNo));
}

void FrmCommChInfo::openChannelEdit() {
    OpenChannelEditDialog(program_);
}

bool FrmCommChInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterGridEdit();
            // The key is consumed, so the view's own Enter handling does not run.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCommChInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show moves to a cell; later shows keep the current cell.
    if (!firstActivation_) return;
    // The RX cell of the group's first channel opens for editing.
    firstActivation_ = false;
    moveTo(1, M::RxColumn);
}

void FrmCommChInfo::closeEvent(QCloseEvent* event) {
    // The open editor is committed before the window closes, so a value that was typed but not yet
    // left is kept.
    SaveShowGridData();
    QWidget::closeEvent(event);
}

} // namespace zrp::ui
