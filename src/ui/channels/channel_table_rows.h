#pragma once

#include <QList>
#include <QObject>
#include <memory>

class QAction;
class QMenu;
class QMimeData;
class QTableView;

namespace zrp {
class Document;
class DocumentEdit;
} // namespace zrp

namespace zrp::ui {

class ChannelEditState;

// Whole rows of the channel table: the "CH" column is the row header. A click
// on it selects the row (Shift and Ctrl for ranges), dragging it moves the
// selected rows, and the row operations (move, insert, delete, cut, copy,
// paste) act on the selected rows, or the current row when none is selected.
// Their keys work while the grid itself has the focus, never inside the
// frequency field, whose key filter keeps the clipboard keys out.
class ChannelTableRows : public QObject {
    Q_OBJECT
public:
    // The clipboard type of the exact rows, for other windows and programs.
    static const QString MimeType;

    ChannelTableRows(Document& doc, ChannelEditState& state, QTableView* grid);
    ~ChannelTableRows() override;

    // Rows 1..16 the operations act on, ascending.
    QList<int> rows() const;
    QList<int> selectedRows() const { return selected_; }
    void selectRows(QList<int> rows);

    void moveUp() { move(-1); }
    void moveDown() { move(1); }
    void insertRow();
    void deleteRows();
    void cut();
    void copy();
    void paste();

    // The row menu, as the grid's and the row header's context menu show it.
    QMenu* menu() const { return menu_; }
    // Captions in the current language.
    void refreshCaptions();

    // The clipboard form of rows of the current group: the exact records and
    // the tab-separated texts a spreadsheet takes.
    QMimeData* mimeDataOf(const QList<int>& rows) const;
    // Fills the rows from the first operated row down from clipboard data.
    bool pasteMimeData(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(const char* name, void (ChannelTableRows::*slot)());
    bool move(int step);
    void showMenu(const QPoint& globalPos, int row);
    bool headerPress(int row, Qt::KeyboardModifiers modifiers);
    void dragTo(int row);
    void paintSelection();
    int rowAt(const QPoint& viewportPos) const;

    Document& doc_;
    ChannelEditState& state_;
    QTableView* grid_;
    // Kept apart from grid_: the viewport outlives the table's own part while
    // the table is destroyed, and still reports events then.
    QWidget* viewport_;
    QMenu* menu_;
    QList<int> selected_;
    int anchor_ = 1;
    // While a drag of rows runs: the row under the mouse and the one step it makes.
    int dragRow_ = 0;
    bool keepOnRelease_ = false;
    std::unique_ptr<DocumentEdit> drag_;
};

} // namespace zrp::ui
