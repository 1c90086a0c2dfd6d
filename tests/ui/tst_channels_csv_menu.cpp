/*
 * Tests the File menu's CSV import and export in the desktop editor against the command-line tool
 * run on the same data. Each test function, and each data row, gets a fresh EditorFixture holding
 * a three-channel plan that is committed as the saved state, with empty undo history and the
 * channel table window open. The import test queues a path in the scripted file chooser and an
 * answer in the scripted prompter, triggers the menu item, and then checks the prompts, the
 * Compare window rows, the undo stack and the saved bytes against the cli's file. The export tests
 * compare the written CSV with the cli's output in each language, and check that a failed write
 * names its path.
 */
#include "cli_runner.h"
#include "core/channels/channel_csv.h"
#include "core/channels/channel_ops.h"
#include "core/image/data_file.h"
#include "core/image/image_packing.h"
#include "core/lang/messages.h"
#include "feature_test_support.h"
#include "ui/app/undo_history.h"
#include "ui/common/window_names.h"

#include <QFile>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QUndoStack>

using namespace zrp;

namespace {

// The plan the CSV files are imported onto: two groups, a tone, a channel without TX.
void fillPlan(Document& doc) {
    // Each pair is a channel number and its RX frequency in MHz as text, placed at the group and
    // row that GroupOfChannel and RowOfChannel give for that number.
    for (const auto& [no, rx] : {std::pair{1, "431.0"}, {2, "432.5"}, {20, "441.0"}})
        CreateChannel(doc, GroupOfChannel(no), RowOfChannel(no), QLatin1String(rx));
    // The tone on channel 2 matches the Decode cell "88.5" in the import data, so only its TX
    // frequency shows up as a difference.
    SetChannelField(doc, doc.FindChannel(2), ChannelField::RxTone, QStringLiteral("88.5"));
    // An empty string clears the TX frequency; the import data keeps channel 20 with an empty TX
    // cell and "None", so it never appears in the preview.
    SetChannelField(doc, doc.FindChannel(20), ChannelField::TxFreq, QString());
}

// The rows the Compare window lists, as "place | field | old | new".
QStringList compareRows(ui::FrmMain& main) {
    // Yields an empty list when the Compare window is not loaded or holds no table, so a test can
    // expect an empty list when no preview was shown.
    QWidget* window = main.loadedWindow(ui::WindowName::FrmCompare);
    auto* table = window ? window->findChild<QTableWidget*>() : nullptr;
    QStringList rows;
    for (int r = 0; table && r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

} // namespace

// The File menu's CSV items: the import shows what changes before it applies
// them as one undo step; the export writes what the cli writes.
class ChannelsCsvMenuTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt for every test function and data row, so the document, the folder and any queued
    // answers never carry over.
    std::unique_ptr<test::EditorFixture> f;

private slots:
    void init() {
        f = std::make_unique<test::EditorFixture>();
        fillPlan(f->doc);
        // Committing makes the plan the saved state, so ImageUnchanged holds until an import
        // changes something.
        f->doc.CommitImage();
        // With the history cleared, the undo stack counts only what the import pushes: 0 when
        // nothing is applied, 1 after an import.
        f->main->history().clear();
        // The channel table is open so the import test can watch it refresh through apply, undo
        // and redo.
        f->open(ui::WindowName::frmCommChInfo);
    }
    void cleanup() { f.reset(); }

    void theItemsStandBetweenPrintAndTheRecentFiles() {
        QStringList names;
        for (QAction* a : f->main->findChild<QMenu*>(QStringLiteral("mnuFile"))->actions())
            names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        const auto print = names.indexOf(QStringLiteral("mnuFilePrint"));
        // Six entries starting at Print: Print, separator, import, export, separator, the first
        // recent file.
        QCOMPARE(names.mid(print, 6), (QStringList{"mnuFilePrint", "-", "mnuFileImportCsv",
                                                   "mnuFileExportCsv", "-", "mnuRecentFile1"}));
        QVERIFY(f->menuItem("mnuFilePrint")->isVisible());
        setLangIndex(LangChinese);
        // Change_Language retitles the existing menu items, so the same actions now carry the
        // Chinese texts with their accelerators.
        f->main->Change_Language();
        QCOMPARE(f->menuItem("mnuFileImportCsv")->text(), QStringLiteral("从 CSV 导入信道(&I)..."));
        QCOMPARE(f->menuItem("mnuFileExportCsv")->text(), QStringLiteral("导出信道到 CSV(&E)..."));
    }

    void importFromTheFileMenu_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("answer"); // to the question after the preview
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("preview");
        QTest::addColumn<bool>("refused");
        // Lines end in CRLF. Channel 1 (group 1, row 1) is left out, 2 gets a new TX, row 3 of
        // group 1 is new, and 20 matches the plan.
        const QByteArray changes = "Group,Row,RX,TX,Decode\r\n"
                                   "1,2,432.5,433.5,88.5\r\n"
                                   "2,4,441.0,,None\r\n"
                                   "1,3,145.5,,67.0\r\n";
        // The single question asked after the preview; its answer decides whether the import is
        // applied.
        const QStringList question{"Import the changes listed in the Compare window?"};
        // Channel 1 left out, 2 changed, 3 new, 20 as it was; group 1's
        // priority row went with channel 1.
        const QStringList preview{
            "Channel 1 | removed |  | ", "Channel 2 | TX Frequency | 432.50000 | 433.50000",
            "Channel 3 | added |  | ", "Scan Information | Priority Channel 1 | 1 | 3"};
        QTest::newRow("applied after the preview")
            << changes << int(Answer::Ok) << question << preview << false;
        QTest::newRow("cancelled after the preview")
            << changes << int(Answer::Cancel) << question << preview << false;
        // Both bad cells are reported together in one message, so no question is asked and the
        // Compare window stays empty.
        QTest::newRow("refused cells: one message, no preview")
            << QByteArray("Group,Row,RX,TX,Power\n1,1,431.0,43x,High\n1,2,432.5,,Mid\n")
            << int(Answer::Ok)
            << QStringList{"The CSV file was not imported:\n"
                           "line 2, column 4 (TX): \"43x\" is not a frequency in MHz (at most 3 "
                           "digits before and 5 after the point)\n"
                           "line 3, column 5 (Power): \"Mid\" is not one of: Low, High"}
            << QStringList{} << true;
    }
    void importFromTheFileMenu() {
        QFETCH(QByteArray, csv);
        QFETCH(int, answer);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, preview);
        QFETCH(bool, refused);
        // For example, the cancelled row has refused false and answer Cancel, so applied is false
        // and the test stops after the no-change checks.
        const bool applied = !refused && Answer(answer) == Answer::Ok;
        f->folder.write(QStringLiteral("plan.csv"), csv);
        // What the cli makes of the same file on the same plan.
        QVERIFY(SaveDataFile(f->doc, f->folder.file(QStringLiteral("base.dat"))));
        const auto cli =
            test::runCli({"import-csv", f->folder.file("plan.csv"), "--base",
                          f->folder.file("base.dat"), "-o", f->folder.file("cli.dat")});
        // The cli asks nothing, so it exits 0 for the cancelled row too and only the refused file
        // makes it exit 1.
        QCOMPARE(cli.exitCode, refused ? 1 : 0);
        // The packed bytes before the import are the reference for both the cancel and the undo
        // checks.
        const QByteArray before = packImage(f->doc.Image);

        f->files.openPaths = {f->folder.file(QStringLiteral("plan.csv"))};
        // The queued answer goes to the one question. The refused row never asks, so its answer is
        // left unused.
        f->prompter.queue(Answer(answer));
        f->menuItem("mnuFileImportCsv")->trigger();
        QCOMPARE(f->files.filters, QStringList{"CSV File (*.csv)"});
        QCOMPARE(f->prompter.shown, shown);
        QCOMPARE(compareRows(*f->main), preview);

        // Whether the import was cancelled or refused, the image bytes, the empty undo stack and
        // the saved-state flag must all be as they were after init.
        if (!applied) {
            ZRP_COMPARE_IMAGES(packImage(f->doc.Image), before);
            QCOMPARE(f->undoStack().count(), 0);
            QVERIFY(f->doc.ImageUnchanged());
            return;
        }
        // The open channel table shows the new plan at once, and again after undo and redo.
        auto* grid = f->main->loadedWindow(ui::WindowName::frmCommChInfo)
                         ->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        // The third row and second column of the grid is the RX cell where the new row 3 appears.
        // The index is kept across undo and redo, so the same model must change in place.
        const QModelIndex row3rx = grid->model()->index(2, 1);
        QCOMPARE(row3rx.data().toString(), QStringLiteral("145.50000"));

        QCOMPARE(f->undoStack().count(), 1);
        QCOMPARE(f->menuItem("mnuEditUndo")->text(),
                 QStringLiteral("Undo Import channels from CSV"));
        f->menuItem("mnuEditUndo")->trigger();
        ZRP_COMPARE_IMAGES(packImage(f->doc.Image), before);
        QVERIFY(f->doc.ImageUnchanged());
        // After undo the row no longer holds a channel, so its RX cell is empty.
        QCOMPARE(row3rx.data().toString(), QString());
        f->menuItem("mnuEditRedo")->trigger();
        QCOMPARE(row3rx.data().toString(), QStringLiteral("145.50000"));

        // The desktop stores what the cli stores.
        QVERIFY(SaveDataFile(f->doc, f->folder.file(QStringLiteral("desktop.dat"))));
        // The whole data file is compared byte for byte, not just the channels.
        QCOMPARE(f->folder.read(QStringLiteral("desktop.dat")),
                 f->folder.read(QStringLiteral("cli.dat")));
    }

    void anImportThatChangesNothingAsksNothing() {
        // ChannelsCsv writes out the current plan, so importing it back finds no difference: no
        // question is asked and no undo step is pushed, though the Compare window still opens,
        // empty.
        f->folder.write(QStringLiteral("same.csv"), ChannelsCsv(f->doc));
        f->files.openPaths = {f->folder.file(QStringLiteral("same.csv"))};
        f->menuItem("mnuFileImportCsv")->trigger();
        QVERIFY(f->prompter.shown.isEmpty());
        QCOMPARE(compareRows(*f->main), QStringList{});
        QVERIFY(f->main->loadedWindow(ui::WindowName::FrmCompare));
        QCOMPARE(f->undoStack().count(), 0);
    }

    void exportWritesWhatTheCliWrites_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QStringList>("cliLanguage");
        // English needs no flag; Chinese passes "--lang zh" so the cli writes the same headers the
        // desktop does.
        QTest::newRow("english") << int(LangEnglish) << QStringList{};
        QTest::newRow("chinese") << int(LangChinese) << QStringList{"--lang", "zh"};
    }
    void exportWritesWhatTheCliWrites() {
        QFETCH(int, lang);
        QFETCH(QStringList, cliLanguage);
        const QString plan = f->folder.file(QStringLiteral("plan.dat"));
        QVERIFY(SaveDataFile(f->doc, plan));
        setLangIndex(lang);
        f->files.savePaths = {f->folder.file(QStringLiteral("exported.csv"))};
        f->menuItem("mnuFileExportCsv")->trigger();
        // The save dialog is preset to plan.csv in the folder of plan.dat, the file just saved.
        QCOMPARE(f->files.savePresets, QStringList{f->folder.file(QStringLiteral("plan.csv"))});
        const auto cli = test::runCli(cliLanguage + QStringList{"export-csv", plan});
        QCOMPARE(cli.exitCode, 0);
        // Both sides are decoded as UTF-8, so the Chinese texts are compared as text.
        QCOMPARE(QString::fromUtf8(f->folder.read(QStringLiteral("exported.csv"))),
                 QString::fromUtf8(cli.out));
        // A successful export shows no message.
        QVERIFY(f->prompter.shown.isEmpty());
    }

    // A file that cannot be written is named, with the system's reason.
    void exportThatCannotBeWrittenSaysWhy() {
        // The "missing" subfolder is never created, so the file cannot be opened for writing.
        const QString path = f->folder.file(QStringLiteral("missing/exported.csv"));
        f->files.savePaths = {path};
        f->menuItem("mnuFileExportCsv")->trigger();
        QCOMPARE(f->prompter.shown, QStringList{Caption(Msg::FileError)});
        // value(0) yields an empty string when no details were given, which fails the check and
        // prints what was shown.
        QVERIFY2(f->prompter.details.value(0).startsWith(path + QStringLiteral(": ")),
                 qPrintable(f->prompter.details.value(0)));
        // The failed export leaves no file behind.
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(ChannelsCsvMenuTest)
#include "tst_channels_csv_menu.moc"
