/*
 * One table window serves both reports: the two factories registered here differ only in title and
 * column headers. showFindingsIfAny and showDifferences turn their lists into rows of strings,
 * open the window through the host and fill it. setRows refills the table each time, so reopening
 * a report that is already shown replaces its rows. The Copy button and the Ctrl+C filter on the
 * table both copy through copiedText.
 */
#include "ui/compare/report_windows.h"

#include "core/lang/captions_common.h"
#include "core/lang/captions_compare.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zrp::ui {

ReportWindow::ReportWindow(const Tr& title, const QList<const Tr*>& headers, QWidget* parent)
    : QWidget(parent), table_(new QTableWidget(this)), empty_(new QLabel(this)) {
    setWindowTitle(Caption(title));
    table_->setObjectName(QStringLiteral("Table1"));
    // The column count comes from the headers; setRows drops any cell beyond it.
    table_->setColumnCount(int(headers.size()));
    QStringList headerTexts;
    for (const Tr* header : headers)
        headerTexts << Caption(*header);
    table_->setHorizontalHeaderLabels(headerTexts);
    // Read-only, and a click selects the whole row, which is what selectedRows in copiedText
    // relies on.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    empty_->setObjectName(QStringLiteral("LabelEmpty"));
    empty_->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    connect(AddDialogButton(buttons, this, "CommandCopy", FindingsWindowText::Copy),
            &QPushButton::clicked, this, &ReportWindow::copyRows);
    connect(AddDialogButton(buttons, this, "CommandClose", ButtonText::Close),
            &QPushButton::clicked, this, &QWidget::close);
    CloseOnEscape(this);
    // The table would copy only its current cell.
    table_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(empty_);
    layout->addLayout(buttons);
    resize(760, 320);
}

void ReportWindow::setRows(const QList<QStringList>& rows, const QString& emptyText) {
    // clearContents deletes the old items; setRowCount then trims or extends the table to the new
    // count.
    table_->clearContents();
    table_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()) && c < table_->columnCount(); ++c)
            table_->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    table_->resizeColumnsToContents();
    // Exactly one of the table and the label is visible: zero rows shows only the label, even when
    // emptyText is empty.
    table_->setVisible(!rows.isEmpty());
    empty_->setText(emptyText);
    empty_->setVisible(rows.isEmpty());
}

QString ReportWindow::copiedText() const {
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty())
        for (int r = 0; r < table_->rowCount(); ++r)
            rows << r;
    // Selection order follows the clicks; sorting puts the lines in table order, e.g. rows 4 then
    // 1 are copied as 1, 4.
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    for (const int r : rows) {
        QStringList cells;
        for (int c = 0; c < table_->columnCount(); ++c)
            cells << (table_->item(r, c) ? table_->item(r, c)->text() : QString());
        lines << cells.join(QLatin1Char('\t'));
    }
    // With no rows the label text is copied; otherwise every line ends in a newline, e.g. two rows
    // of three cells give six tab-separated cells on two terminated lines.
    return lines.isEmpty() ? empty_->text() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the platform copy binding matches; the event is consumed, so the table's own
    // single-cell copy never runs.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copyRows();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ReportWindow::copyRows() const {
    QApplication::clipboard()->setText(copiedText());
}

void registerCompareWindows(WindowRegistry& windows) {
    // Tool kind means one instance per name, so a second check refills the same window.
    windows.add(WindowName::FrmFindings, WindowKind::Tool, [](ProgramContext&, QWidget* parent) {
        using namespace FindingsWindowText;
        return new ReportWindow(Title, {&Severity, &Place, &Reason}, parent);
    });
    windows.add(WindowName::FrmCompare, WindowKind::Tool, [](ProgramContext&, QWidget* parent) {
        using namespace CompareWindowText;
        return new ReportWindow(Title, {&Place, &Field, &Old, &New}, parent);
    });
}

namespace {
ReportWindow* openReport(WindowHost* host, const QString& name) {
    // No host means nothing opens; qobject_cast yields nullptr when the opened widget is not a
    // ReportWindow.
    return host ? qobject_cast<ReportWindow*>(host->openWindow(name)) : nullptr;
}
} // namespace

bool showFindingsIfAny(WindowHost* host, const QList<Finding>& findings) {
    if (findings.isEmpty()) return false;
    QList<QStringList> rows;
    for (const Finding& f : findings)
        rows.append({SeverityCaption(f.severity), f.place, f.reason});
    // Returns true even when no window could open, so the caller still stops.
    if (ReportWindow* window = openReport(host, WindowName::FrmFindings)) window->setRows(rows);
    return true;
}

// Unlike findings, an empty list still opens the window, which then shows the no-difference
// caption.
void showDifferences(WindowHost* host, const QList<Difference>& differences) {
    QList<QStringList> rows;
    for (const Difference& d : differences)
        rows.append({d.place, d.field, d.a, d.b});
    if (ReportWindow* window = openReport(host, WindowName::FrmCompare))
        window->setRows(rows, Caption(CompareWindowText::NoDifference));
}

} // namespace zrp::ui
