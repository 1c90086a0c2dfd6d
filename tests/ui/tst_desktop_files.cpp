/*
 * Tests how data files reach the desktop program: a path handed over to open after the splash,
 * drag and drop onto the main window, the File menu's recent files, the standard shortcuts, and
 * the start folder, preset name and suffix completion of the file dialogs. The settings store is
 * isolated once for the test case, and init empties the recent list and the last-used folder
 * before each test, since both persist in that store across Shell and Program instances. Most
 * tests drive a Shell or a Program with a scripted prompter and file chooser and check the
 * document, the prompts shown and the menu texts.
 */
#include "core/channels/channel_ops.h"
#include "core/image/data_file.h"
#include "core/image/new_document.h"
#include "main_fixture.h"
#include "ui/app/file_chooser.h"
#include "ui/app/recent_files.h"
#include "ui/common/window_names.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

using namespace zrp;
using namespace zrp::test;

namespace {

QMimeData* filesDragged(const QStringList& paths) {
    // The caller owns the returned object; dropOn frees it after both events have used it.
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// Drags the files over the main window and drops them; whether the window took the drag.
bool dropOn(QWidget* window, const QStringList& paths) {
    // The events only borrow the mime data, so the unique_ptr keeps it alive through enter and
    // drop and deletes it afterwards.
    std::unique_ptr<QMimeData> data(filesDragged(paths));
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    // If the window turns the drag away, the drop is never sent; this is how a text file is
    // refused.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return true;
}

QStringList visibleRecentTexts(ui::FrmMain& main) {
    QStringList texts;
    // Only visible recent-file items are kept, so unused slots of a short list are skipped.
    for (QAction* a : main.findChild<QMenu*>(QStringLiteral("mnuFile"))->actions())
        if (a->objectName().startsWith(QLatin1String("mnuRecentFile")) && a->isVisible())
            texts.append(a->text());
    return texts;
}

} // namespace

// Files from the desktop: the command line, drag and drop, the recent files
// of the File menu and where the file dialogs start.
class DesktopFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { isolateSettingsStore(); }
    void init() {
        // Removes every entry and clears the last-used folder, so each test starts with an empty
        // list whatever the previous test stored.
        for (const QString& file : ui::RecentFiles())
            ui::RemoveRecentFile(file);
        ui::SetLastUsedFolder(QString());
    }

    void aFileNamedOnTheCommandLineOpensAfterTheSplash_data() {
        QTest::addColumn<bool>("relative");
        QTest::newRow("absolute path") << false;
        QTest::newRow("relative to the working folder") << true;
    }
    void aFileNamedOnTheCommandLineOpensAfterTheSplash() {
        QFETCH(bool, relative);
        ProgramFolder folder(true);
        // The file's TotTime is 8, which tells it apart from the document the program starts with.
        const QString path = makeDataFile(folder, QStringLiteral("plan.dat"), 8);
        const QString previous = QDir::currentPath();
        // The guard restores the working folder even when a failed check returns from the test
        // early.
        const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });
        QDir::setCurrent(folder.path());

        ScriptedPrompter prompter;
        ScriptedFiles files;
        ui::Program program(QStringLiteral("en_US"), prompter, files, 60000);
        program.openAfterSplash(relative ? QStringLiteral("plan.dat") : path);
        // Opening is deferred: until the splash finishes, the loaded document is not the file's.
        QVERIFY(program.document().Image.OptFeatures.TotTime != 8); // not before the splash ends

        program.splash()->finish();
        QCOMPARE(program.document().Image.OptFeatures.TotTime, 8);
        // Paths are compared in canonical form, since the relative row passes only "plan.dat" and
        // the folder may be reached through a symlink.
        QCOMPARE(QFileInfo(program.document().CurFilePath).canonicalFilePath(),
                 QFileInfo(path).canonicalFilePath());
        QVERIFY(!program.document().Untitled);
        QVERIFY(program.mainWindow().isVisible());
        QVERIFY(program.mainWindow().windowTitle().contains(QLatin1String("plan.dat")));
        QVERIFY(prompter.shown.isEmpty());
    }

    void aFileThatIsNoDataFileIsRefusedAsOpenRefusesIt() {
        ProgramFolder folder(true);
        folder.write(QStringLiteral("short.dat"), QByteArray(100, 'x'));
        ScriptedPrompter prompter;
        ScriptedFiles files;
        ui::Program program(QStringLiteral("en_US"), prompter, files, 60000);
        program.openAfterSplash(folder.file(QStringLiteral("short.dat")));
        program.splash()->finish();
        // A hundred bytes of 'x' are refused with the same message the Open command gives, and the
        // program carries on with an untitled document and the channel table.
        QCOMPARE(prompter.shown, QStringList{QStringLiteral("file version error.")});
        QVERIFY(program.document().Untitled);
        QVERIFY(program.mainWindow().loadedWindow(ui::WindowName::frmCommChInfo));
    }

    void droppingADataFileOpensItAfterTheUnsavedQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("No: opens without saving") << int(Answer::No) << true;
        QTest::newRow("Cancel: keeps the document") << int(Answer::Cancel) << false;
    }
    void droppingADataFileOpensItAfterTheUnsavedQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        Shell shell;
        const QString path = makeDataFile(shell.folder, QStringLiteral("dropped.dat"), 12);
        const int startValue = shell.doc().Image.OptFeatures.TotTime;
        // The edit makes the document modified, so a drop must first ask whether to save: No opens
        // the dropped file, Cancel keeps the current document.
        SaveChannelCell(shell.doc(), 1, 1, ChannelField::RxFreq, QStringLiteral("440"));
        shell.prompter.queue(Answer(answer));

        QVERIFY(dropOn(&shell.main(), {path}));
        QCOMPARE(shell.prompter.shown,
                 QStringList{QStringLiteral("File has been modify,save it now?")});
        QCOMPARE(shell.doc().Image.OptFeatures.TotTime, opened ? 12 : startValue);
        // True exactly when the dropped file became the current document.
        QCOMPARE(shell.doc().CurFilePath == path, opened);
    }

    void onlyDataFilesCanBeDropped() {
        Shell shell;
        shell.folder.write(QStringLiteral("notes.txt"), "text");
        // A text file is turned away at drag enter, so dropOn returns false and the document stays
        // untitled.
        QVERIFY(!dropOn(&shell.main(), {shell.folder.file(QStringLiteral("notes.txt"))}));
        QVERIFY(shell.doc().Untitled);
    }

    void theFileMenuOffersTheLastFiveFiles() {
        {
            Shell shell;
            QStringList paths;
            // Files plan1 to plan6 carry TotTime 1 to 6, so the loaded value shows which file is
            // open.
            for (int i = 1; i <= 6; ++i)
                paths.append(makeDataFile(shell.folder, QStringLiteral("plan%1.dat").arg(i), i));
            for (int i = 0; i < 5; ++i)
                shell.main().openFile(paths[i]);
            // Saving under a new name puts that file first too.
            shell.files.savePaths = {paths[5]};
            QVERIFY(shell.main().FileSaveAs());
            QCOMPARE(visibleRecentTexts(shell.main()),
                     (QStringList{"&1 plan6.dat", "&2 plan5.dat", "&3 plan4.dat", "&4 plan3.dat",
                                  "&5 plan2.dat"}));
            // Opening one again moves it to the top, once.
            shell.action(QStringLiteral("mnuRecentFile4"))->trigger();
            QCOMPARE(shell.doc().Image.OptFeatures.TotTime, 3);
            QCOMPARE(ui::RecentFiles().first(), QFileInfo(paths[2]).absoluteFilePath());
            QCOMPARE(ui::RecentFiles().size(), 5);
        }

        // The list lives in the settings store: a new start offers the same files.
        Shell again;
        // A new shell reads the list back from the settings store, with plan3 first.
        QCOMPARE(visibleRecentTexts(again.main()).first(), QStringLiteral("&1 plan3.dat"));
    }

    void aRecentFileThatIsGoneLeavesTheList() {
        Shell shell;
        const QString path = makeDataFile(shell.folder, QStringLiteral("gone.dat"), 5);
        shell.main().openFile(path);
        QVERIFY(QFile::remove(path));
        SaveChannelCell(shell.doc(), 1, 1, ChannelField::RxFreq, QStringLiteral("440"));
        shell.action(QStringLiteral("mnuRecentFile1"))->trigger();
        // The missing file is reported before any unsaved-changes question, so this is the only
        // prompt. Its entry is dropped and the edited document, with channel 1, stays.
        QCOMPARE(shell.prompter.shown, QStringList{QStringLiteral("file error.")});
        QVERIFY(visibleRecentTexts(shell.main()).isEmpty());
        QVERIFY(shell.doc().FindChannel(1) != 0); // the document is untouched
    }

    void theDocumentCommandsHaveTheStandardKeys() {
        Shell shell;
        // Each key sequence is parsed from its portable text form and must equal the action's
        // shortcut.
        for (const auto& [item, keys] : {std::pair{"mnuFileNew", "Ctrl+N"},
                                         {"mnuFileOpen", "Ctrl+O"},
                                         {"mnuFileSave", "Ctrl+S"},
                                         {"mnuFileSaveAs", "Ctrl+Shift+S"}})
            QCOMPARE(shell.action(QLatin1String(item))->shortcut(),
                     QKeySequence(QLatin1String(keys)));
    }

    void fileDialogsStartInTheFolderLastUsed() {
        ProgramFolder folder;
        // With no last-used folder yet, the path is returned unchanged.
        QCOMPARE(ui::DialogStartPath(QStringLiteral("new.dat")), QStringLiteral("new.dat"));
        // Adding a recent file also makes that file's folder the last-used one.
        ui::AddRecentFile(folder.file(QStringLiteral("plan.dat")));
        const QString last = QFileInfo(folder.path()).absoluteFilePath();
        QCOMPARE(ui::LastUsedFolder(), last);
        // An empty path starts in the last folder and a bare name is joined to it; an absolute
        // path elsewhere is kept as given.
        QCOMPARE(ui::DialogStartPath(QString()), last);
        QCOMPARE(ui::DialogStartPath(QStringLiteral("new.dat")), last + QStringLiteral("/new.dat"));
        QCOMPARE(ui::DialogStartPath(QStringLiteral("/elsewhere/a.dat")),
                 QStringLiteral("/elsewhere/a.dat"));
    }

    // What is saved beside a data file starts with its name; a name typed
    // without a suffix gets the one of what is saved, never that of a data file.
    void theSaveDialogPresetsAndCompletesTheName_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("data file") << QStringLiteral("Data File (*.dat)") << QStringLiteral("dat");
        QTest::newRow("CSV") << QStringLiteral("CSV File (*.csv)") << QStringLiteral("csv");
        QTest::newRow("PDF") << QStringLiteral("PDF File (*.pdf)") << QStringLiteral("pdf");
    }
    void theSaveDialogPresetsAndCompletesTheName() {
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        ProgramFolder folder;
        // The suffix is swapped next to the data file, e.g. plan.dat with "csv" gives plan.csv in
        // the same folder; a bare new.dat gives new.csv.
        const QString preset = ui::PresetBeside(folder.file(QStringLiteral("plan.dat")), suffix);
        QCOMPARE(preset, folder.file(QStringLiteral("plan.") + suffix));
        QCOMPARE(ui::PresetBeside(QStringLiteral("new.dat"), suffix),
                 QStringLiteral("new.") + suffix);

        QString shown;
        // The callback runs on the next dialog that opens: it records the file preselected from
        // the preset, then types "typed" over the name and presses Return.
        onNextDialog([&shown](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            shown = files->selectedFiles().value(0);
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("typed"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        // A real QFileDialog is used, so the chooser itself must add the filter's suffix to a name
        // typed without one, giving typed.csv for the CSV filter.
        ui::DialogFileChooser chooser;
        const QString chosen = chooser.saveFileName(nullptr, filter, preset);
        QCOMPARE(shown, preset);
        QCOMPARE(chosen, folder.file(QStringLiteral("typed.") + suffix));
    }
};

QTEST_MAIN(DesktopFilesTest)
#include "tst_desktop_files.moc"
