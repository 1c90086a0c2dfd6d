/*
 * Checks start-up from splash to main window, and what is written back at exit, through `Shell`
 * and directly through `ui::Program`. Each test starts from a cleared `QSettings` store, and
 * folder callbacks prepare or delete files such as `dec.tbl`, `language/mysetup.ini` and
 * `Setting.ini` before the program starts. The tests cover the language chosen from the locale,
 * the splash timing, a missing decode table, and restoring the stored port. At exit they check
 * that flags are written back to `Setting.ini` and that window geometry is stored in twips.
 * Geometry stored by one `Shell` is read back by the next, which is why the stores are cleared
 * only in `init`.
 */
#include "core/app/settings.h"
#include "core/lang/lang.h"
#include "main_fixture.h"
#include "ui/common/window_names.h"

#include <QLabel>
#include <QMenuBar>
#include <QTest>

using namespace zrp;
using namespace zrp::test;

namespace {
// Packs three 16-bit values low byte first: `flagsFile(1, 0, 0)` gives the six bytes 01 00 00 00
// 00 00.
QByteArray flagsFile(quint16 a, quint16 b, quint16 c) {
    QByteArray bytes;
    for (quint16 v : {a, b, c})
        bytes.append(char(v & 0xff)).append(char(v >> 8));
    return bytes;
}
} // namespace

// Start-up in order up to the shown main window, and the exit steps.
class TstStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateSettingsStore(); }
    // Clears the store before each test so ports and geometry saved by an earlier test are not
    // read at start.
    void init() { QSettings(QStringLiteral("ZRP614TX"), QStringLiteral("ZRP614TX")).clear(); }

    void startsInTheLanguageOfTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("portPanel");
        // Columns are the main window title, the File menu text, the splash picture's file name
        // and the prefix of the port panel.
        QTest::newRow("en_US") << "en_US"
                               << "ZRP614TX[ZE614T:400 - 480 MHz][File Name:new.dat]"
                               << "&File"
                               << "StartE.jpg"
                               << "COM";
        QTest::newRow("zh_CN") << "zh_CN"
                               << "ZRP614TX[ZE614T:400 - 480 MHz][文件名:new.dat]"
                               << "文件&F"
                               << "StartC.jpg"
                               << "通信口";
        // Only Simplified Chinese (0x0804) starts in Chinese.
        QTest::newRow("zh_TW") << "zh_TW"
                               << "ZRP614TX[ZE614T:400 - 480 MHz][File Name:new.dat]"
                               << "&File"
                               << "StartE.jpg"
                               << "COM";
    }
    void startsInTheLanguageOfTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QFETCH(QString, fileMenu);
        QFETCH(QString, picture);
        QFETCH(QString, portPanel);
        Shell shell(locale);
        QCOMPARE(shell.main().windowTitle(), title);
        QCOMPARE(shell.action(QStringLiteral("mnuFile"))->text(), fileMenu);
        QCOMPARE(QFileInfo(ui::SplashWindow::picturePath()).fileName(), picture);
        // The port panel is the localized prefix followed by the current port number, e.g. "COM7".
        QCOMPARE(shell.main().findChild<QLabel*>(QStringLiteral("Panel3"))->text(),
                 portPanel + QString::number(shell.program->state().ports.comPort));
        // A new document of the start band, shown in the channel table, unchanged.
        QCOMPARE(shell.loadedWindows(), QStringList{ui::WindowName::frmCommChInfo});
        // Index 2 is the 400 - 480 MHz band that appears in the title.
        QCOMPARE(shell.doc().Image.BandIndex, 2);
        QVERIFY(shell.doc().Untitled);
        QVERIFY(shell.doc().ImageUnchanged());
        QVERIFY(shell.prompter.shown.isEmpty());
    }

    void mainWindowShowsWhenTheSplashCloses() {
        ProgramFolder folder(true);
        ScriptedPrompter prompter;
        ScriptedFiles files;
        {
            // With 20 the splash closes on its own, which `QTRY_VERIFY` waits for; this program is
            // destroyed at the end of the block before the next one is built.
            ui::Program timed(QStringLiteral("en_US"), prompter, files, 20);
            QVERIFY(timed.splash()->isVisible());
            QVERIFY(!timed.mainWindow().isVisible());
            QTRY_VERIFY(timed.mainWindow().isVisible());
            QVERIFY(!timed.splash()->isVisible());
        }
        // With 60000 the splash stays up, so only the click can show the main window.
        ui::Program clicked(QStringLiteral("en_US"), prompter, files, 60000);
        QTest::mouseClick(clicked.splash(), Qt::LeftButton);
        QVERIFY(clicked.mainWindow().isVisible());
        QVERIFY(!clicked.splash()->isVisible());
    }

    void missingDecTableIsReportedAndStartContinues() {
        Shell shell(QStringLiteral("zh_CN"),
                    [](ProgramFolder& f) { QFile::remove(f.file(QStringLiteral("dec.tbl"))); });
        // The message is this English text even under the zh_CN locale, and start-up goes on to
        // the main window.
        QCOMPARE(shell.prompter.shown, QStringList{QStringLiteral("Read dec.TBL File Error!")});
        QVERIFY(shell.main().isVisible());
        QCOMPARE(shell.loadedWindows(), QStringList{ui::WindowName::frmCommChInfo});
    }

    void storedPortThatIsPresentIsWrittenBack() {
        Shell shell(QStringLiteral("en_US"), [](ProgramFolder& f) {
            // The stored " 7 " is read as 7 despite its spaces, and `COM7` maps to a file that
            // exists, so the port counts as present.
            f.write(QStringLiteral("language/mysetup.ini"),
                    "[language]\ncomPort= 7 \nHandshaking=0\nStopBit=1\n[ports]\nCOM7=" +
                        f.file(QStringLiteral("dec.tbl")).toUtf8() + "\n");
        });
        QCOMPARE(shell.program->state().ports.comPort, 7);
        QCOMPARE(readPortSettings().comPort, 7);
        QVERIFY(
            shell.folder.read(QStringLiteral("language/mysetup.ini")).contains("comPort=7\r\n"));
        QCOMPARE(shell.main().findChild<QLabel*>(QStringLiteral("Panel3"))->text(),
                 QStringLiteral("COM7"));
    }

    void storedPortThatIsGoneGivesWay() {
        Shell shell(QStringLiteral("en_US"), [](ProgramFolder& f) {
            // `COM200` maps to a path that does not exist, so another port is chosen and stored
            // instead.
            f.write(QStringLiteral("language/mysetup.ini"),
                    "[language]\ncomPort=200\n[ports]\nCOM200=" +
                        f.file(QStringLiteral("no-such-device")).toUtf8() + "\n");
        });
        const int port = shell.program->state().ports.comPort;
        QVERIFY(port != 200);
        QCOMPARE(readPortSettings().comPort, port);
    }

    void settingFlagsAreWrittenBackAtExit_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("1, 0, 0") << flagsFile(1, 0, 0) << flagsFile(1, 0, 0);
        // A missing file and a three-byte short file are both replaced by three zero flags at
        // exit; a well-formed file is written back unchanged.
        QTest::newRow("missing") << QByteArray() << flagsFile(0, 0, 0);
        QTest::newRow("short") << QByteArray("\x01\x00\x01", 3) << flagsFile(0, 0, 0);
    }
    void settingFlagsAreWrittenBackAtExit() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        Shell shell(QStringLiteral("en_US"), [&](ProgramFolder& f) {
            // The file is written only when `before` has bytes, so the "missing" row starts with
            // no file, and reading it returns the empty array.
            if (!before.isEmpty()) f.write(QStringLiteral("Setting.ini"), before);
        });
        QCOMPARE(shell.folder.read(QStringLiteral("Setting.ini")), before);
        shell.action(QStringLiteral("mnuFileExit"))->trigger();
        QVERIFY(!shell.main().isVisible());
        QCOMPARE(shell.folder.read(QStringLiteral("Setting.ini")), after);
    }

    void geometryIsStoredInTwipsAtExitAndUsedAtStart() {
        {
            Shell shell;
            // The defaults: 100, 100, 14500, 10500 twips.
            QCOMPARE(shell.main().size(), QSize(966, 700));
            shell.main().move(45, 60);
            shell.main().resize(800, 600);
            shell.main().close();
        }
        QSettings store(QStringLiteral("ZRP614TX"), QStringLiteral("ZRP614TX"));
        store.beginGroup(QStringLiteral("Settings"));
        // Pixels are stored times 15: 45 px becomes 675 twips.
        QCOMPARE(store.value(QStringLiteral("MainLeft")).toInt(), 45 * 15);
        QCOMPARE(store.value(QStringLiteral("MainTop")).toInt(), 60 * 15);
        QCOMPARE(store.value(QStringLiteral("MainWidth")).toInt(), 800 * 15);
        QCOMPARE(store.value(QStringLiteral("MainHeight")).toInt(), 600 * 15);

        // A second `Shell` reads the stored twips back as the saved position and size.
        Shell again;
        QCOMPARE(again.main().pos(), QPoint(45, 60));
        QCOMPARE(again.main().size(), QSize(800, 600));
        // A minimized window keeps the stored place.
        again.main().showMinimized();
        again.main().close();
        // Closing while minimized keeps the stored 12000 twips instead of writing the minimized
        // size.
        QCOMPARE(store.value(QStringLiteral("MainWidth")).toInt(), 800 * 15);
    }
};

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
