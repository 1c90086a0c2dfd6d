/*
 * Tests the command-line check and diff commands. Each test saves documents into a temporary
 * program folder, runs the built zrp614tx-cli, and compares the exit code, stdout and stderr. The
 * exit codes tested are 0 for clean or equal, 1 for errors or differences, 2 for usage errors, and
 * 3 for a side that cannot be read. Radio sides use a virtual radio process mapped as COM3. The
 * last test shows write --check refusing a file with errors but writing one with warnings only.
 */
#include "cli_fixtures.h"
#include "cli_runner.h"
#include "core/image/new_document.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace zrp;
using test::RadioProcess;
using test::runCli;

namespace {

// The virtual radio's port name, as a QString for the argument lists.
const QString Port = QString::fromLatin1(RadioProcess::Port);

// A new document's start values with channels 1 and 12.
void twoChannels(Document& doc) {
    NewDocument(doc);
    test::appendChannel(doc.Image, test::radioChannel(1));
    test::appendChannel(doc.Image, test::radioChannel(12));
}

// A file whose channel 12 holds bytes no tone can mean, and a value the
// editors do not offer.
void damaged(Document& doc) {
    twoChannels(doc);
    // These bytes match no tone, which makes the check report an error for channel 12.
    doc.Image.channel(2).TxTone.setPadded(QByteArrayView("\x01Z\xFF\x7F"));
    // This value causes only a warning, not an error.
    doc.Image.OptFeatures.Beep = 2;
}

// Both findings for damaged.dat, error first and warning second. The check test expects them on
// stdout, and the refused write expects them on stderr.
const QByteArray DamagedFindings =
    "error: Channel 12, CTCSS/DCS Encode: the code \"\\x01Z\xC3\xBF\\x7F\" is not in the "
    "tone list\n"
    "warning: Function Setup, Beep: the value 2 is not one the editor offers\n";

} // namespace

class CompareCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void checkPrintsTheFindings_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("clean") << "clean.dat" << 0 << QByteArray();
        // Warnings alone still print but leave the exit code at 0; only an error gives 1.
        QTest::newRow("warnings only") << "warned.dat" << 0
                                       << QByteArray("warning: Function Setup, Beep: the value 2 "
                                                     "is not one the editor offers\n");
        QTest::newRow("errors") << "damaged.dat" << 1 << DamagedFindings;
    }
    void checkPrintsTheFindings() {
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        test::ProgramFolder folder;
        // All three files are saved in every row, so whichever file the row names exists.
        QVERIFY(test::saveDocument(folder, "clean.dat", twoChannels));
        QVERIFY(test::saveDocument(folder, "warned.dat", [](Document& d) {
            twoChannels(d);
            d.Image.OptFeatures.Beep = 2;
        }));
        QVERIFY(test::saveDocument(folder, "damaged.dat", damaged));

        const auto r = runCli({"check", folder.file(file)});
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, out);
        // Findings go only to stdout; stderr stays empty even when the exit code is 1.
        QCOMPARE(r.err, QByteArray());
    }

    void checkInJson() {
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "damaged.dat", damaged));
        const auto r = runCli({"check", folder.file("damaged.dat"), "--format", "json"});
        QCOMPARE(r.exitCode, 1);
        const QJsonArray findings = QJsonDocument::fromJson(r.out).array();
        QCOMPARE(findings.size(), 2);
        const QJsonObject first = findings[0].toObject();
        // QJsonObject returns its keys sorted, so the expected list is alphabetical.
        QCOMPARE(first.keys(), QStringList({"place", "reason", "severity"}));
        QCOMPARE(first["severity"].toString(), QStringLiteral("error"));
        QCOMPARE(first["place"].toString(), QStringLiteral("Channel 12, CTCSS/DCS Encode"));
        QCOMPARE(findings[1].toObject()["severity"].toString(), QStringLiteral("warning"));
    }

    void checkSpeaksChinese() {
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "damaged.dat", damaged));
        // --lang comes before the command name. Only the start of the line is compared, up to
        // where the tone code begins.
        const auto r = runCli({"--lang", "zh", "check", folder.file("damaged.dat")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.startsWith(QStringLiteral("error: 信道 12, 亚音编码: 代码“").toUtf8()),
                 r.out.constData());
    }

    void diffOfTwoFiles_data() {
        QTest::addColumn<bool>("json");
        QTest::newRow("text") << false;
        QTest::newRow("json") << true;
    }
    void diffOfTwoFiles() {
        QFETCH(bool, json);
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "old.dat", twoChannels));
        QVERIFY(test::saveDocument(folder, "new.dat", [](Document& d) {
            twoChannels(d);
            d.Image.channel(1).RxFreq.setPadded(QByteArrayView("43813750"));
            test::appendChannel(d.Image, test::radioChannel(9));
            d.Image.OptFeatures.SquelchLevel = 5;
            d.Image.EmbMessage.EmbMsgLine1.setTerminated(QByteArrayView("ABD"));
        }));
        QStringList arguments{"diff", folder.file("old.dat"), folder.file("new.dat")};
        if (json)
            arguments << "--format"
                      << "json";
        const auto r = runCli(arguments);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, QByteArray());
        if (!json) {
            // Channel 9 was appended last but is listed right after channel 1. Channel differences
            // come first, then Function Setup, then Embedded Message.
            QCOMPARE(r.out, QByteArray("Channel 1: RX Frequency 438.12500 -> 438.13750\n"
                                       "Channel 9: added\n"
                                       "Function Setup: Squelch Level 4 -> 5\n"
                                       "Embedded Message: Line 1 \"\" -> \"ABD\"\n"));
            return;
        }
        const QJsonArray differences = QJsonDocument::fromJson(r.out).array();
        QCOMPARE(differences.size(), 4);
        const QJsonObject first = differences[0].toObject();
        QCOMPARE(first, (QJsonObject{{"place", "Channel 1"},
                                     {"field", "RX Frequency"},
                                     {"a", "438.12500"},
                                     {"b", "438.13750"}}));
        // An added channel is reported with the field "added" and empty a and b values.
        QCOMPARE(differences[1].toObject(),
                 (QJsonObject{{"place", "Channel 9"}, {"field", "added"}, {"a", ""}, {"b", ""}}));
    }

    void diffOfEqualFiles() {
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "a.dat", twoChannels));
        QVERIFY(test::saveDocument(folder, "b.dat", [](Document& d) {
            NewDocument(d);
            // Saved in the opposite order, the file still compares equal to a.dat, so an exit code
            // of 0 here shows diff pairs channels by number, not by position.
            test::appendChannel(d.Image, test::radioChannel(12)); // the other order
            test::appendChannel(d.Image, test::radioChannel(1));
        }));
        const auto r = runCli({"diff", folder.file("a.dat"), folder.file("b.dat")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
    }

    void aSideThatCannotBeRead_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("error");
        // A missing file is reported with the same message as a too-short one.
        QTest::newRow("check, short file")
            << QStringList{"check", "short.dat"} << QByteArray("file version error.\n");
        QTest::newRow("check, missing file")
            << QStringList{"check", "none.dat"} << QByteArray("file version error.\n");
        QTest::newRow("diff, short new file")
            << QStringList{"diff", "a.dat", "short.dat"} << QByteArray("file version error.\n");
        QTest::newRow("diff, unmapped port")
            << QStringList{"diff", "a.dat", "--port", "COM9"}
            << QByteArray("Cannot Open Communication Port.\nCOM9 is not mapped to a device");
    }
    void aSideThatCannotBeRead() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, error);
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "a.dat", twoChannels));
        // 100 zero bytes is too short to be read as a data file.
        folder.write("short.dat", QByteArray(100, '\0'));
        // Only names ending in .dat are turned into folder paths; commands, options and COM9 stay
        // as given.
        for (QString& argument : arguments)
            if (argument.endsWith(QLatin1String(".dat"))) argument = folder.file(argument);
        const auto r = runCli(arguments);
        // A side that cannot be read gives exit code 3 and nothing on stdout.
        QCOMPARE(r.exitCode, 3);
        QVERIFY2(r.err.startsWith(error), r.err.constData());
        QCOMPARE(r.out, QByteArray());
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("check without file") << QStringList{"check"};
        QTest::newRow("check of two files") << QStringList{"check", "a.dat", "b.dat"};
        QTest::newRow("check in xml") << QStringList{"check", "a.dat", "--format", "xml"};
        QTest::newRow("diff of one file") << QStringList{"diff", "a.dat"};
        QTest::newRow("diff of three files") << QStringList{"diff", "a.dat", "b.dat", "c.dat"};
        QTest::newRow("diff of two radios")
            << QStringList{"diff", "--port", "COM3", "--port", "COM4"};
        // An option given with an empty value is a usage error, just like a wrong count of sides.
        QTest::newRow("diff with an empty port") << QStringList{"diff", "a.dat", "--port="};
        QTest::newRow("diff with an unknown option")
            << QStringList{"diff", "a.dat", "b.dat", "--fast"};
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        test::ProgramFolder folder;
        const auto r = runCli(arguments);
        QCOMPARE(r.exitCode, 2);
        // The usage line names the subcommand, for example "usage: zrp614tx-cli diff".
        QVERIFY2(r.err.contains("usage: zrp614tx-cli " + arguments.first().toLatin1()),
                 r.err.constData());
    }

    // A radio just written from a file compares equal to it, whichever side it
    // is on; a file changed since then differs in the user's terms.
    void diffWithARadio() {
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "full.dat", test::fillFullDocument));
        QVERIFY(test::saveDocument(folder, "changed.dat", [](Document& d) {
            test::fillFullDocument(d);
            d.Image.OptFeatures.SquelchLevel = 5;
        }));
        // A radio memory filled with 0x5A, with seven identification bytes and four 0xFF password
        // bytes written at their addresses.
        QByteArray before(RadioBuf::Size, '\x5A');
        before.replace(RadioAddr::Identification, 7, "PZ614T\x02");
        before.replace(RadioAddr::Password, 4, "\xFF\xFF\xFF\xFF");
        folder.write("before.bin", before);
        RadioProcess radio;
        QVERIFY(radio.start(
            folder, {"--memory", folder.file("before.bin"), "--identity", "0A0B0C0D0E0F10"}));
        // Writing full.dat makes the radio's contents match that file.
        const auto written = runCli({"write", "--port", Port, folder.file("full.dat")});
        QVERIFY2(written.exitCode == 0, written.err.constData());

        // The radio is tried once as the first side and once as the second side; both must show no
        // difference.
        for (const QStringList& sides : {QStringList{"--port", Port, folder.file("full.dat")},
                                         QStringList{folder.file("full.dat"), "--port", Port}}) {
            const auto r = runCli(QStringList{"diff"} + sides);
            QVERIFY2(r.exitCode == 0, r.out + r.err);
            QCOMPARE(r.out, QByteArray());
            // The radio read reports its completion on stderr, while stdout stays empty.
            QCOMPARE(r.err, QByteArray("Read Data Completed.\n"));
        }
        const auto radioOld = runCli({"diff", "--port", Port, folder.file("changed.dat")});
        QCOMPARE(radioOld.exitCode, 1);
        // The order of the sides sets the direction of the arrow. With the radio first, its 8 is
        // on the left; with the radio second, the 8 is on the right.
        QCOMPARE(radioOld.out, QByteArray("Function Setup: Squelch Level 8 -> 5\n"));
        const auto radioNew = runCli({"diff", folder.file("changed.dat"), "--port", Port});
        QCOMPARE(radioNew.exitCode, 1);
        QCOMPARE(radioNew.out, QByteArray("Function Setup: Squelch Level 5 -> 8\n"));
    }

    void writeCheckRefusesADamagedFile() {
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "damaged.dat", damaged));
        QVERIFY(test::saveDocument(folder, "warned.dat", [](Document& d) {
            twoChannels(d);
            d.Image.OptFeatures.Beep = 2;
        }));
        RadioProcess radio;
        // With --dump-memory, stopping the radio writes its memory to after.bin.
        QVERIFY(radio.start(folder, {"--dump-memory", folder.file("after.bin")}));

        const auto refused = runCli({"write", "--port", Port, folder.file("damaged.dat"), "--check",
                                     "--trace", folder.file("trace.txt")});
        // Errors stop the write with exit code 1, and the findings go to stderr instead of stdout.
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.err, DamagedFindings);
        QVERIFY(!QFile::exists(folder.file("trace.txt"))); // the port was never touched

        // Warnings do not stop a write.
        const auto written =
            runCli({"write", "--port", Port, folder.file("warned.dat"), "--check"});
        QVERIFY2(written.exitCode == 0, written.err.constData());
        // Stopping the radio writes the dump before the file is read below.
        radio.stop();
        // The memory below the identification address must equal what warned.dat encodes to, which
        // shows the write went through despite the warning.
        ZRP_COMPARE_BUFFERS(
            folder.read("after.bin").left(RadioAddr::Identification),
            test::encoded(folder.file("warned.dat")).left(RadioAddr::Identification));
    }
};

// The tests run under a QCoreApplication, since they only start external processes and need no
// widgets.
QTEST_GUILESS_MAIN(CompareCommandsTest)
#include "tst_compare_commands.moc"
