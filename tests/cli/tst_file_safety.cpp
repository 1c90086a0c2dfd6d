/*
 * Tests that a data file saved by decode, together with its lock file and test-data file, stays
 * whole when the process is killed during the save, and that inputs which are not regular files
 * are refused before anything is read or written. The kill test first records the two complete
 * file sets that the two decodes produce. It then kills decodes at seeded random moments and
 * requires every reopened set to equal one of the two. The second test places FIFOs, links to
 * /dev/zero and folders where the commands expect files.
 */
#include "cli_fixtures.h"
#include "cli_runner.h"
#include "core/image/data_file.h"
#include "core/image/image_packing.h"
#include "core/service/test_data.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace zrp;
using test::runCli;

namespace {

// The same service code goes into both settings files of the program folder.
const char* const ServiceCode = "S393J_2433_Qpuhgvd_PkqxSzvaAmqv";

// The three files of one saved data file.
struct FileSetBytes {
    // These are the data file, its lock file and its test-data file, and the default operator==
    // compares all three by bytes.
    QByteArray data, lock, testData;
    friend bool operator==(const FileSetBytes&, const FileSetBytes&) = default;
};

FileSetBytes setOf(const test::ProgramFolder& folder, const QString& name) {
    const QString path = folder.file(name);
    // LockFilePath and TestDataPath derive the two companion names from the data file's path, and
    // only the file names are kept for folder.read.
    return {folder.read(name), folder.read(QFileInfo(LockFilePath(path)).fileName()),
            folder.read(QFileInfo(TestDataPath(path)).fileName())};
}

// A base document unlike the other version's in the image and the test data.
void fillVersion(Document& doc, int n) {
    // Both the image and the test data depend on n, so two versions differ in the data file and in
    // the test-data file.
    doc.TestDataEnabled = true;
    doc.Image.EmbMessage.EmbMsgLine1.setTerminated(QStringLiteral("VERSION %1").arg(n));
    doc.Image.FleetSetup.OwnId = 1000 * n;
    doc.TestData.fill(int16_t(100 + n));
}

} // namespace

class FileSafetyTest : public QObject {
    Q_OBJECT

private slots:
    // A decode killed at any moment leaves the old set or the new set whole
    // once the data file is opened again.
    void aDecodeKilledAtAnyMomentLeavesOneWholeSet() {
        // Besides the data file, the lock file must also differ between versions, and that
        // difference comes from the one byte that differs in the memory images.
        test::ProgramFolder folder;
        folder.write("TestData.ini", ServiceCode);
        QVERIFY(QDir().mkpath(folder.file("language")));
        // The settings file uses CRLF line ends inside its [service] section.
        folder.write("language/mysetup.ini",
                     QByteArray("[service]\r\nTestDataCode=") + ServiceCode + "\r\n");
        const QStringList decode[2] = {{"decode", "v1.bin", "--base", "v1.dat", "-o", "radio.dat"},
                                       {"decode", "v2.bin", "--base", "v2.dat", "-o", "radio.dat"}};
        // The lock values come from the memory (alert unlock at 8C8), the
        // test data from the base.
        for (char v : {'1', '2'}) {
            QByteArray memory(RadioBuf::Size, '\xFF');
            // Version 1 gets 0 at that address and version 2 gets 1, and the rest of memory stays
            // 0xFF.
            memory[0x8C8] = char(v - '1');
            folder.write(QStringLiteral("v%1.bin").arg(v), memory);
        }
        QVERIFY(test::saveDocument(folder, "v1.dat", [](Document& doc) { fillVersion(doc, 1); }));
        QVERIFY(test::saveDocument(folder, "v2.dat", [](Document& doc) { fillVersion(doc, 2); }));
        QDir::setCurrent(folder.path());
        FileSetBytes versions[2];
        for (int v = 0; v < 2; ++v) {
            QCOMPARE(runCli(decode[v]).exitCode, 0);
            versions[v] = setOf(folder, "radio.dat");
        }
        // All three files must differ between the versions, otherwise a mix of an old file and a
        // new file could pass as a whole set.
        QVERIFY(versions[0].data != versions[1].data && versions[0].lock != versions[1].lock &&
                versions[0].testData != versions[1].testData);

        // Kills spread over a whole run, which ends with the save.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(runCli(decode[0]).exitCode, 0);
        // The time of one full decode, in microseconds, sets the range of the kill moments.
        const auto runTime = quint32(clock.nsecsElapsed() / 1000);

        // The fixed seed makes the kill moments the same on every run.
        QRandomGenerator random(614);
        for (int round = 0; round < 60; ++round) {
            const int old = round % 2;
            // radio.dat is first set to the old version, so each kill interrupts a change to the
            // other version.
            QCOMPARE(runCli(decode[old]).exitCode, 0);
            QProcess cli;
            cli.start(test::builtProgramFile("zrp614tx-cli"), decode[1 - old]);
            QVERIFY(cli.waitForStarted());
            // The sleep lasts between half and one and a half run times. For a 40000 µs run, it
            // falls between 20000 and 59999 µs, so some kills land after the save has finished.
            usleep(runTime / 2 + random.bounded(runTime));
            cli.kill();
            QVERIFY(cli.waitForFinished());

            ScriptedPrompter prompter;
            Document reopened(prompter);
            // Test data is enabled before opening, so the reopen reads all three files of the set.
            reopened.TestDataEnabled = true;
            QVERIFY(OpenDataFile(reopened, folder.file("radio.dat")));
            const FileSetBytes now = setOf(folder, "radio.dat");
            QVERIFY2(now == versions[0] || now == versions[1],
                     qPrintable(QStringLiteral("round %1: a mixed set").arg(round)));
            QStringList names =
                QDir(folder.path()).entryList({"radio.*"}, QDir::Files | QDir::Hidden);
            names.sort();
            QCOMPARE(names, (QStringList{"radio.NVD", "radio.dat", "radio.ted"}));
        }
    }

    // Whatever the command, an input that is not a regular file is refused at
    // once with its name and the reason, and nothing is written.
    void inputsThatAreNotRegularFilesAreRefusedAtOnce_data() {
        // Each kind of input is tried in every role: dump, encode and export-csv input, decode
        // memory, decode base, and the lock file next to a data file.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refused");
        for (const char* kind : {"fifo", "zero", "folder"}) {
            const QString k = QString::fromLatin1(kind);
            QTest::addRow("dump %s", kind) << QStringList{"dump", k + ".dat"} << k + ".dat";
            QTest::addRow("encode %s", kind)
                << QStringList{"encode", k + ".dat", "-o", "out.bin"} << k + ".dat";
            QTest::addRow("decode %s", kind)
                << QStringList{"decode", k + ".bin", "-o", "out.dat"} << k + ".bin";
            QTest::addRow("decode onto %s", kind)
                << QStringList{"decode", "mem.bin", "--base", k + ".dat", "-o", "out.dat"}
                << k + ".dat";
            QTest::addRow("export-csv %s", kind)
                << QStringList{"export-csv", k + ".dat", "-o", "out.csv"} << k + ".dat";
            QTest::addRow("dump, lock file %s", kind)
                << QStringList{"dump", k + "-lock.dat"} << k + "-lock.NVD";
        }
    }
    void inputsThatAreNotRegularFilesAreRefusedAtOnce() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refused);
        test::ProgramFolder folder;
        folder.write("mem.bin", QByteArray(RadioBuf::Size, '\xFF'));
        // These three data files are valid, but their lock files are removed and replaced below by
        // a FIFO, a link and a folder.
        for (const char* name : {"fifo-lock.dat", "zero-lock.dat", "folder-lock.dat"}) {
            QVERIFY(test::saveDocument(folder, name, [](Document&) {}));
            QVERIFY(QFile::remove(LockFilePath(folder.file(name))));
        }
        for (const char* name : {"fifo.dat", "fifo.bin", "fifo-lock.NVD"})
            QCOMPARE(::mkfifo(QFile::encodeName(folder.file(name)).constData(), 0600), 0);
        for (const char* name : {"zero.dat", "zero.bin", "zero-lock.NVD"})
            QVERIFY(QFile::link("/dev/zero", folder.file(name)));
        for (const char* name : {"folder.dat", "folder.bin", "folder-lock.NVD"})
            QVERIFY(QDir().mkdir(folder.file(name)));
        QDir::setCurrent(folder.path());

        const auto r = runCli(arguments, 20000);
        QCOMPARE(r.exitCode, 1);
        // stderr must hold just the refused name and the reason, as one line.
        QCOMPARE(QString::fromUtf8(r.err), refused + ": not a regular file.\n");
        // No out.* file may appear for any command.
        QVERIFY(QDir(folder.path()).entryList({"out.*"}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(FileSafetyTest)
#include "tst_file_safety.moc"
