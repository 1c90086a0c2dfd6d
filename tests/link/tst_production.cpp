/*
 * Runs production jobs over fleets of virtual radios on virtual cables and checks the job's CSV
 * log, its backup files and each radio's memory afterwards. Floor holds the golden document, the
 * job setup and the cables: cable() starts a VirtualRadio for a Fleet and adds its slave path to
 * setup.ports, and start() builds a ProductionJob whose factory gives every port its own
 * SerialLink. Each radioEnded record is collected and, unless unplugAfterEach is cleared, the
 * radio on that port is swapped for the next of its fleet, so one cable serves several radios in
 * turn. In the rows checked, field 1 is the port, 2 the serial number, 4 the roster line and 5 the
 * result.
 */
#include "../core/link_fixtures.h"
#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/link/memory_map.h"
#include "core/production/production_job.h"
#include "serial/serial_link.h"
#include "sim/virtual_radio.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <map>

using namespace zrp;
using namespace zrp::test;

namespace {

using namespace std::chrono_literals;

// Frames a radio takes: the look for it (PROGRAM, identification, one info
// block, E), its backup (a whole read) and the first blocks of its write.
constexpr int LookFrames = 1 + 2 + 2 + 1;
// 1 + 2 + 2 + 128 + 1 = 134, the same count as a full read over the serial link.
constexpr int ReadFrames = 1 + 2 + 2 + 64 * 2 + 1;
// LookFrames is 6 and WriteHeadFrames 5 frames.
constexpr int WriteHeadFrames = 1 + 2 + 2;

// 20 ms unplug time keeps the fleet tests short; aRadioLeftOnTheCableIsNotProgrammedTwice sets a
// much longer one on purpose.
RadioOptions fleetRadio() {
    RadioOptions radio;
    radio.unplugTime = 20ms; // the dealer is quick
    return radio;
}

// What a write of `doc` leaves in a radio's 000..A4F.
QByteArray written(const Document& doc) {
    // Encodes the document as a write would and keeps only the bytes below
    // RadioAddr::Identification; radios that ended ok must hold exactly these.
    RadioBuf memory;
    EncodeImage(doc, memory);
    return memory.toByteArray().left(RadioAddr::Identification);
}

// One expected log row: the result text and whether the backup field names a file.
struct Row {
    QString result;
    bool backup;
};

// Radios on virtual cables, a golden document and a job over them. The dealer
// unplugs each radio as soon as its row is logged; the next of the fleet
// answers a moment later.
struct Floor {
    // The log and the backup folder live inside this temporary directory and go with it when the
    // Floor is destroyed.
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Document golden{prompter};
    std::vector<std::unique_ptr<VirtualRadio>> cables;
    // Lets the radioEnded handler find the radio behind the port a record names; the pointers are
    // owned by cables.
    std::map<QString, VirtualRadio*> byPort;
    ProductionJob::Setup setup;
    std::unique_ptr<ProductionJob> job;
    QList<JobRecord> records;
    bool unplugAfterEach = true;

    Floor() {
        fillFullDocument(golden);
        setup.logPath = dir.filePath(QStringLiteral("job.csv"));
        setup.folder = dir.filePath(QStringLiteral("backups"));
        // The job starts on its own rather than waiting for a user.
        setup.autoStart = true;
    }

    // Each radio sits behind a unique_ptr, so growing cables never moves a radio and the pointers
    // in byPort stay valid. A radio that fails to start ends the whole run through qFatal.
    VirtualRadio& cable(const Fleet& fleet) {
        cables.push_back(std::make_unique<VirtualRadio>(fleet));
        VirtualRadio& radio = *cables.back();
        if (!radio.start()) qFatal("%s", qPrintable(radio.errorString()));
        setup.ports << radio.slavePath();
        byPort[radio.slavePath()] = &radio;
        return radio;
    }

    // QVERIFY2 returns only from roster() on failure, so the calling test goes on; a bad roster
    // then shows as a later failure there.
    void roster(const QByteArray& csv) {
        QStringList errors;
        setup.roster = ParseRoster(QStringLiteral("roster.csv"), csv, errors);
        QVERIFY2(setup.roster, qPrintable(errors.join('\n')));
    }

    // The connection's context is the job, so the handler is dropped with it. Qt calls slots in
    // connection order, so this handler logs and unplugs before any handler a test connects
    // afterwards.
    bool start(QStringList& errors) {
        job = std::make_unique<ProductionJob>(golden, setup,
                                              [](const QString& port, CloneEvents& events) {
                                                  auto link = std::make_unique<SerialLink>();
                                                  link->setPort(port);
                                                  link->setEvents(&events);
                                                  return std::unique_ptr<CloneIo>(std::move(link));
                                              });
        QObject::connect(job.get(), &ProductionJob::radioEnded, job.get(),
                         [this](const JobRecord& record) {
                             records << record;
                             if (unplugAfterEach) byPort[record.port]->nextRadio();
                         });
        return job->start(errors);
    }

    // False when the job refuses to start, printing its errors; otherwise spinUntil's result for
    // the job reaching finished.
    bool run() {
        QStringList errors;
        if (!start(errors)) {
            qWarning("%s", qPrintable(errors.join('\n')));
            return false;
        }
        return spinUntil([this] { return job->finished(); });
    }

    // The log's rows without the header, each split into its fields.
    QList<QStringList> logRows() const {
        // Returns empty when the log is missing or its first record is not the header for
        // setup.kind, so row-count comparisons fail rather than misread a wrong file.
        QFile file(setup.logPath);
        if (!file.open(QIODevice::ReadOnly)) return {};
        QList<QStringList> records;
        QList<int> lines;
        int bad = 0;
        SplitCsv(QString::fromUtf8(file.readAll()), records, lines, bad);
        if (records.isEmpty() || records.takeFirst() != JobLogHeader(setup.kind)) return {};
        return records;
    }
};

} // namespace

// QTest data columns of these types need them declared as metatypes.
Q_DECLARE_METATYPE(QList<Row>)
Q_DECLARE_METATYPE(zrp::RadioOptions)

class TestProduction : public QObject {
    Q_OBJECT

private slots:
    // A fleet of three radios on one cable, the middle one set apart by a case.
    void eachRadioEndsAsOneRowOfTheLog_data() {
        // Only the middle radio of three varies; the first and last must end ok with a backup in
        // every case, so one bad radio never spoils its neighbours.
        QTest::addColumn<RadioOptions>("middle");
        QTest::addColumn<QList<Row>>("expected");
        const RadioOptions plain = fleetRadio();
        QTest::newRow("all good") << plain << QList<Row>{{"ok", true}, {"ok", true}, {"ok", true}};
        RadioOptions other = plain;
        other.modelTag = QByteArrayLiteral("Z999X");
        QTest::newRow("wrong model")
            << other << QList<Row>{{"ok", true}, {"wrong model", false}, {"ok", true}};
        RadioOptions silent = plain;
        // 6 + 134 + 5 + 40 = 185, i.e. 40 frames past the head of the write, after the look and
        // the backup read are done; hence a backup and "write failed".
        silent.fault = {RadioFault::SilentAfter, LookFrames + ReadFrames + WriteHeadFrames + 40};
        QTest::newRow("stops answering halfway")
            << silent << QList<Row>{{"ok", true}, {"write failed", true}, {"ok", true}};
        RadioOptions wrongBlock = plain;
        wrongBlock.fault = {RadioFault::StoreWrong, 17};
        QTest::newRow("a block stored wrong")
            << wrongBlock << QList<Row>{{"ok", true}, {"verify failed", true}, {"ok", true}};
        RadioOptions locked = plain;
        // The job does not know this password, so the radio is turned away before its backup:
        // "wrong password" with no backup file.
        locked.password = QByteArrayLiteral("9999");
        QTest::newRow("another password")
            << locked << QList<Row>{{"ok", true}, {"wrong password", false}, {"ok", true}};
    }
    // The middle options keep the numbered fleet's identity and serial number, so every row still
    // matches fleet.radios[i].
    void eachRadioEndsAsOneRowOfTheLog() {
        QFETCH(RadioOptions, middle);
        QFETCH(QList<Row>, expected);
        Floor floor;
        Fleet fleet = numberedFleet(fleetRadio(), 3);
        const RadioOptions numbered = fleet.radios[1];
        fleet.radios[1] = middle;
        fleet.radios[1].identity = numbered.identity;
        fleet.radios[1].serialNo = numbered.serialNo;
        VirtualRadio& radio = floor.cable(fleet);
        floor.setup.count = 3;
        QVERIFY(floor.run());

        const QList<QStringList> rows = floor.logRows();
        QCOMPARE(rows.size(), expected.size());
        QStringList backups;
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList& row = rows[i];
            QCOMPARE(row[1], radio.slavePath());
            QCOMPARE(row[2], QString::fromLatin1(*fleet.radios[i].serialNo));
            QCOMPARE(row[3], QString::fromLatin1(fleet.radios[i].identity->toHex().toUpper()));
            QCOMPARE(row[5], expected[i].result);
            QCOMPARE(!row[6].isEmpty(), expected[i].backup);
            // Every timestamp must parse as ISO date and carry UTC.
            QVERIFY(QDateTime::fromString(row[0], Qt::ISODate).timeSpec() == Qt::UTC);
            if (!expected[i].backup) continue;
            backups << QFileInfo(row[6]).fileName();
            // The backup holds the radio as it was: its own serial number, no password.
            QFile bin(row[6]);
            QVERIFY(bin.open(QIODevice::ReadOnly));
            const QByteArray before = bin.readAll();
            // The backup is the radio before programming: its own serial number and 0xFF in all
            // four password bytes.
            QCOMPARE(before.mid(RadioAddr::SerialNo, 16), *fleet.radios[i].serialNo);
            QCOMPARE(before.mid(RadioAddr::Password, 4), QByteArray(4, char(0xFF)));
        }
        // The backup folder holds exactly the .bin files the log names, no stray ones.
        QStringList files = QDir(floor.setup.folder).entryList({"*.bin"}, QDir::Files);
        backups.sort();
        QCOMPARE(files, backups);
        for (int i = 0; i < rows.size(); ++i) {
            // Ok radios must hold the golden image; refused ones must be as they started. Rows
            // with failed writes or verifies are not checked here.
            const QByteArray now = radio.memoryOf(i).left(RadioAddr::Identification);
            if (expected[i].result == JobResult::Ok)
                QVERIFY2(now == written(floor.golden), qPrintable(QString::number(i)));
            if (expected[i].result == "wrong model" || expected[i].result == "wrong password")
                QCOMPARE(now, initialRadioMemory(fleet.radios[i]).left(RadioAddr::Identification));
        }
        // good() must equal the number of "ok" rows, e.g. 3 for "all good" and 2 for every other
        // case.
        QCOMPARE(floor.job->good(),
                 int(std::count_if(expected.begin(), expected.end(),
                                   [](const Row& r) { return r.result == "ok"; })));
    }

    // One roster row per radio: each radio carries its own message line and is
    // let in by its own password; the log names the rows.
    void aRosterGivesEachRadioItsRow() {
        // Only the middle radio has password "ab", and its roster row supplies it; the quoted
        // field keeps its comma inside the message text.
        Floor floor;
        Fleet fleet = numberedFleet(fleetRadio(), 3);
        fleet.radios[1].password = QByteArrayLiteral("ab");
        VirtualRadio& radio = floor.cable(fleet);
        floor.roster("EmbMsgLine1,Password,OwnId\n"
                     "UNIT ONE,,1001\n"
                     "\"UNIT, TWO\",ab,1002\n"
                     "UNIT THREE,,1003\n");
        QVERIFY(floor.run());
        const QList<QStringList> rows = floor.logRows();
        QCOMPARE(rows.size(), 3);
        const QStringList lines{"2", "3", "4"};
        const QByteArrayList texts{"UNIT ONE", "UNIT, TWO", "UNIT THREE"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rows[i][4], lines[i]);
            QCOMPARE(rows[i][5], QStringLiteral("ok"));
            const QByteArray message = radio.memoryOf(i).mid(RadioAddr::MessageLine1, 32);
            // Each message line takes 32 bytes, padded with 0xFF: "UNIT ONE" is 8 bytes followed
            // by 24 bytes of 0xFF.
            QCOMPARE(message, texts[i] + QByteArray(32 - texts[i].size(), char(0xFF)));
        }
        // The password is an answer, never data: no log field and no radio byte carry it.
        for (const QStringList& row : rows)
            QVERIFY(!row.contains(QStringLiteral("ab")));
        // Only radio 0 is checked here, and it must keep all four password bytes at 0xFF.
        QCOMPARE(radio.memoryOf(0).mid(RadioAddr::Password, 4), QByteArray(4, char(0xFF)));
    }

    // Each expected error is a substring of the joined error list, not the whole text.
    void aBadRosterStopsTheJobBeforeItStarts_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown column") << QByteArray("EmbMsgLine1,Colour\nA,red\n")
                                        << "roster.csv line 1: unknown column \"Colour\"";
        // 33 characters, one more than the 32 bytes a message line takes in the roster test above.
        QTest::newRow("line too long") << QByteArray("EmbMsgLine2\n" + QByteArray(33, 'X') + "\n")
                                       << "roster.csv line 2: EmbMsgLine2";
        QTest::newRow("not ASCII")
            << QByteArray("EmbMsgLine1\n\xe4\xbd\xa0\n") << "holds a character the editors refuse";
        QTest::newRow("fleet out of range")
            << QByteArray("OwnFleet\n100\n350\n") << "roster.csv line 3: OwnFleet \"350\"";
        QTest::newRow("password too long")
            << QByteArray("Password\nabcde\n") << "is longer than 4 characters";
        QTest::newRow("serial twice") << QByteArray("SerialNo\nA1\nA1\n")
                                      << "roster.csv line 3: SerialNo \"A1\" is also on line 2";
        QTest::newRow("short row") << QByteArray("SerialNo,OwnId\nA1\n")
                                   << "roster.csv line 2: 1 fields, but the header names 2";
        QTest::newRow("no rows") << QByteArray("SerialNo\n") << "no radio rows";
    }
    // ParseRoster must give no roster and report the expected error.
    void aBadRosterStopsTheJobBeforeItStarts() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        QStringList errors;
        QVERIFY(!ParseRoster(QStringLiteral("roster.csv"), csv, errors));
        QVERIFY2(errors.join('\n').contains(error), qPrintable(errors.join('\n')));
    }

    // Quit after the first radio: the running radio ends, no other starts.
    void stoppedHalfwayTheJobEndsAfterTheRunningRadio() {
        // The stop handler is connected after Floor::start's own, so the first radio is logged and
        // unplugged before stop() runs. One row follows, and radio 2 of the fleet keeps its
        // starting memory untouched.
        Floor floor;
        VirtualRadio& radio = floor.cable(numberedFleet(fleetRadio(), 3));
        QStringList errors;
        QVERIFY(floor.start(errors));
        QObject::connect(floor.job.get(), &ProductionJob::radioEnded, floor.job.get(),
                         [&floor] { floor.job->stop(); });
        QVERIFY(spinUntil([&floor] { return floor.job->finished(); }));
        QCOMPARE(floor.logRows().size(), 1);
        QCOMPARE(floor.logRows().first()[5], QStringLiteral("ok"));
        QCOMPARE(radio.memoryOf(2), initialRadioMemory(numberedFleet(fleetRadio(), 3).radios[2]));
    }

    // A finished radio left on the cable is asked again and again but never
    // written twice; the same serial number is done again only after the line
    // went quiet (it was unplugged and plugged back).
    void aRadioLeftOnTheCableIsNotProgrammedTwice() {
        // Both radios share one serial number and the first stays plugged, so the job keeps
        // looking at it. Waiting for three more looks, 18 frames, with still one record shows it
        // was not written twice; only after nextRadio does the second radio get a row and the
        // golden image.
        Floor floor;
        floor.unplugAfterEach = false;
        RadioOptions same = fleetRadio();
        same.serialNo = QByteArrayLiteral("2026121300000077");
        same.unplugTime = 3500ms; // longer than one unanswered look
        VirtualRadio& radio = floor.cable(Fleet({same, same}));
        floor.setup.count = 2;
        QStringList errors;
        QVERIFY(floor.start(errors));
        QVERIFY(spinUntil([&floor] { return floor.records.size() == 1; }));
        const int framesAfterJob = radio.framesTaken();
        QVERIFY(spinUntil([&] { return radio.framesTaken() >= framesAfterJob + 3 * LookFrames; }));
        QCOMPARE(floor.records.size(), 1);
        QCOMPARE(radio.currentRadio(), 0);
        radio.nextRadio();
        QVERIFY(spinUntil([&floor] { return floor.job->finished(); }));
        QCOMPARE(floor.records.size(), 2);
        QCOMPARE(floor.records[1].result, JobResult::Ok);
        QCOMPARE(radio.memoryOf(1).left(RadioAddr::Identification), written(floor.golden));
    }

    // Two cables share the roster: every row is done once, on either cable.
    void twoCablesShareOneRosterAndOneLog() {
        Floor floor;
        RadioOptions first = fleetRadio();
        RadioOptions second = fleetRadio();
        second.serialNo = QByteArrayLiteral("2026121300000101");
        second.identity = QByteArray::fromHex("0A0B0C0D0E0F10");
        floor.cable(numberedFleet(first, 2));
        floor.cable(numberedFleet(second, 2));
        floor.roster("EmbMsgLine1\nR1\nR2\nR3\nR4\n");
        QVERIFY(floor.run());
        const QList<QStringList> rows = floor.logRows();
        QCOMPARE(rows.size(), 4);
        QStringList lines, ports;
        for (const QStringList& row : rows) {
            QCOMPARE(row[5], QStringLiteral("ok"));
            lines << row[4];
            if (!ports.contains(row[1])) ports << row[1];
        }
        lines.sort();
        QCOMPARE(lines, (QStringList{"2", "3", "4", "5"}));
        QCOMPARE(ports.size(), 2);
    }

    // --resume: rows the log shows ok are skipped; the log goes on below its header.
    void aResumedJobSkipsTheRowsAlreadyDone() {
        Floor floor;
        floor.roster("EmbMsgLine1\nR1\nR2\nR3\n");
        floor.cable(numberedFleet(fleetRadio(), 1));
        floor.setup.count = 1;
        QVERIFY(floor.run());

        Floor again;
        again.setup.logPath = floor.setup.logPath;
        again.setup.folder = floor.setup.folder;
        again.setup.roster = floor.setup.roster;
        again.setup.resume = true;
        RadioOptions later = fleetRadio();
        later.serialNo = QByteArrayLiteral("2026121300000201");
        VirtualRadio& radio = again.cable(numberedFleet(later, 2));
        QVERIFY(again.run());
        const QList<QStringList> rows = again.logRows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1][4], QStringLiteral("3"));
        QCOMPARE(rows[2][4], QStringLiteral("4"));
        QCOMPARE(radio.memoryOf(0).mid(RadioAddr::MessageLine1, 2), QByteArray("R2"));
    }

    // The audit reads each radio, keeps it in the archive and names what
    // differs from the golden document with the radio's own roster row.
    void anAuditComparesEachRadioWithItsRow() {
        // Each radio's memory is the golden document with its own roster row applied, so radio 0
        // matches. Radio 1's message line is altered by one byte, so it must be "different" with a
        // count of 1 and the change named in field 7; field 8 names an archive file holding the
        // radio's serial number.
        Floor floor;
        floor.setup.kind = JobKind::Audit;
        floor.roster(
            "SerialNo,EmbMsgLine1\n2026121300000001,UNIT ONE\n2026121300000002,UNIT TWO\n");
        Fleet fleet = numberedFleet(fleetRadio(), 2);
        for (int i = 0; i < 2; ++i) {
            Document expected(floor.prompter);
            fillFullDocument(expected);
            ApplyRosterRow(expected, floor.setup.roster->rows[i]);
            RadioBuf memory;
            EncodeImage(expected, memory);
            fleet.radios[i].memory = memory.toByteArray();
        }
        fleet.radios[1].memory.replace(RadioAddr::MessageLine1, 8, "UNIT TW0");
        floor.cable(fleet);
        floor.setup.count = 2;
        QVERIFY(floor.run());
        const QList<QStringList> rows = floor.logRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][5], QStringLiteral("same"));
        QCOMPARE(rows[0][6], QStringLiteral("0"));
        QCOMPARE(rows[1][5], QStringLiteral("different"));
        QCOMPARE(rows[1][6], QStringLiteral("1"));
        QCOMPARE(rows[1][7],
                 QStringLiteral("Embedded Message: Line 1 \"UNIT TWO\" -> \"UNIT TW0\""));
        for (const QStringList& row : rows) {
            QVERIFY(QFile::exists(row[8]));
            QVERIFY(QFileInfo(row[8]).fileName().contains(row[2]));
        }
        QCOMPARE(floor.cables.front()->memoryOf(1).mid(RadioAddr::MessageLine1, 8),
                 QByteArray("UNIT TW0")); // never written
    }
};

// No GUI, but an event loop, which spinUntil and the serial links need.
QTEST_GUILESS_MAIN(TestProduction)
#include "tst_production.moc"
