#include "core/link/port_map.h"
#include "serial/serial_link.h"
#include "sim/radio_protocol.h"
#include "sim/virtual_radio.h"
#include "test_support.h"

#include <QProcess>
#include <QtTest>

using namespace zrp;

namespace {

const QByteArray Program = QByteArrayLiteral("PROGRAM");

// A short read session: handshake, identification, password block, one image block, end.
const QList<QByteArray> ReadSession = {Program,
                                       QByteArray::fromHex("02"),
                                       QByteArray::fromHex("06"),
                                       QByteArray::fromHex("520AB040"),
                                       QByteArray::fromHex("06"),
                                       QByteArray::fromHex("52004040"),
                                       QByteArray::fromHex("06"),
                                       QByteArray::fromHex("45")};

QByteArray patternMemory() {
    QByteArray memory(RadioMemorySize, '\0');
    for (int i = 0; i < memory.size(); ++i)
        memory[i] = char(i * 7 + (i >> 8));
    return memory;
}

// Feeds the frames byte by byte; one action per frame, or a missing one as an empty reply.
QList<RadioAction> play(RadioProtocol& radio, const QList<QByteArray>& frames) {
    QList<RadioAction> actions;
    for (const QByteArray& frame : frames) {
        std::optional<RadioAction> last;
        for (const char byte : frame)
            if (auto action = radio.take(byte))
                last = action;
        actions.append(last.value_or(RadioAction{}));
    }
    return actions;
}

} // namespace

Q_DECLARE_METATYPE(RadioFault)

class VirtualRadioTest : public QObject {
    Q_OBJECT

private slots:
    void aReadSessionIsAnsweredFromMemory() {
        const QByteArray memory = patternMemory();
        RadioProtocol radio(memory, {});
        const QList<RadioAction> actions = play(radio, ReadSession);
        QCOMPARE(actions[0].reply, QByteArray::fromHex("06"));
        QCOMPARE(actions[1].reply, 'P' + memory.mid(0xA51, 13));
        QCOMPARE(actions[2].reply, QByteArray::fromHex("06"));
        QCOMPARE(actions[3].reply, QByteArray::fromHex("570AB040") + memory.mid(0xAB0, 64));
        QCOMPARE(actions[5].reply, QByteArray::fromHex("57004040") + memory.mid(0x40, 64));
        QCOMPARE(actions[7].reply, QByteArray::fromHex("06"));
        QVERIFY(!radio.inSession());
        QCOMPARE(radio.framesTaken(), ReadSession.size());
    }

    void writeFramesAreStoredAndAcknowledged() {
        RadioProtocol radio(QByteArray(RadioMemorySize, char(0xFF)), {});
        const QByteArray data = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
        const auto actions = play(radio, {Program, QByteArray::fromHex("570A5010") + data,
                                          QByteArray::fromHex("57FFF810") + data});
        QCOMPARE(actions[1].reply, QByteArray::fromHex("06"));
        QCOMPARE(radio.memory().mid(0xA50, 16), data);
        QVERIFY2(actions[2].reply.isEmpty(), "a block beyond the memory is not acknowledged");
        QCOMPARE(radio.memory().size(), RadioMemorySize);
    }

    void onlyProgramOpensASession() {
        RadioProtocol radio(patternMemory(), {});
        const auto actions =
            play(radio, {QByteArray::fromHex("02"), "xxPROGPROGRAM", QByteArray::fromHex("02")});
        QVERIFY(actions[0].reply.isEmpty());
        QCOMPARE(actions[1].reply, QByteArray::fromHex("06"));
        QCOMPARE(actions[2].reply.size(), 14);
    }

    void faultsHitTheNumberedFrame_data() {
        QTest::addColumn<RadioFault>("fault");
        QTest::addColumn<int>("frame");
        QTest::addColumn<QByteArray>("reply"); // hex of reply n; every other reply is normal
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("hangUp");
        const QByteArray block = "570AB040" + patternMemory().mid(0xAB0, 64).toHex();
        QTest::newRow("wrong address") << RadioFault::WrongAddress << 4
                                       << "570AF040" + block.mid(8) << 0 << false;
        QTest::newRow("wrong address of a frame without one")
            << RadioFault::WrongAddress << 3 << QByteArray("06") << 0 << false;
        QTest::newRow("short") << RadioFault::ShortReply << 4 << block.left(block.size() - 2) << 0
                               << false;
        QTest::newRow("long") << RadioFault::LongReply << 1 << QByteArray("0600") << 0 << false;
        QTest::newRow("garbage") << RadioFault::Garbage << 3 << QByteArray("A5") << 0 << false;
        QTest::newRow("late") << RadioFault::LateReply << 5 << QByteArray("06") << 400 << false;
        QTest::newRow("hang-up") << RadioFault::HangUp << 6 << QByteArray() << 0 << true;
        QTest::newRow("no final ack") << RadioFault::NoFinalAck << 8 << QByteArray() << 0 << false;
    }
    void faultsHitTheNumberedFrame() {
        QFETCH(RadioFault, fault);
        QFETCH(int, frame);
        QFETCH(QByteArray, reply);
        QFETCH(int, delayMs);
        QFETCH(bool, hangUp);
        RadioProtocol sound(patternMemory(), {});
        const QList<RadioAction> expected = play(sound, ReadSession);
        RadioProtocol faulty(patternMemory(), {fault, frame, 400});
        const QList<RadioAction> actions = play(faulty, ReadSession);
        for (int i = 0; i < actions.size(); ++i) {
            const bool hit = i + 1 == frame;
            QCOMPARE(actions[i].reply, hit ? QByteArray::fromHex(reply) : expected[i].reply);
            QCOMPARE(actions[i].delayMs, hit ? delayMs : 0);
            QCOMPARE(actions[i].hangUp, hit && hangUp);
        }
    }

    void silenceLastsFromTheFrameOn_data() {
        QTest::addColumn<RadioFault>("fault");
        QTest::addColumn<int>("answered");
        QTest::newRow("no answer") << RadioFault::NoAnswer << 0;
        QTest::newRow("silent after 3") << RadioFault::SilentAfter << 3;
    }
    void silenceLastsFromTheFrameOn() {
        QFETCH(RadioFault, fault);
        QFETCH(int, answered);
        RadioProtocol radio(patternMemory(), {fault, 3, 400});
        const QList<RadioAction> actions = play(radio, ReadSession + ReadSession);
        for (int i = 0; i < actions.size(); ++i)
            QCOMPARE(actions[i].reply.isEmpty(), i >= answered);
    }

    void optionsSetTheIdentificationAndPassword() {
        RadioOptions options;
        options.band = 1;
        options.password = QByteArray("ab");
        const QByteArray memory = initialRadioMemory(options);
        QCOMPARE(memory.mid(0xA50, 14), QByteArray("PZ614T\x01", 7) + QByteArray::fromHex("01020304050607"));
        QCOMPARE(memory.mid(0xABC, 4), QByteArray("ab\xFF\xFF"));

        options.memory = patternMemory();
        options.band.reset();
        options.modelTag = QByteArray("Z6");
        const QByteArray own = initialRadioMemory(options);
        QCOMPARE(own.mid(0xA51, 6), QByteArray("Z6\0\0\0", 5) + patternMemory().mid(0xA56, 1));
        QCOMPARE(own.left(0xA51), patternMemory().left(0xA51));
    }

    void theProgramMapsItselfAndDumpsItsMemory() {
        test::ProgramFolder home;
        const QString dump = home.file("dump.bin");
        QProcess process;
        process.start(test::builtProgramFile(QStringLiteral("zrp614tx-radio")),
                      {"--map-com", "4", "--home", home.path(), "--band", "0", "--password", "pw",
                       "--dump-memory", dump});
        QVERIFY2(process.waitForReadyRead(5000), qPrintable(process.errorString()));
        const QString slave = QString::fromLocal8Bit(process.readLine()).trimmed();
        QCOMPARE(PortMap().devicePath(4), slave);

        SerialLink link;
        link.setComPort(4);
        struct : CloneEvents {
            int replies = 0;
            void received(const QByteArray&) override { ++replies; }
            void timerExpired(LinkTimerId) override {}
        } events;
        link.setEvents(&events);
        QVERIFY2(link.open(), qPrintable(link.openErrorDetail()));
        link.send(Program);
        QTRY_COMPARE(events.replies, 1);
        link.send(QByteArray::fromHex("57000010") + QByteArray(16, 'x'));
        QTRY_COMPARE(events.replies, 2);
        link.close();

        process.terminate();
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray memory = home.read("dump.bin");
        QCOMPARE(memory.size(), RadioMemorySize);
        QCOMPARE(memory.left(16), QByteArray(16, 'x'));
        QCOMPARE(memory.at(0xA56), '\0');
        QCOMPARE(memory.mid(0xABC, 4), QByteArray("pw\xFF\xFF"));
        QCOMPARE(PortMap().devicePath(4), QString()); // no mapping to a vanished terminal
    }

    void pullingTheCableClosesTheLine() {
        VirtualRadio radio({});
        QVERIFY(radio.start());
        QSignalSpy closed(&radio, &VirtualRadio::lineClosed);
        radio.hangUp();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!radio.lineOpen());
        radio.hangUp();
        QCOMPARE(closed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(VirtualRadioTest)
#include "tst_virtual_radio.moc"
