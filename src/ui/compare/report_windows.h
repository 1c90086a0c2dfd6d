#pragma once

#include "core/compare/document_check.h"
#include "core/compare/document_diff.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace zrp {
struct Tr;
}

namespace zrp::ui {

// A tool window that lists rows of text in a table, in the current language:
// the findings of a check (FrmFindings) or the differences of a comparison
// (FrmCompare). Ctrl+C and the Copy button put the selected rows, or all rows
// when none is selected, on the clipboard as lines of tab-separated cells.
class WindowHost;
class WindowRegistry;

class ReportWindow : public QWidget {
    Q_OBJECT
public:
    ReportWindow(const Tr& title, const QList<const Tr*>& headers, QWidget* parent = nullptr);

    // The rows; with none, `emptyText` shows instead of the table.
    void setRows(const QList<QStringList>& rows, const QString& emptyText = {});
    // What Copy puts on the clipboard.
    QString copiedText() const;
    void copyRows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* table_;
    QLabel* empty_;
};

// Registers FrmFindings and FrmCompare as tool windows of the main window,
// which closes them with its other windows (new document, Open, read).
void registerCompareWindows(WindowRegistry& windows);

// Shows the findings in the main window's FrmFindings window (refilled and
// raised when it is open); no window without a main window. Nothing happens
// without findings. True when there were findings, so a caller can stop
// before a write.
bool showFindingsIfAny(WindowHost* host, const QList<Finding>& findings);

// Shows the differences in the main window's FrmCompare window; "No
// differences." when the list is empty.
void showDifferences(WindowHost* host, const QList<Difference>& differences);

} // namespace zrp::ui
