#include "../core/link_fixtures.h"
#include "core/app/prompter.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/link/clone_engine.h"
#include "core/link/memory_map.h"
#include "core/link/port_map.h"
#include "core/link/radio_backup.h"
#include "core/link/radio_job.h"
#include "serial/serial_link.h"
#include "sim/virtual_radio.h"
#include "test_support.h"

#include <QDir>
#include <QtTest>

using namespace zrp;
using namespace zrp::test;

namespace {

using Outcome = RadioJob::Outcome;
constexpr int ComNumber = 5;
const QString RetryQuestion = QStringLiteral("Check Connection. Retry or Cancel?");
const QString WriteDone = QStringLiteral("Write Data Completed.");
// Frames of one whole read: PROGRAM, identification, password, 64 blocks, each
// acknowledged, and E.
constexpr int ReadFrames = 1 + 2 + 2 + 64 * 2 + 1;

QByteArray patternMemory() {
    QByteArray memory(RadioMemorySize, '\0');
    for (int i = 0; i < memory.size(); ++i)
        memory[i] = char((i * 7 + 3) & 0xFF);
    return memory;
}

RadioOptions plainRadio() {
    RadioOptions options;
    options.memory = patternMemory();
    options.modelTag = QByteArrayLiteral("Z614T");
    options.band = 2;
    options.identity = QByteArray::fromHex("0102030405060A");
    options.password = QByteArrayLiteral("77");
    options.memory.replace(0xA90, 16, "2026121300000042");
    return options;
}

// The real engine and job on the real serial link, reaching the virtual radio
// as COM5 of the test's own program folder.
struct Desk {
    ProgramFolder home{true};
    ScriptedPrompter prompter;
    Document doc{prompter};
    SettingFlags flags{};
    SerialLink link;
    CloneEngine engine{doc, link, flags};
    RadioJob job{engine, doc};
    QSignalSpy finished{&job, &RadioJob::finished};
    QTemporaryDir backups;

    explicit Desk(VirtualRadio& radio) {
        link.setEvents(&engine);
        if (!radio.start()) qFatal("%s", qPrintable(radio.errorString()));
        PortMap().map(ComNumber, radio.slavePath());
        link.setComPort(ComNumber);
        engine.setEnteredPassword(QStringLiteral("77"));
        fillFullDocument(doc);
    }

    RadioJob::Options options(bool backup, bool verify) const {
        return {.backup = backup,
                .backupFolder = backups.path(),
                .verify = verify,
                .review = {},
                .prepare = {}};
    }

    bool waitEnd() {
        return QTest::qWaitFor([this] { return !finished.isEmpty(); }, 20000);
    }
    bool success() const { return finished.size() == 1 && finished[0][0].toBool(); }
    QStringList backupFiles() const { return QDir(backups.path()).entryList(QDir::Files); }
};

// What a write of `doc` leaves in a radio that held `before`.
QByteArray writtenMemory(const Document& doc, const QByteArray& before) {
    RadioBuf encoded;
    EncodeImage(doc, encoded);
    QByteArray expected = before;
    expected.replace(0, 0xA50, encoded.read(0, 0xA50));
    expected[RadioAddr::BandIndex] = char(encoded[RadioAddr::BandIndex]);
    expected.replace(0xA5E, 2, encoded.read(0xA5E, 2));
    expected[0xA50] = 'P'; // the identification's first byte goes back with it
    return expected;
}

} // namespace

class SafeTransferTest : public QObject {
    Q_OBJECT

private slots:
    // A write with backup and verify: one question, the backup kept twice
    // (password masked in the raw copy), the radio written and read back.
    void aWriteIsBackedUpWrittenAndVerified() {
        VirtualRadio radio(plainRadio());
        Desk desk(radio);
        const QByteArray before = radio.memory();
        desk.prompter.queue(Answer::Ok);

        QVERIFY(desk.job.write(desk.options(true, true)));
        QVERIFY(desk.waitEnd());

        QVERIFY(desk.success());
        QCOMPARE(desk.job.outcome(), Outcome::Ok);
        QCOMPARE(desk.prompter.shown,
                 (QStringList{QStringLiteral("Write data to radio.\r\nDo you wish continue?"),
                              WriteDone}));
        ZRP_COMPARE_BUFFERS(radio.memory(), writtenMemory(desk.doc, before));
        // Backup read, write (5 + 166 + 1 frames), read-back of 000..A7F (42 blocks).
        QCOMPARE(radio.framesTaken(), ReadFrames + (5 + 166 + 1) + (5 + 42 * 2 + 1));

        const std::optional<BackupFiles> backup = desk.job.backup();
        QVERIFY(backup);
        QVERIFY2(QFileInfo(backup->memoryPath)
                     .fileName()
                     .startsWith(QStringLiteral("Z614T-2026121300000042-")),
                 qPrintable(backup->memoryPath));
        QFile bin(backup->memoryPath);
        QVERIFY(bin.open(QIODevice::ReadOnly));
        QByteArray expected = before;
        expected.replace(RadioAddr::Password, PasswordSize, QByteArray(PasswordSize, '\xFF'));
        ZRP_COMPARE_BUFFERS(bin.readAll(), expected);
        ScriptedPrompter openPrompter;
        Document opened(openPrompter);
        QVERIFY(OpenDataFile(opened, backup->dataPath));
        QCOMPARE(opened.ModelTagText, QStringLiteral("Z614T"));
        QCOMPARE(opened.Image.EmbMessage.EmbMsgLine1.raw().left(4),
                 before.mid(RadioAddr::MessageLine1, 4));
    }

    // Two backups in the same second never share a name.
    void backupsNeverReplaceEachOther() {
        QTemporaryDir folder;
        ScriptedPrompter prompter;
        ProgramFolder home{true};
        RadioBuf memory;
        memory.write(0, patternMemory());
        const QDateTime at(QDate(2026, 12, 13), QTime(10, 42, 7), Qt::UTC);
        QSet<QString> names;
        for (int i = 0; i < 3; ++i) {
            QString error;
            const auto files = SaveBackup(memory, folder.path(), false, prompter, error, at);
            QVERIFY2(files, qPrintable(error));
            names << files->memoryPath << files->dataPath;
        }
        QCOMPARE(names.size(), 6);
        QVERIFY(names.contains(folder.filePath(BackupBaseName(memory, at) + ".bin")));
    }

    // The safety steps' failures, over the real line. Frame numbers count from
    // the first "PROGRAM" of the job, across its sessions.
    void failures_data() {
        QTest::addColumn<bool>("backup");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("lastShownStart");
        QTest::addColumn<bool>("radioTouched");
        const int writeStart = ReadFrames + 1;
        QTest::newRow("backup read stops: nothing written")
            << true << int(RadioFault::SilentAfter) << 60 << int(Outcome::BackupFailed)
            << QStringLiteral("The radio could not be backed up") << false;
        QTest::newRow("write breaks off after a backup: named")
            << true << int(RadioFault::SilentAfter) << writeStart + 60 << int(Outcome::WriteFailed)
            << QStringLiteral("The write did not complete: the radio may now hold a mixture")
            << true;
        QTest::newRow("write breaks off without backup")
            << false << int(RadioFault::SilentAfter) << 60 << int(Outcome::WriteFailed)
            << QStringLiteral("The write did not complete") << true;
        QTest::newRow("read-back gets no answer")
            << false << int(RadioFault::SilentAfter) << 5 + 166 + 1 + 20
            << int(Outcome::VerifyFailed)
            << QStringLiteral("The radio was written but not verified") << true;
    }
    void failures() {
        QFETCH(bool, backup);
        QFETCH(int, fault);
        QFETCH(int, frame);
        QFETCH(int, outcome);
        QFETCH(QString, lastShownStart);
        QFETCH(bool, radioTouched);
        RadioOptions options = plainRadio();
        options.fault = {RadioFault(fault), frame, 400};
        VirtualRadio radio(options);
        Desk desk(radio);
        const QByteArray before = radio.memory();
        desk.prompter.queue(Answer::Ok); // the write's question; Cancel to everything after

        QVERIFY(desk.job.write(desk.options(backup, true)));
        QVERIFY(desk.waitEnd());

        QVERIFY(!desk.success());
        QCOMPARE(int(desk.job.outcome()), outcome);
        QVERIFY2(desk.prompter.shown.last().startsWith(lastShownStart),
                 qPrintable(desk.prompter.shown.last()));
        QCOMPARE(radio.memory() != before, radioTouched);
        QVERIFY(!desk.link.isOpen());
        QVERIFY(!desk.engine.busy());
        if (desk.job.backup())
            QVERIFY(desk.prompter.shown.last().contains(desk.job.backup()->memoryPath));
        else
            QVERIFY(desk.backupFiles().isEmpty());
    }

    // A restore writes the backup's own bytes, and only to its model and band.
    void restore_data() {
        QTest::addColumn<int>("radioBand");
        QTest::addColumn<bool>("success");
        QTest::newRow("same radio") << 2 << true;
        QTest::newRow("another band refused") << 0 << false;
    }
    void restore() {
        QFETCH(int, radioBand);
        QFETCH(bool, success);
        RadioOptions options = plainRadio();
        options.band = quint8(radioBand);
        VirtualRadio radio(options);
        Desk desk(radio);
        RadioBuf backup;
        backup.write(0, patternMemory());
        for (int a = 0x100; a < 0x200; ++a)
            backup[a] = 0x5A; // what the radio held before it was written
        backup.write(0xA50, QByteArrayView(radio.memory().mid(0xA50, 16)));
        backup[0xA50] = 'P'; // as every write leaves it
        backup[RadioAddr::BandIndex] = 2;
        const QByteArray before = radio.memory();

        QVERIFY(desk.job.restore(backup, desk.options(false, true)));
        QVERIFY(desk.waitEnd());

        QCOMPARE(desk.success(), success);
        if (success)
            ZRP_COMPARE_BUFFERS(radio.memory().left(0xA60), backup.read(0, 0xA60));
        else
            ZRP_COMPARE_BUFFERS(radio.memory(), before);
    }

    // A read twice gives the document only memory two reads agreed on.
    void aReadTwiceAdoptsTheAgreedMemory() {
        VirtualRadio radio(plainRadio());
        Desk desk(radio);
        desk.prompter.queue(Answer::Ok);
        QVERIFY(desk.job.read(desk.options(false, true)));
        QVERIFY(desk.waitEnd());
        QVERIFY(desk.success());
        QCOMPARE(radio.framesTaken(), 2 * ReadFrames);
        ZRP_COMPARE_BUFFERS(desk.job.memory().toByteArray(), radio.memory());
        QCOMPARE(desk.doc.CurFilePath, QStringLiteral("new.dat"));
        QCOMPARE(desk.prompter.shown.last(), QStringLiteral("Read Data Completed."));
    }

    // A vanished device ends the exchange at once with the system's reason.
    void aVanishedDeviceFailsAtOnce() {
        RadioOptions options = plainRadio();
        options.fault = {RadioFault::HangUp, 20, 400};
        VirtualRadio radio(options);
        Desk desk(radio);
        desk.prompter.queue(Answer::Ok);
        QVERIFY(desk.job.write(desk.options(false, false)));
        QVERIFY(desk.waitEnd());
        const QStringList retries = desk.prompter.shown.filter(RetryQuestion);
        QCOMPARE(retries.size(), 1);
        QVERIFY2(retries.first().contains(radio.slavePath()), qPrintable(retries.first()));
    }

    // A block the radio acknowledged but stored wrong is caught by the
    // read-back; writing again (the fault hits one block once) then verifies.
    void aBlockStoredWrongIsCaught_data() {
        QTest::addColumn<bool>("writeAgain");
        QTest::newRow("cancel") << false;
        QTest::newRow("write again") << true;
    }
    void aBlockStoredWrongIsCaught() {
        QFETCH(bool, writeAgain);
        RadioOptions options = plainRadio();
        options.fault = {RadioFault::StoreWrong, 40, 400};
        VirtualRadio radio(options);
        Desk desk(radio);
        const QByteArray before = radio.memory();
        desk.prompter.queue(Answer::Ok);
        desk.prompter.queue(writeAgain ? Answer::Ok : Answer::Cancel);

        QVERIFY(desk.job.write(desk.options(false, true)));
        QVERIFY(desk.waitEnd());

        const QString mismatch = desk.prompter.shown[1];
        QVERIFY2(mismatch.startsWith(QStringLiteral(
                     "Verify failed: 1 block(s) differ from what was written, the first at "
                     "address 270.")),
                 qPrintable(mismatch));
        QCOMPARE(desk.success(), writeAgain);
        QCOMPARE(desk.job.outcome(), writeAgain ? Outcome::Ok : Outcome::VerifyFailed);
        if (writeAgain) ZRP_COMPARE_BUFFERS(radio.memory(), writtenMemory(desk.doc, before));
    }

    // Read twice: a reply flipped once is read again and the true bytes win; a
    // block that never reads the same twice fails the read, naming its address.
    void aReadTwiceOutlastsAFlippedReply_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("success");
        QTest::newRow("flipped once") << int(RadioFault::FlipReadOnce) << true;
        QTest::newRow("flipped every time") << int(RadioFault::FlipRead) << false;
    }
    void aReadTwiceOutlastsAFlippedReply() {
        QFETCH(int, fault);
        QFETCH(bool, success);
        RadioOptions options = plainRadio();
        options.fault = {RadioFault(fault), 12, 400}; // the reply of block 0C0
        VirtualRadio radio(options);
        Desk desk(radio);
        const QByteArray imageBefore = packImage(desk.doc.Image);
        desk.prompter.queue(Answer::Ok);

        QVERIFY(desk.job.read(desk.options(false, true)));
        QVERIFY(desk.waitEnd());

        QCOMPARE(desk.success(), success);
        if (success) {
            ZRP_COMPARE_BUFFERS(desk.job.memory().toByteArray(), radio.memory());
            return;
        }
        QCOMPARE(desk.job.outcome(), Outcome::ReadUnstable);
        QVERIFY2(desk.prompter.shown.last().contains(QStringLiteral("at address 0C0")),
                 qPrintable(desk.prompter.shown.last()));
        ZRP_COMPARE_IMAGES(packImage(desk.doc.Image), imageBefore);
    }

    // Rare line noise both ways: every write with verify and every read twice
    // ends either verified (the radio, or the document, holding exactly the
    // right bytes) or in a reported failure; never a success over wrong bytes.
    void noiseEndsInAVerifiedSuccessOrAReportedFailure_data() {
        QTest::addColumn<bool>("write");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 3; ++seed) {
            QTest::addRow("write, seed %u", seed) << true << seed;
            QTest::addRow("read, seed %u", seed) << false << seed;
        }
    }
    void noiseEndsInAVerifiedSuccessOrAReportedFailure() {
        QFETCH(bool, write);
        QFETCH(quint32, seed);
        RadioOptions options = plainRadio();
        options.fault.kind = RadioFault::Noise;
        options.fault.noiseRate = 0.0005;
        options.fault.seed = seed;
        VirtualRadio radio(options);
        Desk desk(radio);
        const QByteArray before = radio.memory();
        desk.prompter.queue(Answer::Ok);

        QVERIFY(write ? desk.job.write(desk.options(false, true))
                      : desk.job.read(desk.options(false, true)));
        QVERIFY(desk.waitEnd());

        if (!desk.success()) {
            QVERIFY(desk.job.outcome() != Outcome::Ok);
            QVERIFY(!desk.prompter.shown.last().isEmpty());
            return;
        }
        QCOMPARE(desk.prompter.shown.last(),
                 write ? WriteDone : QStringLiteral("Read Data Completed."));
        if (write)
            ZRP_COMPARE_BUFFERS(radio.memory().left(0xA60),
                                writtenMemory(desk.doc, before).left(0xA60));
        else
            ZRP_COMPARE_BUFFERS(desk.job.memory().toByteArray(), radio.memory());
    }

    // Show the changes before writing: the review sees what the radio holds
    // (from the backup when there is one, else from a read of its own), and
    // only its go-ahead lets the write happen.
    void theReviewDecidesTheWrite_data() {
        QTest::addColumn<bool>("backup");
        QTest::addColumn<bool>("proceed");
        QTest::newRow("own read, go on") << false << true;
        QTest::newRow("own read, stop") << false << false;
        QTest::newRow("from the backup, go on") << true << true;
    }
    void theReviewDecidesTheWrite() {
        QFETCH(bool, backup);
        QFETCH(bool, proceed);
        VirtualRadio radio(plainRadio());
        Desk desk(radio);
        const QByteArray before = radio.memory();
        desk.prompter.queue(Answer::Ok);
        QByteArray reviewed;
        RadioJob::Options options = desk.options(backup, false);
        options.review = [&](const RadioBuf& memory, std::function<void(bool)> go) {
            reviewed = memory.toByteArray();
            go(proceed);
        };

        QVERIFY(desk.job.write(options));
        QVERIFY(desk.waitEnd());

        ZRP_COMPARE_BUFFERS(reviewed, before);
        QCOMPARE(desk.success(), proceed);
        QCOMPARE(desk.job.outcome(), proceed ? Outcome::Ok : Outcome::Declined);
        QCOMPARE(radio.memory() == before, !proceed);
        // One read before the write, whether for the backup or for the review.
        if (proceed) QCOMPARE(radio.framesTaken(), ReadFrames + 5 + 166 + 1);
    }
};

QTEST_GUILESS_MAIN(SafeTransferTest)
#include "tst_safe_transfer.moc"
