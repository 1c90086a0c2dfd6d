#pragma once

// The channel table's row header driven with the mouse, as a user selects and
// drags rows.
#include <QApplication>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

namespace zrp::test {

class ChannelTableDriver {
public:
    explicit ChannelTableDriver(QTableView* grid) : grid_(grid) {}

    QPoint headerCell(int row) const {
        return grid_->visualRect(grid_->model()->index(row - 1, 0)).center();
    }
    void clickHeader(int row, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, modifiers, headerCell(row));
    }
    // Presses on the header of `from`, moves row by row to `to` and lets go there.
    void dragHeader(int from, int to) const {
        QWidget* viewport = grid_->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, headerCell(from));
        const int step = to > from ? 1 : -1;
        for (int row = from; row != to + step; row += step) {
            QMouseEvent move(QEvent::MouseMove, headerCell(row),
                             viewport->mapToGlobal(headerCell(row)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, headerCell(to));
    }
    void keys(const QKeySequence& sequence) const { QTest::keySequence(grid_, sequence); }

private:
    QTableView* grid_;
};

} // namespace zrp::test
