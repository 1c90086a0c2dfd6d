/*
 * Tests the production window, which writes one document to a series of radios. The first test
 * builds a program root and main window, maps COM3 to a VirtualRadio fleet of two radios and opens
 * the window from its menu item. A zero-delay timer then drives the window while it is the active
 * modal widget, and a scope guard rejects it whatever the checks do, so trigger returns. After
 * that the test reads back the job log file and counts the backups. The second test builds the
 * window directly with Chinese selected and checks its captions.
 */
#include "../core/link_fixtures.h"
#include "core/app/prompter.h"
#include "core/lang/lang.h"
#include "core/link/port_map.h"
#include "main_fixture.h"
#include "sim/virtual_radio.h"
#include "test_support.h"
#include "ui/app/frm_main.h"
#include "ui/app/program_root.h"
#include "ui/link/frm_production.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace zrp;
using namespace zrp::test;
using namespace zrp::ui;
using namespace std::chrono_literals;

namespace {

// The port number PortMap binds to the radio. The window must list it as "COM3", already ticked.
constexpr int RadioCom = 3;

} // namespace

class ProductionWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts and ends in English, so a language set by one test does not carry into the
    // next.
    void init() { setLangIndex(LangEnglish); }
    void cleanup() { setLangIndex(LangEnglish); }

    // Program → Write to Group of Radios: COM3 is ticked, Enter starts the
    // radio on it; the row, the counts and the job log follow; Stop ends the job.
    void aShortJobFromTheMenu() {
        ProgramFolder folder(true);
        QTemporaryDir work;
        ScriptedPrompter prompter;
        ProgramRoot program(prompter);
        ScriptedFiles files;
        FrmMain main(program, files);
        main.show();
        fillFullDocument(program.document()); // the golden document
        // The program's stored port is COM3, so the production window ticks that entry.
        program.state().ports.comPort = RadioCom;
        // Backups go under the temporary folder. The two radios written give the two .bin files
        // counted at the end.
        program.state().safety.backupFolder = work.filePath(QStringLiteral("backups"));
        RadioOptions radioOptions;
        // The delay the radio takes for unplugging is cut to 20 ms, so nextRadio completes within
        // spinUntil's wait.
        radioOptions.unplugTime = 20ms;
        // Two numbered radios on one cable. nextRadio switches from the first to the second.
        VirtualRadio radio(numberedFleet(radioOptions, 2));
        QVERIFY2(radio.start(), qPrintable(radio.errorString()));
        // Maps COM3 to the radio's device path; the window opens the port through this mapping.
        QVERIFY(PortMap().map(RadioCom, radio.slavePath()));

        QAction* item = main.findChild<QAction*>(QStringLiteral("mnuMWriteToRadio"));
        QVERIFY(item->isVisible() && item->isEnabled());
        // The second action, MWriteRadio, must be visible as well as the menu item.
        QVERIFY(main.findChild<QAction*>(QStringLiteral("MWriteRadio"))->isVisible());
        const QString logPath = work.filePath(QStringLiteral("job.csv"));
        bool acted = false;
        // The window is modal, so the checks run from the event loop it starts; the timer fires
        // once it is up.
        QTimer::singleShot(0, [&] {
            // The window must be the active modal widget. Without it the lambda stops here and
            // acted stays false.
            auto* window = qobject_cast<FrmProduction*>(QApplication::activeModalWidget());
            QVERIFY(window);
            acted = true;
            // Rejects the window on every way out of the lambda, including a failed check, so
            // item->trigger() returns.
            const auto guard = qScopeGuard([window] { window->reject(); });
            QCOMPARE(window->windowTitle(), QStringLiteral("Write to Group of Radios"));
            auto* ports = window->findChild<QListWidget*>(QStringLiteral("lstPorts"));
            const QList<QListWidgetItem*> com3 = ports->findItems("COM3", Qt::MatchExactly);
            QCOMPARE(com3.size(), 1);
            QCOMPARE(com3.first()->checkState(), Qt::Checked);
            // The log path must be set before the job starts, because the file is read after the
            // window closes.
            window->findChild<QLineEdit*>(QStringLiteral("txtLog"))->setText(logPath);
            QVERIFY(!window->findChild<QCheckBox*>(QStringLiteral("chkAuto"))->isChecked());

            QTest::keyClick(window, Qt::Key_Return);
            auto* table = window->findChild<QTableWidget*>(QStringLiteral("tblLog"));
            // On failure, the message joins every prompt shown with the status label, showing why
            // no row appeared.
            QVERIFY2(spinUntil([table] { return table->rowCount() == 1; }),
                     qPrintable(prompter.shown.join('\n') + " / " +
                                window->findChild<QLabel*>(QStringLiteral("lblStatus"))->text()));
            // Column 2 of the first row holds the first radio's number from the fleet, and column
            // 5 holds its result.
            QCOMPARE(table->item(0, 2)->text(), QStringLiteral("2026121300000001"));
            QCOMPARE(table->item(0, 5)->text(), QStringLiteral("ok"));
            QVERIFY(window->findChild<QLabel*>(QStringLiteral("lblCounts"))
                        ->text()
                        .startsWith(QStringLiteral("Good: 1    Failed: 0    Radios per hour: ")));

            // The next radio on the cable, started with Space on the Start button.
            radio.nextRadio();
            // currentRadio counts from 0, so 1 means the cable now carries the second radio.
            QVERIFY(spinUntil([&radio] { return radio.currentRadio() == 1; }));
            auto* start = window->findChild<QPushButton*>(QStringLiteral("cmdStart"));
            // After the first radio the focus is on Start, so Space presses it.
            QVERIFY(start->hasFocus());
            QTest::keyClick(start, Qt::Key_Space);
            QVERIFY(spinUntil([table] { return table->rowCount() == 2; }));
            QCOMPARE(table->item(1, 2)->text(), QStringLiteral("2026121300000002"));

            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdStop")),
                              Qt::LeftButton);
            auto* status = window->findChild<QLabel*>(QStringLiteral("lblStatus"));
            // The status text confirms that Stop ended the job before the guard rejects the
            // window.
            QVERIFY(spinUntil([status] { return status->text() == "The job has ended."; }));
        });
        item->trigger();
        // acted shows that the timer found the window and ran the checks.
        QVERIFY(acted);
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // trimmed drops the final newline, so three lines are one line ahead of the two radio
        // rows, and the first radio's row reports ok.
        const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[1].contains(",ok,"));
        // One backup for each radio written.
        QCOMPARE(QDir(work.filePath(QStringLiteral("backups"))).entryList({"*.bin"}).size(), 2);
    }

    void theWindowSpeaksChinese() {
        setLangIndex(LangChinese);
        ProgramFolder folder(true);
        ScriptedPrompter prompter;
        Document doc(prompter);
        // Built directly with port 0, default safety settings and no log path, after the language
        // was set, so its texts come in Chinese.
        FrmProduction window(doc, 0, SafetySettings{}, QString());
        QCOMPARE(window.windowTitle(), QStringLiteral("成批向对讲机写入数据"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("cmdStart"))->text(),
                 QStringLiteral("开始"));
        QCOMPARE(window.findChild<QRadioButton*>(QStringLiteral("optAudit"))->text(),
                 QStringLiteral("核查"));
    }
};

QTEST_MAIN(ProductionWindowTest)
#include "tst_link_production.moc"
