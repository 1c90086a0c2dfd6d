/*
 * Tests the report windows that list a document's findings and its differences from another file
 * or the radio. A damaged data file, written through a separate Document, is opened through a
 * Shell's File menu; the Document Check window must then list an error and a warning while the
 * document still opens as it is. Its Copy button and Ctrl+C put tab-separated rows on the
 * clipboard. Compare with File refills a single Compare window, shows a "No differences." label
 * when there are no rows, and reports an unreadable file through the prompter. Compare with Radio
 * runs whatever callback the program's radio commands hold.
 */
#include "../core/link_fixtures.h"
#include "core/image/data_file.h"
#include "core/image/new_document.h"
#include "main_fixture.h"
#include "ui/common/window_names.h"
#include "ui/compare/report_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

using namespace zrp;
using namespace zrp::test;

namespace {

// A data file whose channel 12 has a tone no list holds and whose beep is a
// value the editors do not offer.
QString saveDamagedFile(Shell& shell) {
    // A prompter and document separate from the shell's, so writing the damaged file leaves the
    // shell's document untouched.
    ScriptedPrompter prompter;
    Document doc(prompter);
    NewDocument(doc);
    appendChannel(doc.Image, radioChannel(1));
    appendChannel(doc.Image, radioChannel(12));
    // The findings expected below name Channel 12 for this slot. setPadded stores the code text
    // directly, so no editor ever checks it against the tone list.
    doc.Image.channel(2).TxTone.setPadded(QByteArrayView("0501"));
    doc.Image.OptFeatures.Beep = 2;
    const QString path = shell.folder.file(QStringLiteral("damaged.dat"));
    // QVERIFY returns from the function it is in, which must return void, so it sits in a lambda;
    // on failure the test is marked failed and the path is still returned.
    [&] { QVERIFY(SaveDataFile(doc, path)); }();
    return path;
}

ui::ReportWindow* shownReport(Shell& shell, QLatin1String name) {
    // qobject_cast yields null when no window of that name is loaded or it is not a ReportWindow,
    // so callers can check that a report is absent.
    return qobject_cast<ui::ReportWindow*>(shell.main().loadedWindow(QLatin1String(name)));
}

QList<QStringList> rowsOf(ui::ReportWindow* window) {
    // Assumes the window has a Table1 and that every cell holds an item.
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("Table1"));
    QList<QStringList> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        rows << cells;
    }
    return rows;
}

void open(Shell& shell, const QString& path) {
    // The scripted chooser hands over this path when the File menu's open command asks for a file.
    shell.files.openPaths = {path};
    shell.action(QStringLiteral("mnuFileOpen"))->trigger();
}

} // namespace

class CompareWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets its own settings store, so nothing a window saves leaks into the next test.
    void init() { isolateSettingsStore(); }

    void openingADamagedFileShowsItsFindings() {
        Shell shell;
        const QString path = saveDamagedFile(shell);
        open(shell, path);

        ui::ReportWindow* findings = shownReport(shell, ui::WindowName::FrmFindings);
        QVERIFY(findings);
        QVERIFY(findings->isVisible());
        QCOMPARE(findings->windowTitle(), QStringLiteral("Document Check"));
        QCOMPARE(rowsOf(findings),
                 (QList<QStringList>{{"Error", "Channel 12, CTCSS/DCS Encode",
                                      "the code \"0501\" is not in the tone list"},
                                     {"Warning", "Function Setup, Beep",
                                      "the value 2 is not one the editor offers"}}));
        // The document opened as it is, so the user can mend it.
        QCOMPARE(shell.doc().CurFilePath, path);
        QCOMPARE(shell.doc().Image.channel(2).TxTone.text(), QStringLiteral("0501"));
        QVERIFY(shell.main().loadedWindow(ui::WindowName::frmCommChInfo));
        QVERIFY(shell.prompter.shown.isEmpty());

        // Copy takes every row; Ctrl+C the selected ones.
        QApplication::clipboard()->clear();
        QTest::mouseClick(findings->findChild<QPushButton*>(QStringLiteral("CommandCopy")),
                          Qt::LeftButton);
        // Each row's cells are joined by tabs and each row, including the last, ends in a newline.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Error\tChannel 12, CTCSS/DCS Encode\tthe code \"0501\" is not in "
                                "the tone list\nWarning\tFunction Setup, Beep\tthe value 2 is not "
                                "one the editor offers\n"));
        auto* table = findings->findChild<QTableWidget*>(QStringLiteral("Table1"));
        // Row 1 is the second row, the warning, so Ctrl+C copies only that line.
        table->selectRow(1);
        table->setFocus();
        QTest::keySequence(table, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Warning\tFunction Setup, Beep\tthe value 2 is not one the editor "
                                "offers\n"));

        // Opening a sound file closes the findings of the last one.
        ScriptedPrompter prompter;
        Document clean(prompter);
        NewDocument(clean);
        appendChannel(clean.Image, radioChannel(1));
        QVERIFY(SaveDataFile(clean, shell.folder.file(QStringLiteral("clean.dat"))));
        // Opening a file with no findings closes the window the damaged file left open.
        open(shell, shell.folder.file(QStringLiteral("clean.dat")));
        QVERIFY(!shownReport(shell, ui::WindowName::FrmFindings));
    }

    void findingsInChinese() {
        // A shell started in zh_CN shows the title, headers, level names and button text in
        // Chinese.
        Shell shell(QStringLiteral("zh_CN"));
        open(shell, saveDamagedFile(shell));
        ui::ReportWindow* findings = shownReport(shell, ui::WindowName::FrmFindings);
        QVERIFY(findings);
        QCOMPARE(findings->windowTitle(), QStringLiteral("文件检查"));
        auto* table = findings->findChild<QTableWidget*>(QStringLiteral("Table1"));
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("级别"));
        QCOMPARE(rowsOf(findings).first().first(), QStringLiteral("错误"));
        QCOMPARE(findings->findChild<QPushButton*>(QStringLiteral("CommandCopy"))->text(),
                 QStringLiteral("复制(&P)"));
    }

    void compareWithFile() {
        Shell shell;
        ScriptedPrompter prompter;
        Document other(prompter);
        NewDocument(other);
        const QString path = shell.folder.file(QStringLiteral("other.dat"));
        QVERIFY(SaveDataFile(other, path));
        // The window's document now differs from the file in one value.
        shell.doc().Image.OptFeatures.SquelchLevel =
            int16_t(other.Image.OptFeatures.SquelchLevel + 1);

        shell.files.openPaths = {path};
        shell.action(QStringLiteral("mnuCompareFile"))->trigger();
        ui::ReportWindow* compare = shownReport(shell, ui::WindowName::FrmCompare);
        QVERIFY(compare);
        const QString before = QString::number(other.Image.OptFeatures.SquelchLevel);
        const QString after = QString::number(other.Image.OptFeatures.SquelchLevel + 1);
        QCOMPARE(rowsOf(compare),
                 (QList<QStringList>{{"Function Setup", "Squelch Level", before, after}}));
        QVERIFY(!compare->findChild<QLabel*>(QStringLiteral("LabelEmpty"))->isVisible());
        // Comparing reads the other file without opening it, so the document keeps its untitled
        // path.
        QCOMPARE(shell.doc().CurFilePath, QStringLiteral("new.dat")); // nothing was opened

        // The same again after the value is back: no differences.
        shell.doc().Image.OptFeatures.SquelchLevel = other.Image.OptFeatures.SquelchLevel;
        shell.files.openPaths = {path};
        shell.action(QStringLiteral("mnuCompareFile"))->trigger();
        // Triggering again refills the window already shown instead of opening a second one.
        QCOMPARE(shownReport(shell, ui::WindowName::FrmCompare),
                 compare); // the one window, refilled
        QVERIFY(rowsOf(compare).isEmpty());
        auto* empty = compare->findChild<QLabel*>(QStringLiteral("LabelEmpty"));
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("No differences."));

        // Cancelling the file dialog compares nothing; an unreadable file says why.
        compare->close();
        // Nothing is queued in the chooser, so the dialog counts as cancelled and nothing is
        // compared or shown.
        shell.action(QStringLiteral("mnuCompareFile"))->trigger();
        // Ten zero bytes are too short to be a data file. The only prompt afterwards is the
        // version error, which shows that the cancelled run prompted nothing.
        shell.folder.write(QStringLiteral("short.dat"), QByteArray(10, '\0'));
        shell.files.openPaths = {shell.folder.file(QStringLiteral("short.dat"))};
        shell.action(QStringLiteral("mnuCompareFile"))->trigger();
        QVERIFY(!shownReport(shell, ui::WindowName::FrmCompare));
        QCOMPARE(shell.prompter.shown, QStringList{QStringLiteral("file version error.")});
    }

    void compareWithRadioRunsItsCommand() {
        Shell shell;
        ui::RadioCommands& commands = shell.program->radioCommands();
        // With no command set, the menu item runs nothing and opens no window.
        commands.compareWithRadio = nullptr;
        shell.action(QStringLiteral("mnuCompareRadio"))
            ->trigger(); // nothing to run: nothing happens
        QVERIFY(!shownReport(shell, ui::WindowName::FrmCompare));

        int runs = 0;
        // Captures by reference to count runs and to fill the Compare window through
        // showDifferences, the same path that real radio data would take.
        commands.compareWithRadio = [&runs, &shell] {
            ++runs;
            ui::showDifferences(&shell.main(),
                                {{"Channel 3", "RX Frequency", "438.12500", "438.13750"}});
        };
        shell.action(QStringLiteral("mnuCompareRadio"))->trigger();
        QCOMPARE(runs, 1);
        QVERIFY(shownReport(shell, ui::WindowName::FrmCompare));
        QCOMPARE(rowsOf(shownReport(shell, ui::WindowName::FrmCompare)),
                 (QList<QStringList>{{"Channel 3", "RX Frequency", "438.12500", "438.13750"}}));
    }
};

QTEST_MAIN(CompareWindowsTest)
#include "tst_compare_windows.moc"
