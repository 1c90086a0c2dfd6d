/*
 * Drives the cli's produce and audit commands against a simulated radio started by RadioProcess.
 * It checks the exit codes (2 for usage, 3 for a job that cannot start, 0 or 1 after a run), the
 * CSV log and the backup and archive files. init saves a full golden.dat into the shared home_
 * folder before each test, so every test can name it. Short cases go through runCli. Interactive
 * runs use CliRun, which keeps a QProcess open so a test can type Enter or q and then read stdout
 * once the process exits.
 */
#include "cli_fixtures.h"
#include "cli_runner.h"
#include "test_support.h"

#include <QDir>
#include <QtTest>

using namespace zrp;
using test::RadioProcess;
using test::runCli;

namespace {

// The simulated radio's port as a QString, ready to put in argument lists.
const QString Port = QString::fromLatin1(RadioProcess::Port);

// The log's rows under its header, each as its comma-joined text.
QStringList logRows(const QString& path) {
    // A log that does not exist yet gives no rows, so QTRY_COMPARE can poll before the cli has
    // created the file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // The first line is the header. Skipping empty parts keeps the trailing newline from counting
    // as a row.
    if (!lines.isEmpty()) lines.removeFirst();
    return lines;
}

// The cli in a folder of its own, with stdin open for Enter and q.
struct CliRun {
    QProcess process;

    // The working directory decides where a run without --log puts its log and backups, as
    // anAutomaticRunLogsEveryRadio checks.
    void start(const QString& folder, const QStringList& arguments) {
        process.setWorkingDirectory(folder);
        process.start(test::builtProgramFile(QStringLiteral("zrp614tx-cli")), arguments);
        process.waitForStarted();
    }
    void type(const QByteArray& line) { process.write(line + '\n'); }
    // A crash or kill reports -1, which can never match an expected exit code.
    int exitCode(int ms = 30000) {
        process.waitForFinished(ms);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
};

} // namespace

class ProductionCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and every data row, so golden.dat is saved
    // again and the damaged copy from one row cannot leak into the next.
    void init() { QVERIFY(test::saveDocument(home_, "golden.dat", test::fillFullDocument)); }

    // Each row lacks a required part or conflicts. "12345" is a password too long to accept,
    // --resume without --log has no log to resume, --port is given twice, and audit takes no
    // --resume.
    void usageErrorsAreExitTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no port") << QStringList{"produce", "GOLDEN"};
        QTest::newRow("no golden") << QStringList{"produce", "--port", Port};
        QTest::newRow("count 0") << QStringList{"produce", "--port",  Port,
                                                "GOLDEN",  "--count", "0"};
        QTest::newRow("resume without its log")
            << QStringList{"produce", "--port", Port, "GOLDEN", "--resume"};
        QTest::newRow("long password")
            << QStringList{"produce", "--port", Port, "GOLDEN", "--password", "12345"};
        QTest::newRow("the same port twice")
            << QStringList{"produce", "--port", Port, "--port", Port, "GOLDEN"};
        QTest::newRow("audit never resumes")
            << QStringList{"audit", "--port", Port, "GOLDEN", "--resume"};
    }
    void usageErrorsAreExitTwo() {
        QFETCH(QStringList, arguments);
        // Each GOLDEN in the row becomes the full path of the golden.dat that init saved.
        arguments.replaceInStrings(QStringLiteral("GOLDEN"), home_.file("golden.dat"));
        QCOMPARE(runCli(arguments).exitCode, 2);
    }

    // Nothing starts, and no log is begun, when the golden file or the roster is bad.
    void aJobThatCannotStartIsExitThree_data() {
        QTest::addColumn<QByteArray>("roster");
        QTest::addColumn<bool>("damagedGolden");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown column")
            << QByteArray("EmbMsgLine1,Colour\nA,red\n") << false << "unknown column \"Colour\"";
        QTest::newRow("value the editor refuses")
            << QByteArray("OwnId\n1000\n999\n") << false << "line 3: OwnId \"999\"";
        // An empty roster means no --roster option is passed.
        QTest::newRow("golden with errors") << QByteArray() << true << "has errors";
    }
    void aJobThatCannotStartIsExitThree() {
        QFETCH(QByteArray, roster);
        QFETCH(bool, damagedGolden);
        QFETCH(QString, message);
        if (damagedGolden)
            QVERIFY(test::saveDocument(home_, "golden.dat", [](Document& doc) {
                test::fillFullDocument(doc);
                // A letter inside channel 3's RX frequency makes the golden file fail its check.
                doc.Image.channel(3).RxFreq.setPadded(QByteArrayView("4X812500"));
            }));
        QStringList arguments{
            "produce", "--port", Port, home_.file("golden.dat"), "--log", home_.file("job.csv")};
        if (!roster.isEmpty()) {
            home_.write("roster.csv", roster);
            arguments << "--roster" << home_.file("roster.csv");
        }
        const test::CliResult result = runCli(arguments);
        QCOMPARE(result.exitCode, 3);
        QVERIFY2(result.err.contains(message.toUtf8()), result.err.constData());
        // --log was given, yet a job that cannot start must not create the log.
        QVERIFY(!QFile::exists(home_.file("job.csv")));
    }

    // --auto over a fleet: the log and the backups go beside each other by
    // default; exit 0 when every radio ended ok, 1 when one did not.
    void anAutomaticRunLogsEveryRadio_data() {
        QTest::addColumn<QByteArray>("fleet");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<int>("exitCode");
        // Each fleet line is one radio. In the second row the first radio reports model Z999X, so
        // its result is "wrong model" and the job exits 1.
        QTest::newRow("all good") << QByteArray("serial=A1\nserial=A2\n") << QStringList{"ok", "ok"}
                                  << 0;
        QTest::newRow("one of another model")
            << QByteArray("serial=A1 model=Z999X swap-after-sessions=2\nserial=A2\n")
            << QStringList{"wrong model", "ok"} << 1;
    }
    void anAutomaticRunLogsEveryRadio() {
        QFETCH(QByteArray, fleet);
        QFETCH(QStringList, results);
        QFETCH(int, exitCode);
        home_.write("fleet.txt", fleet);
        RadioProcess radio;
        QVERIFY(radio.start(home_, {"--fleet", home_.file("fleet.txt"), "--swap-after-sessions",
                                    "4", "--unplug-ms", "700"}));
        QTemporaryDir work;
        CliRun cli;
        // Without --log, the cli names its own log produce-*.csv in the working directory.
        cli.start(work.path(),
                  {"produce", "--port", Port, home_.file("golden.dat"), "--auto", "--count", "2"});
        QCOMPARE(cli.exitCode(), exitCode);
        const QStringList logs = QDir(work.path()).entryList({"produce-*.csv"}, QDir::Files);
        QCOMPARE(logs.size(), 1);
        const QStringList rows = logRows(QDir(work.path()).filePath(logs.first()));
        QCOMPARE(rows.size(), results.size());
        for (int i = 0; i < rows.size(); ++i)
            QVERIFY2(rows[i].split(',')[5] == results[i], qPrintable(rows[i]));
        QCOMPARE(QDir(work.path()).entryList({"backups"}, QDir::Dirs).size(), 1);
        // Only radios that ended ok get a .bin backup: two in "all good", one in "one of another
        // model".
        QCOMPARE(QDir(work.path() + "/backups").entryList({"*.bin"}, QDir::Files).size(),
                 int(results.count("ok")));
        // One line per radio on stdout.
        QCOMPARE(cli.process.readAllStandardOutput().count('\n'), results.size());
    }

    // Enter starts the radio on the cable, q ends the job: exit 0 after q when
    // every radio ended ok.
    void enterStartsARadioAndQStops() {
        RadioProcess radio;
        QVERIFY(radio.start(home_, {"--serial", "B7"}));
        CliRun cli;
        cli.start(home_.path(), {"produce", "--port", Port, home_.file("golden.dat"), "--log",
                                 home_.file("job.csv")});
        // An empty line is the Enter that starts the radio on the cable.
        cli.type("");
        // Waits up to 20 s for the radio's row to appear, so q is not sent before the radio has
        // finished.
        QTRY_COMPARE_WITH_TIMEOUT(logRows(home_.file("job.csv")).size(), 1, 20000);
        cli.type("q");
        QCOMPARE(cli.exitCode(), 0);
        const QStringList fields = logRows(home_.file("job.csv")).first().split(',');
        // Field 2 is the serial the simulated radio reported.
        QCOMPARE(fields[2], QStringLiteral("B7"));
        QCOMPARE(fields[5], QStringLiteral("ok"));
    }

    // An audit of a radio just written from the golden file finds it the same;
    // it keeps the radio's memory in the archive and writes nothing.
    void anAuditFindsAWrittenRadioTheSame() {
        RadioProcess radio;
        QVERIFY(radio.start(home_, {"--serial", "C9"}));
        CliRun produce;
        produce.start(home_.path(), {"produce", "--port", Port, home_.file("golden.dat"), "--log",
                                     home_.file("job.csv"), "--auto", "--count", "1"});
        // Produce must succeed first, so the radio holds the golden data the audit compares
        // against.
        QCOMPARE(produce.exitCode(), 0);
        CliRun audit;
        audit.start(home_.path(), {"audit", "--port", Port, home_.file("golden.dat"), "--log",
                                   home_.file("audit.csv"), "--auto", "--count", "1"});
        QCOMPARE(audit.exitCode(), 0);
        const QStringList fields = logRows(home_.file("audit.csv")).first().split(',');
        QCOMPARE(fields[5], QStringLiteral("same"));
        // Field 6 must read 0 for a radio found the same.
        QCOMPARE(fields[6], QStringLiteral("0"));
        QVERIFY(QFile::exists(fields[8]));
        // The archive file goes under home_/archive, and its name starts with the model tag and
        // the serial.
        QVERIFY(fields[8].startsWith(home_.file("archive/Z614T-C9-")));
    }

private:
    // Shared by every test in the class. init refreshes its golden.dat each time.
    test::ProgramFolder home_;
};

QTEST_GUILESS_MAIN(ProductionCommandsTest)
#include "tst_production_commands.moc"
