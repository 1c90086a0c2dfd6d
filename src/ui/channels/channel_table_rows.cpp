/*
 * Adds whole-row handling to the channel grid by filtering the mouse events of its viewport.
 * Presses in column 0 build a row selection kept in selected_; the grid's selection model only
 * paints it. A drag from a selected row moves that block one row at a time. A menu of actions,
 * which are also shortcuts on the grid, runs the core row operations on rows(). After each
 * document change, channelsChanged repaints the selection. The drag state in dragRow_,
 * keepOnRelease_ and drag_ lasts from press to release.
 */
#include "ui/channels/channel_table_rows.h"

#include "core/channels/channel_ops.h"
#include "core/channels/channel_rows.h"
#include "core/image/document.h"
#include "core/lang/captions_rows.h"
#include "ui/channels/channel_edit_state.h"
#include "ui/channels/channel_table_model.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>

namespace zrp::ui {

const QString ChannelTableRows::MimeType = QStringLiteral("application/x-zrp614tx-channel-rows");

ChannelTableRows::ChannelTableRows(Document& doc, ChannelEditState& state, QTableView* grid)
    : QObject(grid), doc_(doc), state_(state), grid_(grid), viewport_(grid->viewport()),
      menu_(new QMenu(grid)) {
    // The menu and this object are both children of the grid, so they are deleted with it.
    menu_->setObjectName(QStringLiteral("mnuChannelRows"));
    const auto add = [this](const char* name, void (ChannelTableRows::*slot)(),
                            const QKeySequence& keys) {
        // Each action is put both on the grid, where its shortcut works, and in the menu, so a key
        // and a menu pick run the same slot.
        QAction* action = addAction(name, slot);
        action->setShortcut(keys);
    };
    add("mnuRowMoveUp", &ChannelTableRows::moveUp, QKeySequence(Qt::CTRL | Qt::Key_Up));
    add("mnuRowMoveDown", &ChannelTableRows::moveDown, QKeySequence(Qt::CTRL | Qt::Key_Down));
    menu_->addSeparator();
    add("mnuRowInsert", &ChannelTableRows::insertRow, QKeySequence(Qt::Key_Insert));
    add("mnuRowDelete", &ChannelTableRows::deleteRows, QKeySequence(QKeySequence::Delete));
    menu_->addSeparator();
    add("mnuRowCut", &ChannelTableRows::cut, QKeySequence(QKeySequence::Cut));
    add("mnuRowCopy", &ChannelTableRows::copy, QKeySequence(QKeySequence::Copy));
    add("mnuRowPaste", &ChannelTableRows::paste, QKeySequence(QKeySequence::Paste));
    refreshCaptions();

    // The filter sits on the viewport and not on the table, because the cells' mouse events arrive
    // there.
    viewport_->installEventFilter(this);
    // The channel numbers change under the selection: it is painted anew.
    connect(&doc_, &Document::channelsChanged, this, &ChannelTableRows::paintSelection);
}

ChannelTableRows::~ChannelTableRows() = default;

QAction* ChannelTableRows::addAction(const char* name, void (ChannelTableRows::*slot)()) {
    auto* action = new QAction(grid_);
    action->setObjectName(QLatin1String(name));
    // Only while the grid itself has the focus: the in-cell editors keep their keys.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, slot);
    grid_->addAction(action);
    menu_->addAction(action);
    return action;
}

void ChannelTableRows::refreshCaptions() {
    namespace T = ChannelRowsText;
    // Actions are matched to captions by the object names given in the constructor, so the order
    // of the menu does not matter here.
    const std::pair<const char*, const Tr*> captions[] = {
        {"mnuRowMoveUp", &T::MoveUp}, {"mnuRowMoveDown", &T::MoveDown},
        {"mnuRowInsert", &T::Insert}, {"mnuRowDelete", &T::Delete},
        {"mnuRowCut", &T::Cut},       {"mnuRowCopy", &T::Copy},
        {"mnuRowPaste", &T::Paste},
    };
    for (QAction* action : menu_->actions())
        for (const auto& [name, caption] : captions)
            if (action->objectName() == QLatin1String(name)) action->setText(Caption(*caption));
}

QList<int> ChannelTableRows::rows() const {
    // An empty selection falls back to the row of the current cell, or to row 1 when there is no
    // current cell. Operations therefore always get at least one row.
    if (!selected_.isEmpty()) return selected_;
    const QModelIndex current = grid_->currentIndex();
    return {current.isValid() ? current.row() + 1 : 1};
}

void ChannelTableRows::selectRows(QList<int> rows) {
    // Rows out of range are dropped, and the rest are sorted and made unique. For example, {5, 0,
    // 3, 5} becomes {3, 5}, which keeps rows() ascending.
    rows.removeIf([](int row) { return row < 1 || row > ChannelTableModel::RowCount; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    selected_ = rows;
    paintSelection();
}

void ChannelTableRows::paintSelection() {
    QItemSelection selection;
    const QAbstractItemModel* model = grid_->model();
    for (const int row : std::as_const(selected_))
        selection.select(model->index(row - 1, 0),
                         model->index(row - 1, ChannelTableModel::ColumnCount - 1));
    // ClearAndSelect replaces whatever the view had selected, so an empty selected_ clears the
    // view's selection.
    grid_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

bool ChannelTableRows::move(int step) {
    const QList<int> moving = rows();
    // A refused move, for example a block already at the group's edge, leaves the selection and
    // the current cell untouched, and its false return ends a drag's loop.
    if (!MoveChannelRows(doc_, state_.CurrentGroup, moving, step)) return false;
    QList<int> moved;
    // The selection follows the block: rows {2, 3} moved by -1 become {1, 2}.
    for (const int row : moving)
        moved.append(row + step);
    const QModelIndex current = grid_->currentIndex();
    // The current row goes along, in the row header so the grid keeps the keys.
    if (current.isValid())
        grid_->setCurrentIndex(
            grid_->model()->index(current.row() + step, ChannelTableModel::ChColumn));
    selectRows(moved);
    return true;
}

void ChannelTableRows::insertRow() {
    // Inserts at the first operated row only, however many rows are selected.
    InsertChannelRow(doc_, state_.CurrentGroup, rows().first());
}

void ChannelTableRows::deleteRows() {
    DeleteChannelRows(doc_, state_.CurrentGroup, rows());
}

void ChannelTableRows::copy() {
    QApplication::clipboard()->setMimeData(mimeDataOf(rows()));
}

void ChannelTableRows::cut() {
    const QList<int> cutting = rows();
    // The rows are copied here only to count those holding a channel, for the step caption.
    // Cutting rows 2..4 with row 3 empty gives a count of 2.
    const CopiedRows copied = CopyChannelRows(doc_, state_.CurrentGroup, cutting);
    const auto count = std::count_if(copied.records.begin(), copied.records.end(),
                                     [](const auto& record) { return record.has_value(); });
    // The clipboard is filled before the delete, because mimeDataOf reads the rows from the
    // document.
    QApplication::clipboard()->setMimeData(mimeDataOf(cutting));
    // The edit object lives to the end of the method, so the delete below falls under this
    // captioned step.
    const DocumentEdit edit(doc_, Caption(ChannelRowsText::CutStep).arg(count));
    DeleteChannelRows(doc_, state_.CurrentGroup, cutting);
}

void ChannelTableRows::paste() {
    pasteMimeData(QApplication::clipboard()->mimeData());
}

QMimeData* ChannelTableRows::mimeDataOf(const QList<int>& rows) const {
    auto* data = new QMimeData;
    // Both forms are read from the document at this moment, so they must be taken before those
    // rows change.
    data->setData(MimeType, EncodeCopiedRows(CopyChannelRows(doc_, state_.CurrentGroup, rows)));
    data->setText(CopiedRowsText(doc_, state_.CurrentGroup, rows));
    return data;
}

bool ChannelTableRows::pasteMimeData(const QMimeData* data) {
    // Null clipboard data pastes nothing and reports false.
    if (!data) return false;
    const int firstRow = rows().first();
    if (data->hasFormat(MimeType)) {
        // The exact records are used only when they decode and were taken under this document's
        // band text; otherwise the code falls through to the text form.
        if (const std::optional<CopiedRows> copied = DecodeCopiedRows(data->data(MimeType));
            copied && copied->bandText == doc_.BandText)
            return PasteChannelRecords(doc_, state_.CurrentGroup, firstRow, *copied);
    }
    // From a spreadsheet, or rows of another band: each cell as if typed.
    return data->hasText() && PasteRowsText(doc_, state_.CurrentGroup, firstRow, data->text());
}

int ChannelTableRows::rowAt(const QPoint& viewportPos) const {
    // QTableView::rowAt gives -1 below the last row. That maps to 0, the "no row" value the
    // callers test; any other row comes back 1-based.
    const int row = grid_->rowAt(viewportPos.y());
    return row < 0 ? 0 : row + 1;
}

bool ChannelTableRows::headerPress(int row, Qt::KeyboardModifiers modifiers) {
    QList<int> rows{row};
    // Shift selects the inclusive range between the anchor and the row in either direction, and
    // keeps the anchor. Anchor 7 with a click on 4 gives 4..7.
    if (modifiers & Qt::ShiftModifier) {
        rows.clear();
        for (int r = std::min(anchor_, row); r <= std::max(anchor_, row); ++r)
            rows.append(r);
    } else if (modifiers & Qt::ControlModifier) {
        // Ctrl toggles the row within the current selection and moves the anchor to it.
        rows = selected_;
        if (rows.contains(row))
            rows.removeAll(row);
        else
            rows.append(row);
        anchor_ = row;
    } else {
        // A plain press selects the row alone and makes it the anchor.
        anchor_ = row;
    }
    // The row header is a cell of column 0: entering it commits the open editor.
    grid_->setCurrentIndex(grid_->model()->index(row - 1, ChannelTableModel::ChColumn));
    grid_->setFocus();
    selectRows(rows);
    // Always true: the caller consumes the press.
    return true;
}

void ChannelTableRows::dragTo(int row) {
    // Nothing happens below the rows, without an armed press, or while the mouse stays on the same
    // row.
    if (row == 0 || dragRow_ == 0 || row == dragRow_) return;
    // The direction runs from where the block is toward the mouse. With dragRow_ 3 and the mouse
    // on row 6, the loop below moves down three times and stops early if move refuses; dragRow_
    // then tracks where the block really is.
    const int step = row < dragRow_ ? -1 : 1;
    // The edit object is made on the first real move and kept until release, so the whole drag
    // forms one step, captioned by its first direction.
    if (!drag_)
        drag_ = std::make_unique<DocumentEdit>(
            doc_, Caption(step < 0 ? ChannelRowsText::MoveUpStep : ChannelRowsText::MoveDownStep));
    // The block stops at the group's edge.
    while (row != dragRow_ && move(step))
        dragRow_ += step;
}

void ChannelTableRows::showMenu(const QPoint& globalPos, int row) {
    // A right-click on an unselected row first selects that row alone, so the menu acts on the row
    // under the mouse; on a selected row the selection stays.
    if (row != 0 && !selected_.contains(row)) headerPress(row, Qt::NoModifier);
    menu_->popup(globalPos);
}

bool ChannelTableRows::eventFilter(QObject* watched, QEvent* event) {
    // Events of any other object go on untouched.
    if (watched != viewport_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        const int row = rowAt(pos);
        // Row 0 means below the last row.
        if (row == 0 || grid_->columnAt(pos.x()) != ChannelTableModel::ChColumn) {
            // A data cell: editing as always; the row selection gives way.
            if (mouse->button() == Qt::LeftButton) selectRows({});
            // Returning false lets the grid handle the press itself, which starts cell editing.
            return false;
        }
        // Only the left button works the row header; other presses go to the grid.
        if (mouse->button() != Qt::LeftButton) return false;
        // The flag is cleared at every press, so a flag left from an earlier press never applies.
        keepOnRelease_ = false;
        if (!(mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) &&
            selected_.contains(row)) {
            // Pressing on the selection keeps it, so that it can be dragged;
            // a click without a drag then selects the row alone.
            grid_->setCurrentIndex(grid_->model()->index(row - 1, ChannelTableModel::ChColumn));
            grid_->setFocus();
            keepOnRelease_ = true;
        } else {
            headerPress(row, mouse->modifiers());
        }
        // Every left press on the header arms a possible drag from this row.
        dragRow_ = row;
        // The press is consumed, so the grid starts neither its own selection nor an editor.
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moves without the left button, or after a press outside the header, are left to the
        // grid.
        if (!(mouse->buttons() & Qt::LeftButton) || dragRow_ == 0) return false;
        dragTo(rowAt(mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (dragRow_ == 0) return false;
        // A press on an already selected row that never moved narrows the selection to that row.
        if (keepOnRelease_ && !drag_) headerPress(dragRow_, Qt::NoModifier);
        dragRow_ = 0;
        drag_.reset(); // the whole drag is one step
        return true;
    case QEvent::ContextMenu: {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // The event belongs to the viewport, so its pos() is in the viewport coordinates that
        // rowAt expects.
        showMenu(menuEvent->globalPos(), rowAt(menuEvent->pos()));
        return true;
    }
    default:
        return false;
    }
}

} // namespace zrp::ui
