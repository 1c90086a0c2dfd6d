/*
 * Drives the real clone engine over the real serial link against a virtual radio reached as COM7,
 * checking a full read, a full write, a radio-information read, injected radio faults and a port
 * that cannot be opened. Each test builds a Desk, which starts the radio, maps COM7 to the radio's
 * slave path inside a test program folder and hands the engine to the link as its event sink
 * before any operation starts. Prompts are scripted: answers are queued in the ScriptedPrompter
 * and every message shown is kept in its shown list. Results come from the finished signal spy,
 * whose second argument is the success flag.
 */
#include "../core/link_fixtures.h"
#include "core/app/prompter.h"
#include "core/image/bands.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/link/clone_engine.h"
#include "core/link/memory_map.h"
#include "core/link/port_map.h"
#include "serial/serial_link.h"
#include "sim/virtual_radio.h"
#include "test_support.h"

#include <QtTest>

using namespace zrp;
using namespace zrp::test;

namespace {

using Op = CloneEngine::Operation;

// The message a failed transfer ends with; injectedFaults matches it against the first line of the
// last message and counts how often it was shown.
const QString RetryQuestion = QStringLiteral("Check Connection. Retry or Cancel?");
// The port number the Desk maps to the virtual radio; anUnopenablePortStartsNothing sets the same
// number with no mapping behind it.
constexpr int ComNumber = 7;

// A radio memory with a pattern everywhere, so every byte written or left shows.
QByteArray patternMemory() {
    // Byte i holds (i * 13 + 5) & 0xFF, so byte 0 is 5, byte 1 is 18 and byte 20 is 265 & 0xFF =
    // 9; with 13 odd, no value repeats within any 256 bytes in a row.
    QByteArray memory(RadioMemorySize, '\0');
    for (int i = 0; i < memory.size(); ++i)
        memory[i] = char((i * 13 + 5) & 0xFF);
    return memory;
}

// The program side: the real engine on the real serial link, reaching the
// virtual radio as COM7 of the test's program folder.
struct Desk {
    // Members are built in this order: doc needs prompter; engine needs doc, link and flags; the
    // spy needs engine. Reordering them would hand a constructor an unbuilt member.
    ProgramFolder home;
    ScriptedPrompter prompter;
    Document doc{prompter};
    SettingFlags flags{};
    SerialLink link;
    CloneEngine engine{doc, link, flags};
    QSignalSpy finished{&engine, &CloneEngine::finished};

    // The link's events must reach the engine before anything runs. A radio that fails to start
    // ends the whole test run through qFatal, and COM7 has to be mapped before setComPort names
    // it.
    explicit Desk(VirtualRadio& radio) {
        link.setEvents(&engine);
        if (!radio.start()) qFatal("%s", qPrintable(radio.errorString()));
        PortMap().map(ComNumber, radio.slavePath());
        link.setComPort(ComNumber);
    }

    // Every operation except ReadInfo asks for a confirmation first, so one Ok is queued ahead of
    // it; any further answer a test needs is queued after this call.
    bool start(Op op) {
        if (op != Op::ReadInfo) prompter.queue(Answer::Ok);
        return startOperation(engine, op);
    }

    // True only when finished fired exactly once and its second argument is true; a second
    // emission counts as failure too.
    bool success() const { return finished.size() == 1 && finished[0][1].toBool(); }
};

// The radio an image document was written into: everything from the encoded
// image, the identity (model "Z614T", band 2) and information behind it.
RadioOptions radioHolding(const Document& source) {
    // Bytes 000..A4F come from the encoded document and everything above from patternMemory, so
    // any byte a transfer touches beyond the image shows.
    RadioBuf buf;
    EncodeImage(source, buf);
    RadioOptions options;
    options.memory = patternMemory();
    options.memory.replace(0, 0xA50, buf.read(0, 0xA50));
    options.modelTag = QByteArrayLiteral("Z614T");
    options.band = 2;
    options.identity = QByteArray::fromHex("11223344556677");
    options.password = QByteArray();
    return options;
}

} // namespace

class CloneOverSerialTest : public QObject {
    Q_OBJECT

private slots:
    // The read must replace the file path "old.dat" with "new.dat", fill every channel, close the
    // port, and leave a document that encodes back to the radio's own image bytes.
    void aFullReadFillsTheDocument() {
        ScriptedPrompter sourcePrompter;
        Document source(sourcePrompter);
        fillFullDocument(source);
        VirtualRadio radio(radioHolding(source));
        Desk desk(radio);
        desk.doc.CurFilePath = QStringLiteral("old.dat");

        QVERIFY(desk.start(Op::ReadImage));
        QTRY_COMPARE(desk.finished.size(), 1);

        QVERIFY(desk.success());
        QCOMPARE(desk.prompter.shown.last(), QStringLiteral("Read Data Completed."));
        ZRP_COMPARE_BUFFERS(desk.engine.radioBuf().toByteArray(), radio.memory());
        RadioBuf again;
        EncodeImage(desk.doc, again);
        ZRP_COMPARE_BUFFERS(again.read(0, 0xA50), radio.memory().left(0xA50));
        QCOMPARE(desk.doc.Image.channelCount(), MaxChannels);
        QCOMPARE(desk.doc.CurFilePath, QStringLiteral("new.dat"));
        // 1 + 2 + 2 + 128 + 1 = 134 frames in all.
        QVERIFY(!desk.link.isOpen());
        // PROGRAM, identification, password, 64 blocks, each acknowledged, and E.
        QCOMPARE(radio.framesTaken(), 1 + 2 + 2 + 64 * 2 + 1);
    }

    // The radio is set to band 0 while the document carries another band, so the engine asks to
    // overwrite the band. Afterwards the image bytes are the encoded document, 0xA50.. holds the
    // model as the radio identified, the band byte is the document's, 0xA57..0xA5D keep the
    // radio's identity, 0xA5E..0xA5F are 0xFF and nothing from 0xA60 on changed.
    void aFullWriteStopsAtA5FAndKeepsTheRadiosIdentity() {
        ScriptedPrompter otherPrompter;
        Document other(otherPrompter);
        RadioOptions options = radioHolding(other);
        options.band = 0; // the radio is a 136 MHz one; the write overwrites the band
        VirtualRadio radio(options);
        const QByteArray before = radio.memory();
        Desk desk(radio);
        fillFullDocument(desk.doc);
        const QByteArray imageBefore = packImage(desk.doc.Image);
        // start() queues only the confirmation; this second Ok answers the band question that
        // follows it.
        desk.prompter.queue(Answer::Ok); // the band question comes after the confirmation

        QVERIFY(desk.start(Op::WriteImage));
        QTRY_COMPARE(desk.finished.size(), 1);

        QVERIFY(desk.success());
        QCOMPARE(desk.prompter.shown,
                 (QStringList{QStringLiteral("Write data to radio.\r\nDo you wish continue?"),
                              QStringLiteral("Frequency band is different,Overwrite?"),
                              QStringLiteral("Write Data Completed.")}));
        RadioBuf encoded;
        EncodeImage(desk.doc, encoded);
        const QByteArray after = radio.memory();
        ZRP_COMPARE_BUFFERS(after.left(0xA50), encoded.read(0, 0xA50));
        QCOMPARE(after.mid(0xA50, 6), QByteArray("PZ614T")); // as identified
        QCOMPARE(int(uint8_t(after[RadioAddr::BandIndex])), BandCode(desk.doc.BandText));
        QCOMPARE(after.mid(0xA57, 7), QByteArray::fromHex("11223344556677"));
        QCOMPARE(after.mid(0xA5E, 2), QByteArray(2, '\xFF'));
        ZRP_COMPARE_BUFFERS(after.mid(0xA60), before.mid(0xA60));
        // The write must not alter the document's own image.
        ZRP_COMPARE_IMAGES(packImage(desk.doc.Image), imageBefore);
        QVERIFY(!desk.link.isOpen());
    }

    // With paced set, the information block from 0xA80 is laid out by hand: 0x01 at 0xA80, model
    // at 0xA81, band 0 at 0xA86, area code at 0xA88, seller at 0xB00, 0xFF elsewhere. The read
    // must emit radioInfoRead once and show no message at all, not even a confirmation.
    void radioInformationIsReadAtTrueLineSpeed() {
        RadioOptions options;
        options.paced = true;
        options.memory = patternMemory();
        options.memory.replace(0xA80, 0x100, QByteArray(0x100, '\xFF'));
        options.memory[0xA80] = 0x01;
        options.memory.replace(0xA81, 5, "ZE614");
        options.memory[0xA86] = 0;
        options.memory.replace(0xA88, 4, "0731");
        options.memory.replace(0xB00, 9, "SHOP No.1");
        options.password = QByteArrayLiteral("9999"); // not asked for
        VirtualRadio radio(options);
        Desk desk(radio);
        int shown = 0;
        connect(&desk.engine, &CloneEngine::radioInfoRead, this, [&] { ++shown; });

        QVERIFY(desk.start(Op::ReadInfo));
        QTRY_COMPARE(desk.finished.size(), 1);

        QVERIFY(desk.success());
        QCOMPARE(shown, 1);
        QCOMPARE(desk.doc.radioInfo.Model, QStringLiteral("ZE614"));
        QCOMPARE(desk.doc.radioInfo.Band, 0);
        QCOMPARE(desk.doc.radioInfo.AreaCode, QStringLiteral("0731"));
        // Trimmed because the seller field is compared without the padding around it.
        QCOMPARE(desk.doc.radioInfo.Seller.trimmed(), QStringLiteral("SHOP No.1"));
        QCOMPARE(desk.flags, (SettingFlags{1, 0, 0}));
        QVERIFY(desk.prompter.shown.isEmpty());
        QVERIFY(!desk.link.isOpen());
    }

    // Each fault of the radio ends as the link's rules say; a failed read leaves
    // the document as it was, and the port is closed in every case.
    void injectedFaults_data() {
        // Per row: the operation, the fault kind, the frame at which the fault begins, the answers
        // queued for retry questions, whether the operation should succeed and the first line of
        // the last message.
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("frame");
        QTest::addColumn<QList<int>>("retryAnswers");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("lastShown");
        // The columns hold the enums as plain ints; injectedFaults casts them back.
        const int read = int(Op::ReadImage), write = int(Op::WriteImage), info = int(Op::ReadInfo);
        const QList<int> cancel{int(Answer::Cancel)}, retry{int(Answer::Ok)}, none;
        const QString readDone = QStringLiteral("Read Data Completed.");
        // Frames are counted from 1 at the first "PROGRAM"; in a read 6 is the
        // request of block 000, 8 that of block 040.
        QTest::newRow("read, no answer")
            << read << int(RadioFault::NoAnswer) << 1 << cancel << false << RetryQuestion;
        QTest::newRow("read, silent mid-transfer")
            << read << int(RadioFault::SilentAfter) << 40 << cancel << false << RetryQuestion;
        QTest::newRow("read, wrong address echo, retried")
            << read << int(RadioFault::WrongAddress) << 8 << retry << true << readDone;
        QTest::newRow("read, short reply")
            << read << int(RadioFault::ShortReply) << 6 << cancel << false << RetryQuestion;
        // A long reply needs no retry at all: the row queues no answer and still expects success.
        QTest::newRow("read, long reply cut")
            << read << int(RadioFault::LongReply) << 6 << none << true << readDone;
        QTest::newRow("read, garbage identification")
            << read << int(RadioFault::Garbage) << 2 << cancel << false << RetryQuestion;
        // A missing final acknowledgement still ends in success with no question asked.
        QTest::newRow("read, no final acknowledgement")
            << read << int(RadioFault::NoFinalAck) << 1 << none << true << readDone;
        QTest::newRow("read, late reply, retried")
            << read << int(RadioFault::LateReply) << 8 << retry << true << readDone;
        QTest::newRow("read, cable pulled")
            << read << int(RadioFault::HangUp) << 10 << cancel << false << RetryQuestion;
        QTest::newRow("write, silent mid-transfer")
            << write << int(RadioFault::SilentAfter) << 30 << cancel << false << RetryQuestion;
        QTest::newRow("write, garbage acknowledgement, retried")
            << write << int(RadioFault::Garbage) << 12 << retry << true
            << QStringLiteral("Write Data Completed.");
        // The information rows queue no answer yet still expect the retry question to be shown
        // once before failing.
        QTest::newRow("information, silent")
            << info << int(RadioFault::SilentAfter) << 5 << none << false << RetryQuestion;
        QTest::newRow("information, cable pulled")
            << info << int(RadioFault::HangUp) << 3 << none << false << RetryQuestion;
    }
    void injectedFaults() {
        QFETCH(int, op);
        QFETCH(int, fault);
        QFETCH(int, frame);
        QFETCH(QList<int>, retryAnswers);
        QFETCH(bool, success);
        QFETCH(QString, lastShown);
        ScriptedPrompter sourcePrompter;
        Document source(sourcePrompter);
        fillFullDocument(source);
        RadioOptions options = radioHolding(source);
        options.fault = {RadioFault(fault), frame, 400};
        VirtualRadio radio(options);
        Desk desk(radio);
        // The Desk's document is cut to one channel, unlike the radio's full image, so a failed
        // read that still touched the document makes imageBefore differ.
        desk.doc.Image.ChannelCount = 0;
        appendChannel(desk.doc.Image, radioChannel(1));
        const QByteArray imageBefore = packImage(desk.doc.Image);
        const RadioInfo infoBefore = desk.doc.radioInfo;
        QVERIFY(desk.start(Op(op)));
        // Queued after start() so that start's confirmation stays first in the queue.
        for (const int answer : retryAnswers)
            desk.prompter.queue(Answer(answer));

        // No answer at all takes the 30 handshake ticks of about 3 s.
        QTRY_COMPARE_WITH_TIMEOUT(desk.finished.size(), 1, 8000);

        QCOMPARE(desk.success(), success);
        // A vanished device adds the system's reason, naming the device, on a second line.
        const QStringList lastLines = desk.prompter.shown.last().split(QStringLiteral("\r\n"));
        QCOMPARE(lastLines.first(), lastShown);
        if (RadioFault(fault) == RadioFault::HangUp)
            QVERIFY2(lastLines.size() == 2 && lastLines[1].startsWith(radio.slavePath()),
                     qPrintable(lastLines.join('|')));
        // Expected count is the number of queued answers, or 1 for a failure with none: "read, no
        // answer" gives max(1, 1) = 1, "wrong address echo, retried" max(1, 0) = 1, "long reply
        // cut" max(0, 0) = 0.
        QCOMPARE(desk.prompter.shown.filter(RetryQuestion).size(),
                 std::max<qsizetype>(retryAnswers.size(), success ? 0 : 1));
        QVERIFY(!desk.link.isOpen());
        QVERIFY(!desk.engine.busy());
        // Only a successful read may change the image, and then it holds every channel; all other
        // outcomes, writes included, leave it as packed before the start.
        if (Op(op) == Op::ReadImage && success)
            QCOMPARE(desk.doc.Image.channelCount(), MaxChannels);
        else
            ZRP_COMPARE_IMAGES(packImage(desk.doc.Image), imageBefore);
        if (Op(op) == Op::ReadInfo) QCOMPARE(desk.doc.radioInfo.Model, infoBefore.Model);
    }

    // A port that cannot be opened: the message, and nothing starts.
    void anUnopenablePortStartsNothing() {
        // Built by hand without any VirtualRadio, so COM7 maps to nothing in this program folder.
        ProgramFolder home;
        ScriptedPrompter prompter;
        Document doc(prompter);
        SettingFlags flags{};
        SerialLink link;
        CloneEngine engine(doc, link, flags);
        link.setEvents(&engine);
        link.setComPort(ComNumber); // not mapped
        // The read must refuse at once: exactly one message, the engine not busy, and the link
        // keeping a non-empty reason for the open failure.
        QVERIFY(!engine.ReadRMGDataFromRadio());
        QCOMPARE(prompter.shown, QStringList{QStringLiteral("Cannot Open Communication Port.")});
        QVERIFY(!engine.busy());
        QVERIFY(!link.openErrorDetail().isEmpty());
    }
};

// No GUI, but an event loop, which the QTRY_ waits and the serial link need.
QTEST_GUILESS_MAIN(CloneOverSerialTest)
#include "tst_clone_over_serial.moc"
