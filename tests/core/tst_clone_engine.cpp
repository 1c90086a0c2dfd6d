/*
 * Drives a CloneEngine through whole read, write and radio-information exchanges with no hardware.
 * A FakeLine records each frame the engine sends, with its reply threshold and timer. A RadioSide
 * answers each frame from a byte image of the radio's memory. The Rig joins them: run() feeds
 * replies back through received() one frame at a time, and expire() plays the clock by calling
 * timerExpired() only for a timer the line reports running. Scripted prompter answers decide each
 * question the engine asks, and the frame lists from readFrames, writeFrames and infoFrames are
 * compared with what the engine actually sent.
 */
#include "core/app/prompter.h"
#include "core/image/bands.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/link/clone_engine.h"
#include "core/link/memory_map.h"
#include "link_fixtures.h"
#include "test_support.h"

#include <QtTest>
#include <functional>
#include <optional>

using namespace zrp;
using namespace zrp::test;

namespace {

using Op = CloneEngine::Operation;

// Frames and texts the tests compare against; Ack is also the one-byte answer RadioSide gives to
// PROGRAM, W frames, acknowledgements and E.
const QByteArray Program = QByteArrayLiteral("PROGRAM");
const QByteArray Identify = QByteArray(1, '\x02');
const QByteArray Ack = QByteArray(1, '\x06');
const QByteArray End = QByteArrayLiteral("E");
const QString RetryQuestion = QStringLiteral("Check Connection. Retry or Cancel?");

// Builds a four-byte request: command, address high byte, address low byte, length; e.g.
// header('R', 0xAB0, 0x40) gives 'R', 0x0A, 0xB0, 0x40. Only the low byte of the length survives
// the char conversion.
QByteArray header(char command, int address, int length) {
    QByteArray frame(1, command);
    return frame.append(char(address >> 8)).append(char(address & 0xFF)).append(char(length));
}

// The radio's memory as the radio answers from it: identification at A50,
// model tag "Z614T", band 2 (400 - 480 MHz) and a pattern everywhere else so
// that any byte written or not written shows.
QByteArray radioMemory() {
    // Each byte gets (i * 7 + 3) & 0xFF, so byte 0 is 3, byte 1 is 10 and byte 0x25 is 262 & 0xFF
    // = 6; neighbouring bytes always differ, so a shifted or missing write shows in a buffer
    // comparison.
    QByteArray memory(RadioBuf::Size, '\0');
    for (int i = 0; i < memory.size(); ++i)
        memory[i] = char((i * 7 + 3) & 0xFF);
    // These 14 bytes are exactly what the identification frame returns; the tag sits at A51 and
    // the band byte at A56, the same places theModelCheck overwrites.
    memory.replace(0xA50, 14, QByteArray("PZ614T\x02") + QByteArray::fromHex("A1A2A3A4A5A6A7"));
    // All-0xFF password bytes make the default radio one the "no password" row of thePassword, so
    // other tests meet no password dialog.
    memory.replace(RadioAddr::Password, 4, QByteArray(4, '\xFF'));
    return memory;
}

// The radio side of the protocol, answering one frame at a time from its memory.
struct RadioSide {
    QByteArray memory = radioMemory();

    QByteArray reply(const QByteArray& frame) {
        if (frame == Identify) return memory.mid(0xA50, 14);
        if (frame[0] == 'R') {
            // Big-endian address from bytes 1 and 2; the uint8_t casts keep a byte such as 0xB0
            // from sign-extending, so header('R', 0xAB0, ...) decodes to 0xAB0.
            const int address = uint8_t(frame[1]) << 8 | uint8_t(frame[2]);
            return 'W' + frame.mid(1, 3) + memory.mid(address, uint8_t(frame[3]));
        }
        if (frame[0] == 'W') {
            const int address = uint8_t(frame[1]) << 8 | uint8_t(frame[2]);
            memory.replace(address, uint8_t(frame[3]), frame.mid(4));
        }
        return Ack; // PROGRAM, W, 06 and E
    }
};

// A document and an engine on a fake line, with a radio that answers every frame
// unless `tamper` changes or drops (empty) the reply to a frame.
struct Rig {
    ScriptedPrompter prompter;
    Document doc{prompter};
    FakeLine line;
    SettingFlags flags{};
    CloneEngine engine{doc, line, flags};
    RadioSide radio;
    // Gets the 1-based number of the frame being answered, the original frame and the reply, and
    // returns the reply to deliver; an empty result means no answer.
    std::function<QByteArray(int frameNo, const QByteArray& frame, const QByteArray& reply)> tamper;
    // How many of line.sent have been answered; it is the index of the next frame run() answers.
    qsizetype answered = 0;

    QList<int> progress;
    QList<std::pair<Op, bool>> outcomes;
    int passwordDialogs = 0;
    std::optional<QString> dialogEntry; // what the password dialog's OK enters; none: Cancel

    // Any frame sent while the port is closed fails the test at once; the three connections record
    // progress values, finished outcomes and password-dialog requests as they are emitted.
    Rig() {
        line.sentWhileClosed = [] {
            QTest::qFail("a frame was sent on a closed port", __FILE__, __LINE__);
        };
        QObject::connect(&engine, &CloneEngine::progressChanged,
                         [this](int percent) { progress.append(percent); });
        QObject::connect(&engine, &CloneEngine::finished, [this](Op op, bool success) {
            outcomes.append({op, success});
        });
        // Answers the dialog synchronously: an entry in dialogEntry is handed to the engine first,
        // otherwise passwordAnswered() alone stands for Cancel.
        QObject::connect(&engine, &CloneEngine::passwordNeeded, [this] {
            ++passwordDialogs;
            if (dialogEntry) engine.setEnteredPassword(*dialogEntry);
            engine.passwordAnswered();
        });
    }

    bool start(Op op) { return startOperation(engine, op); }

    // Answers the frames sent so far, and those the answers bring, until the
    // engine is idle or a reply stays short of the threshold.
    void run() {
        // Each reply can make the engine send more frames, which lengthens line.sent, so the loop
        // keeps going until everything sent has been answered or the engine is idle.
        while (engine.busy() && answered < line.sent.size()) {
            const QByteArray frame = line.sent[answered++].bytes;
            QByteArray reply = radio.reply(frame);
            // answered has already been incremented, so tamper sees the 1-based number that
            // frameNo returns.
            if (tamper) reply = tamper(int(answered), frame, reply);
            // A short or dropped reply is not delivered at all; the engine then waits for one of
            // its timers, which the test fires with expire().
            if (reply.size() < line.threshold) return; // the timer decides
            // Only the threshold's count is handed over, as a line would; extra bytes such as
            // those added in aReplyLongerThanTheThresholdIsCut never reach received() here.
            engine.received(reply.left(line.threshold));
        }
    }

    // The clock: a timer runs out (it must be running).
    bool expire(LinkTimerId timer) {
        if (!line.running.contains(timer)) return false;
        engine.timerExpired(timer);
        return true;
    }

    // The reply to frame frameNo becomes empty, which run() treats as short, so that frame stays
    // unanswered until a timer runs out.
    void dropReplyTo(int frameNo) {
        tamper = [frameNo](int n, const QByteArray&, const QByteArray& reply) {
            return n == frameNo ? QByteArray() : reply;
        };
    }

    // Packed image of the document, used in before/after comparisons to show that an operation
    // left the document untouched.
    QByteArray image() const { return packImage(doc.Image); }
};

// Handshake (PROGRAM, identification, Ack), the 0x40-byte password block at AB0 with its Ack, then
// 0x1000 / 0x40 = 64 block reads each followed by Ack, then E: 5 + 128 + 1 = 134 frames.
QList<QByteArray> readFrames() {
    QList<QByteArray> frames{Program, Identify, Ack, header('R', 0xAB0, 0x40), Ack};
    for (int a = 0; a < 0x1000; a += 0x40)
        frames << header('R', a, 0x40) << Ack;
    return frames << End;
}

// Like a read up to the password block, which is read as 0x10 bytes here, then 0xA60 / 0x10 = 166
// W frames carrying 16 bytes each from buf with no Ack frames between them, then E: 172 frames.
QList<QByteArray> writeFrames(const RadioBuf& buf) {
    QList<QByteArray> frames{Program, Identify, Ack, header('R', 0xAB0, 0x10), Ack};
    for (int a = 0; a < 0xA60; a += 0x10)
        frames << header('W', a, 0x10) + buf.read(a, 0x10);
    return frames << End;
}

// No password block: after the handshake, 16 reads of 0x10 bytes from A80 to B70, each followed by
// Ack, then E: 3 + 32 + 1 = 36 frames.
QList<QByteArray> infoFrames() {
    QList<QByteArray> frames{Program, Identify, Ack};
    for (int a = 0xA80; a < 0xB80; a += 0x10)
        frames << header('R', a, 0x10) << Ack;
    return frames << End;
}

// The frame number (1-based) of the first frame that starts with `prefix`.
int frameNo(const QList<QByteArray>& frames, const QByteArray& prefix) {
    for (int i = 0; i < frames.size(); ++i)
        if (frames[i].startsWith(prefix)) return i + 1;
    return -1;
}

} // namespace

class CloneEngineTest : public QObject {
    Q_OBJECT

private slots:
    // Full read: the radio holds an encoded document, and the test checks the frames, thresholds
    // and timers, the messages, the decoded document, the flags, the signals and the progress
    // values.
    void aReadExchangesEveryFrameAndReplacesTheImage() {
        Rig rig;
        Document source(rig.prompter);
        fillFullDocument(source);
        RadioBuf encoded;
        EncodeImage(source, encoded);
        // Only the part below A50 comes from the encoded document; the identification and
        // everything above it keep the radio's own bytes.
        rig.radio.memory.replace(0, 0xA50, encoded.read(0, 0xA50));
        rig.radio.memory[RadioAddr::Info] = 0x05; // option bits 0 and 2
        // A named file lets the test show that the read replaces the document's path with
        // "new.dat" and marks it untitled.
        rig.doc.CurFilePath = QStringLiteral("/data/old.dat");
        rig.doc.Untitled = false;
        int editorsClosed = 0, imageRead = 0;
        connect(&rig.engine, &CloneEngine::closeEditorsRequested, [&] { ++editorsClosed; });
        connect(&rig.engine, &CloneEngine::imageRead, [&] { ++imageRead; });
        const DocumentState before = rig.doc.state();
        QStringList steps;
        // The read must arrive as one edit named "Read from radio", and that edit must carry the
        // state from before the read.
        connect(&rig.doc, &Document::edited, [&](const DocumentState& was, const QString& name) {
            QVERIFY(was == before);
            steps.append(name);
        });

        rig.prompter.queue(Answer::Ok);
        QVERIFY(rig.engine.ReadFromRadio());
        rig.run();
        QCOMPARE(steps, QStringList{QStringLiteral("Read from radio")});

        QCOMPARE(rig.line.frames(), readFrames());
        for (const Sent& s : std::as_const(rig.line.sent)) {
            // Expected threshold per frame: 14 for the identification, 0x40 + 4 for block reads,
            // and 1 for PROGRAM, acknowledgements and E.
            const int reply = s.bytes == Identify ? 14 : s.bytes[0] == 'R' ? 0x40 + 4 : 1;
            QCOMPARE(s.threshold, reply);
            // Only PROGRAM frames run on LinkTimer; every other frame waits on WaitTimer.
            QVERIFY(s.timer ==
                    (s.bytes == Program ? LinkTimerId::LinkTimer : LinkTimerId::WaitTimer));
        }
        QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{Op::ReadImage, true}}));
        QCOMPARE(rig.prompter.shown,
                 (QStringList{QStringLiteral("Read data from radio.\r\nDo you wish continue?"),
                              QStringLiteral("Read Data Completed.")}));
        QCOMPARE(rig.prompter.icons.first(), Icon::Question);
        // Besides the decoded document, the engine keeps the raw bytes, which must equal the
        // radio's memory byte for byte.
        ZRP_COMPARE_BUFFERS(rig.engine.radioBuf().toByteArray(), rig.radio.memory);
        RadioBuf again;
        EncodeImage(rig.doc, again);
        ZRP_COMPARE_BUFFERS(again.read(0, 0xA50), encoded.read(0, 0xA50));
        QCOMPARE(rig.doc.CurFilePath, QStringLiteral("new.dat"));
        QVERIFY(rig.doc.Untitled);
        // 0x05 has bits 0 and 2 set, matching the first and third flag being 1.
        QCOMPARE(rig.flags, (SettingFlags{1, 0, 1}));
        QCOMPARE(editorsClosed, 1); // once, before the question
        QCOMPARE(imageRead, 1);
        QVERIFY(!rig.line.opened);
        QVERIFY(rig.line.running.isEmpty());
        QVERIFY(!rig.engine.busy());
        // 0 at the start, then every whole percent reached, at most 98.
        QCOMPARE(rig.progress.first(), 0);
        // Progress values never decrease, and a read ends at 98.
        QCOMPARE(rig.progress.last(), 98);
        QVERIFY(std::is_sorted(rig.progress.begin(), rig.progress.end()));
    }

    // Full write: the band differs, so the overwrite question is answered OK. The test checks that
    // the bytes sent up to A5F carry the radio's identity with the document's band, and that
    // memory from A60 up is untouched.
    void aWriteSendsTheImageUpToA5FWithTheRadiosIdentity() {
        Rig rig;
        fillFullDocument(rig.doc);
        rig.radio.memory[RadioAddr::BandIndex] = 0; // the radio is a 136 MHz one
        const QByteArray before = rig.radio.memory;
        const QByteArray imageBefore = rig.image();
        rig.prompter.queue(Answer::Ok); // write
        rig.prompter.queue(Answer::Ok); // band differs: overwrite
        int commits = 0;
        connect(&rig.engine, &CloneEngine::commitEditorsRequested, [&] { ++commits; });

        QVERIFY(rig.engine.WriteToRadio());
        rig.run();

        RadioBuf expected;
        EncodeImage(rig.doc, expected);
        // Expected write buffer: the 14 identification bytes are the radio's own, except the band
        // byte, which stays the document's.
        for (int i = 0; i < 14; ++i)
            if (0xA50 + i != RadioAddr::BandIndex) expected[0xA50 + i] = uint8_t(before[0xA50 + i]);
        QCOMPARE(rig.line.frames(), writeFrames(expected));
        QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{Op::WriteImage, true}}));
        QCOMPARE(rig.prompter.shown,
                 (QStringList{QStringLiteral("Write data to radio.\r\nDo you wish continue?"),
                              QStringLiteral("Frequency band is different,Overwrite?"),
                              QStringLiteral("Write Data Completed.")}));
        QCOMPARE(rig.prompter.icons[1], Icon::Exclamation);
        ZRP_COMPARE_BUFFERS(rig.radio.memory.left(0xA60), expected.read(0, 0xA60));
        QCOMPARE(uint8_t(rig.radio.memory[RadioAddr::BandIndex]),
                 uint8_t(BandCode(rig.doc.BandText)));
        // Nothing at or above A60 is written.
        ZRP_COMPARE_BUFFERS(rig.radio.memory.mid(0xA60), before.mid(0xA60));
        // Writing leaves the document's image as it was.
        ZRP_COMPARE_IMAGES(rig.image(), imageBefore);
        QCOMPARE(commits, 1);
        QCOMPARE(rig.progress.first(), 0);
        QCOMPARE(rig.progress.last(), 99);
        QVERIFY(!rig.line.opened);
    }

    // Information read: another model tag and a set password must neither stop it nor raise any
    // message. The fields at A80 are decoded into doc.radioInfo and leave the image unchanged.
    void radioInformationIsReadWithoutPasswordOrModelCheck() {
        Rig rig;
        rig.radio.memory.replace(0xA51, 5, "XXXXX"); // another model: not examined
        rig.radio.memory.replace(RadioAddr::Password, 4, "1234");
        // Fills the whole information area with 0xFF first, so only the fields set below carry
        // values.
        rig.radio.memory.replace(0xA80, 0x100, QByteArray(0x100, '\xFF'));
        rig.radio.memory.replace(0xA81, 5, "ZE614");
        rig.radio.memory[0xA86] = 1;
        rig.radio.memory.replace(0xA90, 8, "SN000042");
        rig.radio.memory[0xA80] = 0x02;
        const QByteArray imageBefore = rig.image();
        int shown = 0;
        // radioInfoRead must be emitted before finished, which is why outcomes is still empty
        // here.
        connect(&rig.engine, &CloneEngine::radioInfoRead, [&] {
            ++shown;
            QVERIFY(rig.outcomes.isEmpty()); // shown before the operation ends
        });

        QVERIFY(rig.engine.ReadRMGDataFromRadio());
        rig.run();

        QCOMPARE(rig.line.frames(), infoFrames());
        QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{Op::ReadInfo, true}}));
        QCOMPARE(shown, 1);
        QCOMPARE(rig.prompter.shown, QStringList());
        QCOMPARE(rig.doc.radioInfo.Model, QStringLiteral("ZE614"));
        QCOMPARE(rig.doc.radioInfo.Band, 1);
        QCOMPARE(rig.doc.radioInfo.SerialNo.trimmed(), QStringLiteral("SN000042"));
        QCOMPARE(rig.flags, (SettingFlags{0, 1, 0}));
        // An information read emits no progress.
        QVERIFY(rig.progress.isEmpty());
        ZRP_COMPARE_IMAGES(rig.image(), imageBefore);
    }

    void commandsThatDoNotStart_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("openSucceeds");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("opens");
        const QString port = QStringLiteral("Cannot Open Communication Port.");
        QTest::newRow("read, port fails")
            << int(Op::ReadImage) << false << 1 << QStringList{port} << 1;
        QTest::newRow("read, Cancel")
            << int(Op::ReadImage) << true << 1
            << QStringList{QStringLiteral("Read data from radio.\r\nDo you wish continue?")} << 1;
        // With no channel the write is refused before the port is opened: no open, one message.
        QTest::newRow("write, no channels")
            << int(Op::WriteImage) << true << 0
            << QStringList{QStringLiteral(
                   "Only when it at least has data of one channel,  can it be writed.")}
            << 0;
        QTest::newRow("write, port fails")
            << int(Op::WriteImage) << false << 1 << QStringList{port} << 1;
        QTest::newRow("write, Cancel")
            << int(Op::WriteImage) << true << 1
            << QStringList{QStringLiteral("Write data to radio.\r\nDo you wish continue?")} << 1;
        QTest::newRow("information, port fails")
            << int(Op::ReadInfo) << false << 1 << QStringList{port} << 1;
    }
    void commandsThatDoNotStart() {
        QFETCH(int, op);
        QFETCH(bool, openSucceeds);
        QFETCH(int, channels);
        QFETCH(QStringList, shown);
        QFETCH(int, opens);
        Rig rig;
        for (int n = 1; n <= channels; ++n)
            appendChannel(rig.doc.Image, radioChannel(n));
        rig.line.openSucceeds = openSucceeds;
        const QByteArray imageBefore = rig.image();

        // start returns false for each row: the port failed, the question was cancelled or the
        // document had nothing to write.
        QVERIFY(!rig.start(Op(op)));

        QCOMPARE(rig.prompter.shown, shown);
        // A port failure is shown with the critical icon; the Cancel rows queue no answer for the
        // question.
        if (!openSucceeds) QCOMPARE(rig.prompter.icons.first(), Icon::Critical);
        QCOMPARE(rig.line.opens, opens);
        QVERIFY(!rig.line.opened); // Cancel closes the port the question had open
        QVERIFY(rig.line.sent.isEmpty());
        QVERIFY(!rig.engine.busy());
        ZRP_COMPARE_IMAGES(rig.image(), imageBefore);
        // The engine is free for the next command.
        rig.line.openSucceeds = true;
        // A later command starts, so the refused one left the engine idle.
        QVERIFY(rig.engine.ReadRMGDataFromRadio());
    }

    // "PROGRAM" goes out again on the first 29 expiries of LinkTimer; the 30th gives up.
    void anUnansweredHandshakeGivesUpOnThe30thTick_data() {
        QTest::addColumn<int>("op");
        QTest::newRow("read") << int(Op::ReadImage);
        QTest::newRow("write") << int(Op::WriteImage);
        QTest::newRow("information") << int(Op::ReadInfo);
    }
    // Each expiry of LinkTimer sends PROGRAM again without asking anything. The 30th expiry sends
    // nothing and asks the retry question, which ends the operation without success.
    void anUnansweredHandshakeGivesUpOnThe30thTick() {
        QFETCH(int, op);
        Rig rig;
        appendChannel(rig.doc.Image, radioChannel(1));
        // Only read and write ask a start question; the information read starts directly.
        if (Op(op) != Op::ReadInfo) rig.prompter.queue(Answer::Ok);
        QVERIFY(rig.start(Op(op)));
        const qsizetype questions = rig.prompter.shown.size();
        for (int tick = 1; tick <= 29; ++tick) {
            QVERIFY(rig.expire(LinkTimerId::LinkTimer));
            // One PROGRAM frame from start, plus one more for each of the tick expiries so far.
            QCOMPARE(rig.line.sent.size(), tick + 1);
            QCOMPARE(rig.line.sent.last().bytes, Program);
            QVERIFY(rig.line.sent.last().timer == LinkTimerId::LinkTimer);
        }
        QCOMPARE(rig.prompter.shown.size(), questions);
        QVERIFY(rig.expire(LinkTimerId::LinkTimer)); // the 30th: Cancel when asked
        // The 30th expiry sends no frame, so the count stays at 30.
        QCOMPARE(rig.line.sent.size(), 30);
        QCOMPARE(rig.prompter.shown.mid(questions), QStringList{RetryQuestion});
        // The information read asks the retry question with no icon, read and write with the
        // question icon.
        QCOMPARE(rig.prompter.icons.last(), Op(op) == Op::ReadInfo ? Icon::None : Icon::Question);
        QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{Op(op), false}}));
        QVERIFY(!rig.line.opened);
        QVERIFY(rig.line.running.isEmpty());
    }

    // WaitTimer running out in each step of an operation.
    void aMissingReplyEndsInTheRetryQuestion_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("unanswered"); // the frame left without a reply
        QTest::addColumn<int>("step");
        QTest::newRow("read, identification") << int(Op::ReadImage) << Identify << 2;
        QTest::newRow("read, ack after identification") << int(Op::ReadImage) << Ack << 31;
        QTest::newRow("read, password") << int(Op::ReadImage) << header('R', 0xAB0, 0x40) << 32;
        QTest::newRow("read, block 000") << int(Op::ReadImage) << header('R', 0, 0x40) << 4;
        QTest::newRow("write, identification") << int(Op::WriteImage) << Identify << 2;
        QTest::newRow("write, password") << int(Op::WriteImage) << header('R', 0xAB0, 0x10) << 32;
        QTest::newRow("write, block 010") << int(Op::WriteImage) << header('W', 0x10, 0x10) << 4;
        QTest::newRow("information, identification") << int(Op::ReadInfo) << Identify << 2;
        QTest::newRow("information, block A90")
            << int(Op::ReadInfo) << header('R', 0xA90, 0x10) << 4;
    }
    void aMissingReplyEndsInTheRetryQuestion() {
        QFETCH(int, op);
        QFETCH(QByteArray, unanswered);
        QFETCH(int, step);
        Rig rig;
        fillFullDocument(rig.doc);
        const QByteArray imageBefore = rig.image();
        RadioBuf encoded;
        EncodeImage(rig.doc, encoded);
        const QList<QByteArray> all = Op(op) == Op::ReadImage    ? readFrames()
                                      : Op(op) == Op::WriteImage ? writeFrames(encoded)
                                                                 : infoFrames();
        // frameNo finds the first frame with that prefix, e.g. 2 for the identification and 6 for
        // the block read at 000 in readFrames.
        rig.dropReplyTo(frameNo(all, unanswered));
        if (Op(op) != Op::ReadInfo) rig.prompter.queue(Answer::Ok);
        QVERIFY(rig.start(Op(op)));
        rig.run();
        // startsWith because a W frame carries its data after the four-byte header.
        QVERIFY(rig.line.frames().last().startsWith(unanswered));
        const auto& status = rig.engine.status();
        // A write reports its progress in WriteState; read and information use LinkState.
        QCOMPARE(int(Op(op) == Op::WriteImage ? status.WriteState : status.LinkState), step);

        QVERIFY(!rig.expire(LinkTimerId::LinkTimer)); // stopped by the last reply
        QVERIFY(rig.expire(LinkTimerId::WaitTimer));  // Cancel, or OK only for information

        QCOMPARE(rig.prompter.shown.last(), RetryQuestion);
        QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{Op(op), false}}));
        ZRP_COMPARE_IMAGES(rig.image(), imageBefore);
        QVERIFY(!rig.line.opened);
        QVERIFY(!rig.engine.busy());
    }

    // OK in the retry question starts over from "PROGRAM" and address 000 with
    // the progress back at 0; the operation then completes.
    void retryStartsOverFromTheBeginning_data() {
        QTest::addColumn<int>("op");
        QTest::newRow("read") << int(Op::ReadImage);
        QTest::newRow("write") << int(Op::WriteImage);
    }
    // A reply dropped midway, then OK in the retry question, must repeat the whole exchange from
    // PROGRAM and then succeed.
    void retryStartsOverFromTheBeginning() {
        QFETCH(int, op);
        Rig rig;
        fillFullDocument(rig.doc);
        RadioBuf encoded;
        EncodeImage(rig.doc, encoded);
        // Makes the expected write frames carry the radio's identification, except the band byte,
        // as a real write sends.
        for (int i = 0; i < 14; ++i)
            if (0xA50 + i != RadioAddr::BandIndex)
                encoded[0xA50 + i] = uint8_t(rig.radio.memory[0xA50 + i]);
        const QList<QByteArray> all = Op(op) == Op::ReadImage ? readFrames() : writeFrames(encoded);
        // A block well past the start, so the progress before the retry is at least 45 and its
        // reset to 0 shows.
        const QByteArray midway =
            Op(op) == Op::ReadImage ? header('R', 0x800, 0x40) : header('W', 0x500, 0x10);
        rig.dropReplyTo(frameNo(all, midway));
        rig.prompter.queue(Answer::Ok); // start
        rig.prompter.queue(Answer::Ok); // retry
        QVERIFY(rig.start(Op(op)));
        rig.run();
        const qsizetype beforeRetry = rig.line.sent.size();
        const int progressBefore = rig.progress.last();
        QVERIFY(progressBefore >= 45);

        QVERIFY(rig.expire(LinkTimerId::WaitTimer));
        // The value emitted right after the last one before the retry is 0.
        QCOMPARE(rig.progress.mid(rig.progress.indexOf(progressBefore) + 1, 1), QList<int>{0});
        QCOMPARE(int(rig.engine.status().HandshakeTries), 0);
        // The block address is reset to minus one block, e.g. -0x40 for a read, so the address is
        // back before block 000.
        QCOMPARE(int(rig.engine.status().BlockAddr), -rig.engine.status().BlockSize);
        rig.run();

        // The frames sent since the retry equal the full list, so the exchange started over rather
        // than resuming.
        QCOMPARE(rig.line.frames(beforeRetry), all);
        QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{Op(op), true}}));
        QCOMPARE(rig.prompter.shown.count(RetryQuestion), 1);
        QCOMPARE(rig.prompter.icons[rig.prompter.shown.indexOf(RetryQuestion)], Icon::Question);
        QCOMPARE(rig.prompter.buttons.last(), Buttons::RetryCancel);
    }

    // Replies that are not what the step waits for are ignored; the timer decides.
    void unexpectedRepliesAreIgnored_data() {
        QTest::addColumn<QByteArray>("reply");
        const QByteArray data(0x40, '\x11');
        QTest::newRow("wrong address") << header('W', 0x40, 0x40) + data;
        QTest::newRow("wrong length byte") << header('W', 0, 0x3F) + data;
        QTest::newRow("not a W") << header('R', 0, 0x40) + data;
        QTest::newRow("garbage") << QByteArray(0x44, '\xA5');
        QTest::newRow("short") << header('W', 0, 0x40) + data.left(0x3F);
    }
    void unexpectedRepliesAreIgnored() {
        QFETCH(QByteArray, reply);
        Rig rig;
        // Only the reply to the block at 000 is replaced; every other frame gets its true reply.
        rig.tamper = [reply](int, const QByteArray& frame, const QByteArray& r) {
            return frame == header('R', 0, 0x40) ? reply : r;
        };
        rig.prompter.queue(Answer::Ok);
        QVERIFY(rig.engine.ReadFromRadio());
        rig.run();
        // run() does not deliver a short reply, so it is handed over here to test a line that
        // passes too few bytes.
        if (reply.size() < 0x44) rig.engine.received(reply); // a line handing over too little
        QCOMPARE(rig.line.frames().last(), header('R', 0, 0x40));
        // The engine still waits in the transfer step with its last frame unanswered.
        QCOMPARE(rig.engine.status().LinkState, LinkStep::Transfer);
        // Byte 0 is 0xFF, not the 0x11 or 0xA5 of the rejected replies, so none of the rejected
        // data was stored.
        QCOMPARE(rig.engine.radioBuf()[0], uint8_t(0xFF));
        QVERIFY(rig.expire(LinkTimerId::WaitTimer));
        QCOMPARE(rig.prompter.shown.last(), RetryQuestion);
    }

    // Every reply gains two extra bytes; the engine must use only the threshold's count and still
    // finish the read.
    void aReplyLongerThanTheThresholdIsCut() {
        Rig rig;
        rig.tamper = [](int, const QByteArray&, const QByteArray& r) { return r + "\x06\x06"; };
        rig.prompter.queue(Answer::Ok);
        QVERIFY(rig.engine.ReadFromRadio());
        // The engine keeps only the threshold's count even when handed more.
        while (rig.engine.busy() && rig.answered < rig.line.sent.size()) {
            const QByteArray frame = rig.line.sent[rig.answered++].bytes;
            rig.engine.received(rig.tamper(0, frame, rig.radio.reply(frame)));
        }
        QCOMPARE(rig.line.frames(), readFrames());
        QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{Op::ReadImage, true}}));
    }

    // Bytes that arrive while a question of the engine is open belong to no
    // step: they must not move the operation on behind the user's back.
    void bytesAreIgnoredWhileAQuestionIsOpen_data() {
        // Late bytes are injected while one named question is open; frames is how many frames must
        // have been sent in the end.
        QTest::addColumn<QString>("question");
        QTest::addColumn<QByteArray>("lateBytes");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("frames");
        // The identification comes late, into the retry question (Cancel).
        QTest::newRow("retry question")
            << RetryQuestion << radioMemory().mid(0xA50, 14) << false << 2;
        // A stray acknowledgement arrives while the band question is open (OK).
        QTest::newRow("band question") << QStringLiteral("Frequency band is different,Overwrite?")
                                       << Ack << true << int(readFrames().size());
    }
    void bytesAreIgnoredWhileAQuestionIsOpen() {
        QFETCH(QString, question);
        QFETCH(QByteArray, lateBytes);
        QFETCH(bool, success);
        QFETCH(int, frames);
        // A prompter that lets bytes arrive while it asks.
        struct LatePrompter : ScriptedPrompter {
            std::function<void()> whileAsking;
            QString during;
            Answer ask(const QString& text, Icon icon, Buttons buttons,
                       const QString& title) override {
                if (text == during && whileAsking) std::exchange(whileAsking, nullptr)();
                return ScriptedPrompter::ask(text, icon, buttons, title);
            }
        } prompter;
        Rig rig;
        // The engine's questions go through the document's prompter, so the late bytes arrive
        // during its question.
        rig.doc.setPrompter(prompter);
        // Band byte 1 on the radio is what the band row relies on for the band question to come
        // up.
        rig.radio.memory[RadioAddr::BandIndex] = 1;
        // Dropping reply 2 leaves the identification unanswered, so WaitTimer brings the retry
        // question.
        if (!success) rig.dropReplyTo(2);
        prompter.queue(Answer::Ok);
        // The second answer goes to the question under test: Cancel for the retry question, OK for
        // the band question.
        prompter.queue(success ? Answer::Ok : Answer::Cancel);
        prompter.during = question;
        prompter.whileAsking = [&] { rig.engine.received(lateBytes); };
        QVERIFY(rig.engine.ReadFromRadio());
        rig.run();
        if (!success) QVERIFY(rig.expire(LinkTimerId::WaitTimer));
        // The late bytes caused no extra frame: two for the cancelled retry, the full read for the
        // band row.
        QCOMPARE(rig.line.frames().size(), frames);
        QCOMPARE(prompter.shown.count(question), 1);
        QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{Op::ReadImage, success}}));
    }

    // Model tag and band combinations for read and write: the same tag and band pass silently, a
    // wrong tag fails with no choice, and a different band asks whether to overwrite.
    void theModelCheck_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("radioTag");
        QTest::addColumn<int>("radioBand");
        QTest::addColumn<int>("bandAnswer");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("shown");
        const QString wrong =
            QStringLiteral("Model type is wrong.\r\nPC is Z614T\r\nRadio is Z614X");
        const QString band = QStringLiteral("Frequency band is different,Overwrite?");
        for (const int op : {int(Op::ReadImage), int(Op::WriteImage)}) {
            const char* name = op == int(Op::ReadImage) ? "read" : "write";
            QTest::addRow("%s, same model and band", name)
                << op << QByteArray("Z614T") << 2 << int(Answer::Cancel) << true << QString();
            // A tag with a NUL in it must still fail, and the message shows it as "Z614".
            QTest::addRow("%s, tag with NUL and blanks", name)
                << op << QByteArray("Z614\0", 5) << 2 << int(Answer::Cancel) << false
                << QStringLiteral("Model type is wrong.\r\nPC is Z614T\r\nRadio is Z614");
            QTest::addRow("%s, other model", name)
                << op << QByteArray("Z614X") << 2 << int(Answer::Ok) << false << wrong;
            QTest::addRow("%s, other band, OK", name)
                << op << QByteArray("Z614T") << 0 << int(Answer::Ok) << true << band;
            QTest::addRow("%s, other band, Cancel", name)
                << op << QByteArray("Z614T") << 1 << int(Answer::Cancel) << false << band;
        }
    }
    void theModelCheck() {
        QFETCH(int, op);
        QFETCH(QByteArray, radioTag);
        QFETCH(int, radioBand);
        QFETCH(int, bandAnswer);
        QFETCH(bool, passes);
        QFETCH(QString, shown);
        Rig rig;
        fillFullDocument(rig.doc);
        rig.radio.memory.replace(0xA51, 5, radioTag);
        rig.radio.memory[0xA56] = char(radioBand);
        const QByteArray radioBefore = rig.radio.memory;
        const QByteArray imageBefore = rig.image();
        rig.prompter.queue(Answer::Ok);
        rig.prompter.queue(Answer(bandAnswer));

        QVERIFY(rig.start(Op(op)));
        rig.run();

        // The first message is always the start question; the model or band message and the
        // completion message follow when they apply.
        QStringList expected{rig.prompter.shown.first()};
        if (!shown.isEmpty()) expected << shown;
        if (passes)
            expected << (Op(op) == Op::ReadImage ? QStringLiteral("Read Data Completed.")
                                                 : QStringLiteral("Write Data Completed."));
        QCOMPARE(rig.prompter.shown, expected);
        QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{Op(op), passes}}));
        if (passes) {
            // After a successful read, the document's band text follows the radio's band byte.
            if (Op(op) == Op::ReadImage) QCOMPARE(rig.doc.BandText, BandTextOf(radioBand));
            return;
        }
        // Nothing of the image has moved: the last frame is the acknowledgement
        // of the password block.
        QCOMPARE(rig.line.sent.size(), 5);
        QCOMPARE(rig.radio.memory, radioBefore);
        ZRP_COMPARE_IMAGES(rig.image(), imageBefore);
        QVERIFY(!rig.line.opened);
    }

    // For read and write alike, the password in the radio is compared with the entered one; on a
    // mismatch the dialog is asked, and a right entry restarts the exchange.
    void thePassword_data() {
        QTest::addColumn<QByteArray>("radioPassword"); // ABC..ABF
        QTest::addColumn<QString>("entered");
        // A null QVariant means the dialog is cancelled, because Rig::dialogEntry is then left
        // empty.
        QTest::addColumn<QVariant>("dialogEntry"); // null: the dialog is cancelled
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<bool>("success");
        const QVariant cancel;
        QTest::newRow("no password, nothing entered")
            << QByteArray::fromHex("FFFFFFFF") << QString() << cancel << false << true;
        // A first byte of 00 counts as no password, whatever follows it.
        QTest::newRow("no password (00), something entered")
            << QByteArray::fromHex("00414243") << "XYZ" << cancel << false << true;
        QTest::newRow("two characters")
            << QByteArray("AB\xFF\xFF") << "AB" << cancel << false << true;
        QTest::newRow("entry with trailing blanks")
            << QByteArray("AB\xFF\xFF") << "AB  " << cancel << false << true;
        QTest::newRow("four characters") << QByteArray("a1B2") << "a1B2" << cancel << false << true;
        QTest::newRow("shorter entry, dialog cancelled")
            << QByteArray("AB\xFF\xFF") << "A" << cancel << true << false;
        QTest::newRow("longer entry, dialog cancelled")
            << QByteArray("AB\xFF\xFF") << "ABC" << cancel << true << false;
        QTest::newRow("other case, dialog cancelled")
            << QByteArray("AB\xFF\xFF") << "ab" << cancel << true << false;
        QTest::newRow("nothing entered, right one in the dialog")
            << QByteArray("AB\xFF\xFF") << QString() << QVariant(QStringLiteral("AB")) << true
            << true;
        QTest::newRow("wrong one in the dialog") << QByteArray("AB\xFF\xFF") << QString()
                                                 << QVariant(QStringLiteral("AC")) << true << false;
    }
    void thePassword() {
        QFETCH(QByteArray, radioPassword);
        QFETCH(QString, entered);
        QFETCH(QVariant, dialogEntry);
        QFETCH(bool, dialogShown);
        QFETCH(bool, success);
        // Each row runs once per operation, each with a fresh rig.
        for (const Op op : {Op::ReadImage, Op::WriteImage}) {
            Rig rig;
            fillFullDocument(rig.doc);
            const QByteArray imageBefore = rig.image();
            rig.radio.memory.replace(RadioAddr::Password, 4, radioPassword);
            // Stands for a password entered before the operation starts.
            rig.engine.setEnteredPassword(entered);
            if (!dialogEntry.isNull()) rig.dialogEntry = dialogEntry.toString();
            rig.prompter.queue(Answer::Ok);
            QVERIFY(rig.start(op));
            rig.run();

            QCOMPARE(rig.passwordDialogs, dialogShown ? 1 : 0);
            QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{op, success}}));
            QCOMPARE(rig.prompter.shown.contains(QStringLiteral("PassWord Failure!")), !success);
            // The password is never written.
            QCOMPARE(rig.radio.memory.mid(RadioAddr::Password, 4), radioPassword);
            if (!success) {
                // PROGRAM, Identify, Ack and the password block read; no Ack follows a refused
                // password.
                QCOMPARE(rig.line.sent.size(), 4); // stopped at the password block
                ZRP_COMPARE_IMAGES(rig.image(), imageBefore);
            } else if (dialogShown) {
                // The right entry restarts from the handshake with the progress at 0.
                QCOMPARE(rig.line.frames().mid(4, 2), (QList<QByteArray>{Program, Identify}));
                // Both the first start and the restart report 0.
                QCOMPARE(rig.progress.mid(0, 2), (QList<int>{0, 0}));
                QCOMPARE(rig.engine.enteredPassword(), dialogEntry.toString());
            }
        }
    }

    void theTestDataBlockTravelsWithTheImage() {
        Rig rig;
        rig.doc.TestDataEnabled = true;
        // Includes values above one byte, such as 1024 and 513, so the test block's encoding
        // covers them.
        const TestDataValues radioValues{1, 2, 3, 4, 5, 1024, 7, 8, 513, 10, 11, 12, 13, 0, 0, 0};
        rig.radio.memory.replace(RadioAddr::TestDataBlock, 16, EncodeTestDataBlock(radioValues));
        // These document values must all be replaced by the read.
        rig.doc.TestData = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 14, 15};
        rig.prompter.queue(Answer::Ok);
        QVERIFY(rig.engine.ReadFromRadio());
        rig.run();
        QList<QByteArray> expected = readFrames();
        // With test data enabled, the read adds a C10 block read and its Ack right after the
        // password block's Ack.
        expected.insert(5, header('R', 0xC10, 0x40));
        expected.insert(6, Ack);
        QCOMPARE(rig.line.frames(), expected);
        QCOMPARE(rig.doc.TestData, radioValues); // 14 and 15 read as 0
        // The image block over C10 is image data like any other.
        ZRP_COMPARE_BUFFERS(rig.engine.radioBuf().toByteArray(), rig.radio.memory);

        // Writing sends the values before the first image block.
        fillFullDocument(rig.doc);
        rig.doc.TestData = {255, 0, 1, 2, 3, 1024, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0};
        rig.prompter.queue(Answer::Ok);
        const qsizetype from = rig.line.sent.size();
        QVERIFY(rig.engine.WriteToRadio());
        rig.run();
        const QList<QByteArray> written = rig.line.frames(from);
        // Frames 5 to 7 of the write: the password block's Ack, the test-data block at C10, then
        // the first image block at 000.
        QCOMPARE(written.mid(4, 3),
                 (QList<QByteArray>{
                     Ack, header('W', 0xC10, 0x10) + EncodeTestDataBlock(rig.doc.TestData),
                     header('W', 0, 0x10) + rig.engine.radioBuf().read(0, 0x10)}));
        QCOMPARE(rig.radio.memory.mid(RadioAddr::TestDataBlock, 16),
                 QByteArray::fromHex("FF000102030400040500060708090A0B"));
        QCOMPARE(rig.outcomes.last(), (std::pair<Op, bool>{Op::WriteImage, true}));
    }

    // A read that fails after the test-data block has been received must leave both the document's
    // test data and its image as they were.
    void aFailedReadKeepsTheTestDataAndImage() {
        Rig rig;
        rig.doc.TestDataEnabled = true;
        rig.doc.TestData = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        const TestDataValues before = rig.doc.TestData;
        const QByteArray imageBefore = rig.image();
        // readFrames has no C10 read or Ack, so the + 2 points at the same R 400 frame in the
        // longer exchange this rig sends.
        rig.dropReplyTo(frameNo(readFrames(), header('R', 0x400, 0x40)) +
                        2); // after the test-data block
        rig.prompter.queue(Answer::Ok);
        QVERIFY(rig.engine.ReadFromRadio());
        rig.run();
        QVERIFY(rig.expire(LinkTimerId::WaitTimer)); // Cancel
        QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{Op::ReadImage, false}}));
        QCOMPARE(rig.doc.TestData, before);
        ZRP_COMPARE_IMAGES(rig.image(), imageBefore);
    }

    // The end frame: its acknowledgement, or WaitTimer running out, is success.
    void theEndFrameFinishesWithSuccess_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("acknowledged");
        for (const int op : {int(Op::ReadImage), int(Op::WriteImage), int(Op::ReadInfo)}) {
            QTest::addRow("op %d, acknowledged", op) << op << true;
            QTest::addRow("op %d, no final acknowledgement", op) << op << false;
        }
    }
    void theEndFrameFinishesWithSuccess() {
        QFETCH(int, op);
        QFETCH(bool, acknowledged);
        Rig rig;
        fillFullDocument(rig.doc);
        // Only the reply to E is dropped, so everything before it completes.
        if (!acknowledged)
            rig.tamper = [](int, const QByteArray& frame, const QByteArray& reply) {
                return frame == End ? QByteArray() : reply;
            };
        rig.prompter.queue(Answer::Ok);
        QVERIFY(rig.start(Op(op)));
        rig.run();
        QCOMPARE(rig.line.frames().last(), End);
        QCOMPARE(rig.outcomes.isEmpty(), !acknowledged);
        if (!acknowledged) {
            // The sum lets one check cover whichever state field the operation uses.
            QCOMPARE(rig.engine.status().LinkState + rig.engine.status().WriteState,
                     int(LinkStep::End));
            QVERIFY(rig.expire(LinkTimerId::WaitTimer));
        }
        QCOMPARE(rig.outcomes, (QList<std::pair<Op, bool>>{{Op(op), true}}));
        QVERIFY(!rig.line.opened);
        QVERIFY(rig.line.running.isEmpty());
        const auto& s = rig.engine.status();
        QCOMPARE(s.LinkOp, Op::Idle);
        QCOMPARE(s.LinkState, LinkStep::Idle);
        QCOMPARE(s.WriteState, LinkStep::Idle);
        // Bytes after the end belong to nothing.
        rig.engine.received(Ack);
        QCOMPARE(rig.outcomes.size(), 1);
    }
};

// Runs the test class without a GUI application; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(CloneEngineTest)
#include "tst_clone_engine.moc"
