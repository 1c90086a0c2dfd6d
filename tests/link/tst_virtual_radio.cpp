/*
 * Tests a simulated radio at four levels: the RadioProtocol state machine fed byte by byte, the
 * LineNoise model, a VirtualRadio serving a terminal in this process, and the zrp614tx-radio
 * program run as a child process. Protocol tests replay fixed frame lists through play() and
 * compare replies by position, often against a sound radio given the same session, so a fault
 * shows only on the frame it names. Port tests drive a real QSerialPort on the radio's slave path
 * and wait on the event loop with deadlines. Process tests cover COM mapping in mysetup.ini, fleet
 * files, signals, exit codes and memory dumps.
 */
#include "core/link/port_map.h"
#include "serial/serial_link.h"
#include "sim/radio_protocol.h"
#include "sim/virtual_radio.h"
#include "test_support.h"

#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QtTest>

#include <cmath>
#include <csignal>

using namespace zrp;

namespace {

// Opens a session: the radio ignores other frames until these bytes arrive, even when junk comes
// before them in the same frame, and answers them with one 06 byte.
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

// The bytes depend on both the offset and its 256-byte page, so a block read from or written to
// the wrong address shows up. For example, i = 0x101 gives 0x707 + 1 = 0x708, stored as 0x08.
QByteArray patternMemory() {
    QByteArray memory(RadioMemorySize, '\0');
    for (int i = 0; i < memory.size(); ++i)
        memory[i] = char(i * 7 + (i >> 8));
    return memory;
}

// Feeds the frames byte by byte; one action per frame, or a missing one as an empty reply.
QList<RadioAction> play(RadioProtocol& radio, const QList<QByteArray>& frames) {
    // Only the last action a frame produces is kept, and a frame with none gets a default
    // RadioAction with an empty reply, so actions[i] always belongs to frames[i], which the tests
    // rely on when they index replies.
    QList<RadioAction> actions;
    for (const QByteArray& frame : frames) {
        std::optional<RadioAction> last;
        for (const char byte : frame)
            if (auto action = radio.take(byte)) last = action;
        actions.append(last.value_or(RadioAction{}));
    }
    return actions;
}

// The replies of a noiseless radio to `sent`, carried both ways by `noise`.
QByteArray throughNoise(const QByteArray& sent, LineNoise noise) {
    // Each sent byte crosses the noise toward the radio, may arrive as one or two bytes, and each
    // arriving byte is fed to a fresh radio. Every reply byte is carried back before the next sent
    // byte crosses. noiseCrossesThePortBothWays compares the port's output with this result byte
    // for byte, so it expects the VirtualRadio to make its noise draws in this same order.
    RadioProtocol radio(initialRadioMemory({}), {});
    QByteArray replies;
    for (const char byte : sent)
        for (const char arriving : noise.cross(LineNoise::ToRadio, byte))
            if (const auto action = radio.take(arriving))
                for (const char reply : action->reply)
                    replies += noise.cross(LineNoise::FromRadio, reply);
    return replies;
}

// The program's side of the line: the real QSerialPort on the radio's terminal.
class ProgramPort {
public:
    // The lambda captures this and lives only as long as port_, a member. Bytes reach received_
    // only while the event loop runs, which is inside qWaitFor or a QTRY_ macro.
    explicit ProgramPort(const QString& path) : port_(path) {
        QObject::connect(&port_, &QSerialPort::readyRead, [this] { received_ += port_.readAll(); });
    }
    bool open() { return port_.open(QIODevice::ReadWrite); }
    QSerialPort& port() { return port_; }
    QByteArray& received() { return received_; }

    // Sends `frame` and returns the first `length` bytes that come back (fewer
    // when they do not come within the deadline).
    QByteArray exchange(const QByteArray& frame, int length) {
        // Clearing first keeps a late byte from an earlier exchange from counting toward this one.
        received_.clear();
        port_.write(frame);
        // A wait that times out is not reported here. The caller's comparison fails on the short
        // result instead.
        [[maybe_unused]] const bool complete =
            QTest::qWaitFor([&] { return received_.size() >= length; }, 5000);
        // Extra bytes beyond `length` are dropped, so a long reply still compares equal on its
        // first bytes.
        return received_.left(length);
    }

private:
    QSerialPort port_;
    QByteArray received_;
};

// A zrp614tx-radio process; start() returns once it has printed its terminal.
class RadioProcess {
public:
    ~RadioProcess() {
        // Kills a process that a failed test left running, then waits up to 5 s for it to be
        // reaped.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    QString start(const QStringList& arguments) {
        process_.start(test::builtProgramFile(QStringLiteral("zrp614tx-radio")), arguments);
        // An empty result means the program did not start, or printed no line within 5 s. Callers
        // check isEmpty before they use the path.
        if (!process_.waitForStarted(5000)) return {};
        if (!QTest::qWaitFor([&] { return process_.canReadLine(); }, 5000)) return {};
        // The first stdout line, trimmed, is the terminal path the program serves.
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    // Sends a raw signal to the child's pid. The fleet test uses SIGUSR1 to move to the next
    // radio.
    void signal(int number) { ::kill(pid_t(process_.processId()), number); }
    // What it has told on stderr so far.
    QString told() {
        // readAllStandardError drains the buffer, so the text is accumulated here. Otherwise a
        // repeated call under QTRY_VERIFY would lose what was read earlier.
        told_ += QString::fromLocal8Bit(process_.readAllStandardError());
        return told_;
    }
    // Stops it as Ctrl+C does; its exit code.
    int stop() {
        // terminate() sends SIGTERM on Unix. A result of -1 means the process did not finish
        // within 5 s, which keeps a hang apart from any real exit code.
        process_.terminate();
        if (!process_.waitForFinished(5000)) return -1;
        return process_.exitCode();
    }
    QProcess& process() { return process_; }

private:
    QProcess process_;
    QString told_;
};

const QByteArray IdentifyFrame = QByteArray::fromHex("02");
const QByteArray EndFrame = QByteArray::fromHex("45");
const QByteArray Ack = QByteArray::fromHex("06");
// A read of 0x10 bytes at 0x0A90. Its reply is a 4-byte header plus the data, which is why the
// fleet test reads 20 bytes and skips 4.
const QByteArray ReadSerialNo = QByteArray::fromHex("520A9010");

// Builds 57, the address high byte then low byte, one length byte, then the data. char() keeps
// only the low 8 bits of each value. For example, 0x0A50 with 16 bytes gives 57 0A 50 10 followed
// by the data, as in writeFramesAreStoredAndAcknowledged.
QByteArray writeFrame(int address, const QByteArray& data) {
    return QByteArray::fromHex("57") + char(address >> 8) + char(address) + char(data.size()) +
           data;
}

} // namespace

// Lets RadioFault be a column type in QTest data tables.
Q_DECLARE_METATYPE(RadioFault)

class VirtualRadioTest : public QObject {
    Q_OBJECT

private slots:
    // The identification reply is the byte 'P' followed by 13 bytes from 0xA51. Each read reply
    // repeats the request's address and length after a 57 lead byte. The end frame closes the
    // session, and framesTaken counts all eight frames, Program included.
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
        // The memory starts filled with 0xFF, so only the stored block can match `data`.
        RadioProtocol radio(QByteArray(RadioMemorySize, char(0xFF)), {});
        const QByteArray data = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
        // The second write starts at 0xFFF8 with 16 bytes, so it runs past the end of memory.
        const auto actions = play(radio, {Program, QByteArray::fromHex("570A5010") + data,
                                          QByteArray::fromHex("57FFF810") + data});
        QCOMPARE(actions[1].reply, QByteArray::fromHex("06"));
        QCOMPARE(radio.memory().mid(0xA50, 16), data);
        QVERIFY2(actions[2].reply.isEmpty(), "a block beyond the memory is not acknowledged");
        // The block that was refused must not grow the memory either.
        QCOMPARE(radio.memory().size(), RadioMemorySize);
    }

    void onlyProgramOpensASession() {
        RadioProtocol radio(patternMemory(), {});
        // The first identify comes before any session and gets no reply. The junk frame contains a
        // partial "PROG" before the full word and still opens the session, and the next identify
        // gets the 14-byte identification.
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
        QTest::addColumn<bool>("vanish");
        // Hex of the true reply to frame 4, the read of 64 bytes at 0x0AB0. The first 8 hex
        // characters are the header.
        const QByteArray block = "570AB040" + patternMemory().mid(0xAB0, 64).toHex();
        QByteArray flippedData = patternMemory().mid(0x40, 64);
        flippedData[0] = char(flippedData[0] ^ 0x01);
        // Only the address in the header changes. mid(8) keeps the true data after the 4 header
        // bytes.
        QTest::newRow("wrong address")
            << RadioFault::WrongAddress << 4 << "570AF040" + block.mid(8) << 0 << false << false;
        // Frame 3 is an acknowledgement with no address, so its reply is unchanged.
        QTest::newRow("wrong address of a frame without one")
            << RadioFault::WrongAddress << 3 << QByteArray("06") << 0 << false << false;
        // Dropping 2 hex characters removes the last data byte.
        QTest::newRow("short") << RadioFault::ShortReply << 4 << block.left(block.size() - 2) << 0
                               << false << false;
        // Frame 1, Program, gets one extra 00 after its 06.
        QTest::newRow("long") << RadioFault::LongReply << 1 << QByteArray("0600") << 0 << false
                              << false;
        QTest::newRow("garbage") << RadioFault::Garbage << 3 << QByteArray("A5") << 0 << false
                                 << false;
        // The 400 ms delay matches the third field the test passes to the faulty radio.
        QTest::newRow("late") << RadioFault::LateReply << 5 << QByteArray("06") << 400 << false
                              << false;
        // Frame 6 gets no reply, and the line is hung up.
        QTest::newRow("hang-up") << RadioFault::HangUp << 6 << QByteArray() << 0 << true << false;
        // Frame 8, the end frame, gets no acknowledgement.
        QTest::newRow("no final ack")
            << RadioFault::NoFinalAck << 8 << QByteArray() << 0 << false << false;
        // Frame 6 reads 64 bytes at 0x40, and its first data byte comes back with the low bit
        // flipped.
        QTest::newRow("flipped read")
            << RadioFault::FlipRead << 6 << "57004040" + flippedData.toHex() << 0 << false << false;
        QTest::newRow("flipped read once")
            << RadioFault::FlipReadOnce << 6 << "57004040" + flippedData.toHex() << 0 << false
            << false;
        // Frame 5 is an acknowledgement with no data, so the flip leaves it alone.
        QTest::newRow("flipped read of a frame without data")
            << RadioFault::FlipRead << 5 << QByteArray("06") << 0 << false << false;
        // The identification reply to frame 2 still goes out whole, and the vanish flag is set on
        // it.
        QTest::newRow("vanish after the reply")
            << RadioFault::Vanish << 2 << "50" + patternMemory().mid(0xA51, 13).toHex() << 0
            << false << true;
    }
    void faultsHitTheNumberedFrame() {
        QFETCH(RadioFault, fault);
        QFETCH(int, frame);
        QFETCH(QByteArray, reply);
        QFETCH(int, delayMs);
        QFETCH(bool, hangUp);
        QFETCH(bool, vanish);
        // The sound radio gives the reference replies. Fault frames are 1-based, so frame n is
        // index n - 1.
        RadioProtocol sound(patternMemory(), {});
        const QList<RadioAction> expected = play(sound, ReadSession);
        // The third field is the delay a LateReply fault uses.
        RadioProtocol faulty(patternMemory(), {fault, frame, 400});
        const QList<RadioAction> actions = play(faulty, ReadSession);
        for (int i = 0; i < actions.size(); ++i) {
            const bool hit = i + 1 == frame;
            QCOMPARE(actions[i].reply, hit ? QByteArray::fromHex(reply) : expected[i].reply);
            QCOMPARE(actions[i].delayMs, hit ? delayMs : 0);
            QCOMPARE(actions[i].hangUp, hit && hangUp);
            QCOMPARE(actions[i].vanish, hit && vanish);
        }
    }

    void silenceLastsFromTheFrameOn_data() {
        QTest::addColumn<RadioFault>("fault");
        QTest::addColumn<int>("answered");
        // NoAnswer silences every frame from the first, even though the fault is given frame 3.
        QTest::newRow("no answer") << RadioFault::NoAnswer << 0;
        // SilentAfter answers frames 1 to 3, then stays silent through the rest of both sessions.
        QTest::newRow("silent after 3") << RadioFault::SilentAfter << 3;
    }
    void silenceLastsFromTheFrameOn() {
        QFETCH(RadioFault, fault);
        QFETCH(int, answered);
        RadioProtocol radio(patternMemory(), {fault, 3, 400});
        // Two sessions back to back show that the silence does not end when a new Program frame
        // opens a session.
        const QList<RadioAction> actions = play(radio, ReadSession + ReadSession);
        for (int i = 0; i < actions.size(); ++i)
            QCOMPARE(actions[i].reply.isEmpty(), i >= answered);
    }

    void optionsSetTheIdentificationAndPassword() {
        RadioOptions options;
        // Band 1 becomes the seventh identification byte, after "PZ614T". The next seven bytes are
        // the identity that the options leave unset.
        options.band = 1;
        options.password = QByteArray("ab");
        const QByteArray memory = initialRadioMemory(options);
        QCOMPARE(memory.mid(0xA50, 14),
                 QByteArray("PZ614T\x01", 7) + QByteArray::fromHex("01020304050607"));
        // The password is padded with 0xFF to 4 bytes at 0xABC.
        QCOMPARE(memory.mid(0xABC, 4), QByteArray("ab\xFF\xFF"));

        options.memory = patternMemory();
        // With its own memory and no band, byte 0xA56 is taken from the given memory. The model
        // tag "Z6" is padded with zeros to 5 bytes at 0xA51.
        options.band.reset();
        options.modelTag = QByteArray("Z6");
        const QByteArray own = initialRadioMemory(options);
        QCOMPARE(own.mid(0xA51, 6), QByteArray("Z6\0\0\0", 5) + patternMemory().mid(0xA56, 1));
        // Everything below the identification is copied unchanged from the given memory.
        QCOMPARE(own.left(0xA51), patternMemory().left(0xA51));
    }

    void theProgramMapsItselfAndDumpsItsMemory() {
        test::ProgramFolder home;
        const QString dump = home.file("dump.bin");
        QProcess process;
        // With --map-com 4 the program maps COM4 to its terminal in PortMap and prints the
        // terminal path as its first line.
        process.start(test::builtProgramFile(QStringLiteral("zrp614tx-radio")),
                      {"--map-com", "4", "--home", home.path(), "--band", "0", "--password", "pw",
                       "--dump-memory", dump});
        QVERIFY2(process.waitForReadyRead(5000), qPrintable(process.errorString()));
        const QString slave = QString::fromLocal8Bit(process.readLine()).trimmed();
        QCOMPARE(PortMap().devicePath(4), slave);

        // SerialLink opens COM4 through that mapping, not through the printed path.
        SerialLink link;
        link.setComPort(4);
        // Counts received() calls, and QTRY_COMPARE spins the event loop until each reply has
        // arrived.
        struct : CloneEvents {
            int replies = 0;
            void received(const QByteArray&) override { ++replies; }
            void timerExpired(LinkTimerId) override {}
        } events;
        link.setEvents(&events);
        QVERIFY2(link.open(), qPrintable(link.openErrorDetail()));
        link.send(Program);
        QTRY_COMPARE(events.replies, 1);
        // Writes 16 'x' bytes at address 0, which must show up in the dump.
        link.send(QByteArray::fromHex("57000010") + QByteArray(16, 'x'));
        QTRY_COMPARE(events.replies, 2);
        link.close();

        process.terminate();
        QVERIFY(process.waitForFinished(5000));
        // On SIGTERM the program exits with 0 after writing the dump.
        QCOMPARE(process.exitCode(), 0);
        const QByteArray memory = home.read("dump.bin");
        QCOMPARE(memory.size(), RadioMemorySize);
        QCOMPARE(memory.left(16), QByteArray(16, 'x'));
        // Band 0 is stored as a zero byte at 0xA56, and the password "pw" is padded with 0xFF.
        QCOMPARE(memory.at(0xA56), '\0');
        QCOMPARE(memory.mid(0xABC, 4), QByteArray("pw\xFF\xFF"));
        QCOMPARE(PortMap().devicePath(4), QString()); // no mapping to a vanished terminal
    }

    void pullingTheCableClosesTheLine() {
        VirtualRadio radio({});
        QVERIFY(radio.start());
        QSignalSpy closed(&radio, &VirtualRadio::lineClosed);
        // One hang-up closes the line and emits lineClosed once. The second hang-up emits nothing
        // more.
        radio.hangUp();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!radio.lineOpen());
        radio.hangUp();
        QCOMPARE(closed.size(), 1);
    }
    // A radio whose memory cell is weak: the write looks fine on the line, only a
    // read-back shows the block; writing again mends it.
    void aBlockStoredWrongIsStillAcknowledged() {
        // The number in a StoreWrong fault counts write frames, not frames. Program is frame 1
        // here, yet the second write, blocks[1], is the one hit, as the fleet test also shows.
        RadioProtocol radio(QByteArray(RadioMemorySize, char(0xFF)), {RadioFault::StoreWrong, 2});
        const QList<QByteArray> blocks = {QByteArray(16, 'a'), QByteArray(16, 'b'),
                                          QByteArray(16, 'c')};
        const QList<QByteArray> write = {writeFrame(0x000, blocks[0]), writeFrame(0x010, blocks[1]),
                                         writeFrame(0x020, blocks[2])};
        const QList<RadioAction> first = play(radio, QList<QByteArray>{Program} + write);
        for (const RadioAction& action : first)
            QCOMPARE(action.reply, Ack);
        QByteArray stored = blocks[1];
        // The stored block has the low bit of its first byte flipped, even though every reply was
        // an acknowledgement.
        stored[0] = char(stored[0] ^ 0x01);
        ZRP_COMPARE_BUFFERS(radio.memory().left(0x30), blocks[0] + stored + blocks[2]);

        // The session is still open because no end frame was sent. These are writes four to six,
        // so the fault does not fire again and all three blocks land intact.
        play(radio, write);
        ZRP_COMPARE_BUFFERS(radio.memory().left(0x30), blocks.join());
    }

    // The reply to frame 2 is flipped; then the block is read three more times,
    // and another block once.
    void aFlippedBlockReadsTrueAgainOnlyWhenFlippedOnce_data() {
        QTest::addColumn<RadioFault>("fault");
        QTest::addColumn<bool>("rereadsTrue");
        QTest::newRow("flip every read") << RadioFault::FlipRead << false;
        QTest::newRow("flip once") << RadioFault::FlipReadOnce << true;
    }
    void aFlippedBlockReadsTrueAgainOnlyWhenFlippedOnce() {
        QFETCH(RadioFault, fault);
        QFETCH(bool, rereadsTrue);
        const QByteArray readBlock = QByteArray::fromHex("52004040");
        const QByteArray trueReply =
            QByteArray::fromHex("57004040") + patternMemory().mid(0x40, 64);
        // Frame 2 is the first read of the 64 bytes at 0x40. Reads sit at odd indices, and the
        // acknowledgements at even ones.
        RadioProtocol radio(patternMemory(), {fault, 2});
        const QList<RadioAction> actions =
            play(radio, {Program, readBlock, Ack, readBlock, Ack, readBlock, Ack, readBlock, Ack,
                         QByteArray::fromHex("52008040")});
        QList<QByteArray> reads;
        for (int i = 1; i < 9; i += 2) {
            // Only data bytes change: the header and the length stay true.
            QCOMPARE(actions[i].reply.left(4), trueReply.left(4));
            QCOMPARE(actions[i].reply.size(), trueReply.size());
            reads.append(actions[i].reply);
        }
        // With FlipRead every reread is wrong and differs from the read before it. With
        // FlipReadOnce the rereads are true, so each one after the first true read equals the
        // last.
        QVERIFY(reads[0] != trueReply);
        for (int i = 1; i < reads.size(); ++i) {
            QCOMPARE(reads[i] == trueReply, rereadsTrue);
            QCOMPARE(reads[i] == reads[i - 1], rereadsTrue && i > 1);
        }
        // A different block reads true in both cases, and the stored memory never changes: the
        // flip happens only on the wire.
        QCOMPARE(actions.last().reply,
                 QByteArray::fromHex("57008040") + patternMemory().mid(0x80, 64));
        QCOMPARE(radio.memory(), patternMemory());
    }

    void lineNoiseFlipsOrRepeatsBytesAtItsRate_data() {
        QTest::addColumn<double>("rate");
        QTest::newRow("quiet") << 0.0;
        QTest::newRow("3 in 10000") << 0.0003;
        QTest::newRow("1 in 100") << 0.01;
        QTest::newRow("every byte") << 1.0;
    }
    void lineNoiseFlipsOrRepeatsBytesAtItsRate() {
        QFETCH(double, rate);
        constexpr int Bytes = 200'000;
        for (const auto direction : {LineNoise::ToRadio, LineNoise::FromRadio}) {
            // A fresh generator with seed 42 is used for each direction, so the second half of the
            // test can replay the same run.
            LineNoise noise(rate, 42);
            int flipped = 0, repeated = 0;
            QByteArray carried;
            for (int i = 0; i < Bytes; ++i) {
                // Since 13 is odd, i * 13 cycles through all 256 byte values.
                const char byte = char(i * 13);
                const QByteArray arrived = noise.cross(direction, byte);
                carried += arrived;
                // A repeat delivers the byte twice. A flip delivers one byte that differs from the
                // original in exactly one bit.
                if (arrived.size() == 2) {
                    QCOMPARE(arrived, QByteArray(2, byte));
                    ++repeated;
                } else if (arrived[0] != byte) {
                    QCOMPARE(qPopulationCount(quint8(arrived[0] ^ byte)), 1);
                    ++flipped;
                }
            }
            // Within six standard deviations of the rate.
            const double mean = rate * Bytes;
            // A binomial bound: for rate 0.01, mean = 2000 and the standard deviation is √1980 ≈
            // 44.5, so the spread is about 268. At rate 1 the spread is 1, so nearly every byte
            // must be hit, and at rate 0 none may be.
            const double spread = 6 * std::sqrt(mean * (1 - rate)) + 1;
            QVERIFY2(std::abs(flipped + repeated - mean) <= spread,
                     qPrintable(QString::number(flipped + repeated)));
            // Any rate above zero must produce both kinds of damage. At 0.0003 that is about 60
            // events in 200000 bytes.
            QCOMPARE(flipped > 0 && repeated > 0, rate > 0);

            LineNoise again(rate, 42);
            QByteArray repeatedRun;
            for (int i = 0; i < Bytes; ++i)
                repeatedRun += again.cross(direction, char(i * 13));
            QCOMPARE(repeatedRun, carried);
        }
    }

    // Noise hits the frames the radio takes (some acknowledgements are lost or
    // doubled) and the replies it sends (some come back changed); the same seed
    // gives the same run.
    void noiseCrossesThePortBothWays() {
        constexpr double Rate = 0.02;
        constexpr quint32 Seed = 7;
        const QByteArray sent = Program + QByteArray(400, '\x06');
        // The expected bytes are worked out offline with the same rate and seed that the
        // VirtualRadio gets below.
        const QByteArray expected = throughNoise(sent, LineNoise(Rate, Seed));
        QVERIFY(expected.size() > 300);
        // The comparison uses 401, one reply per frame sent (Program plus 400 acknowledgements),
        // to show that noise changed what the radio took.
        QVERIFY2(expected.size() != 401, "noise on the way to the radio");
        QVERIFY2(expected.count('\x06') != expected.size(), "noise on the way back");

        RadioOptions options;
        options.fault.kind = RadioFault::Noise;
        options.fault.noiseRate = Rate;
        options.fault.seed = Seed;
        VirtualRadio radio(options);
        QVERIFY2(radio.start(), qPrintable(radio.errorString()));
        ProgramPort program(radio.slavePath());
        QVERIFY(program.open());
        program.port().write(sent);
        // The real port must deliver exactly the offline stream, which holds only when the
        // VirtualRadio draws its noise in the order throughNoise uses.
        QTRY_COMPARE(program.received(), expected);
    }

    void aVanishingRadioTakesItsTerminalWithIt() {
        RadioOptions options;
        options.fault = {RadioFault::Vanish, 2};
        VirtualRadio radio(options);
        QVERIFY2(radio.start(), qPrintable(radio.errorString()));
        QSignalSpy closed(&radio, &VirtualRadio::lineClosed);
        ProgramPort program(radio.slavePath());
        QSignalSpy errors(&program.port(), &QSerialPort::errorOccurred);
        QVERIFY(program.open());

        QCOMPARE(program.exchange(Program, 1), Ack);
        // Vanish on frame 2 still delivers the full identification reply before the line closes.
        QCOMPARE(program.exchange(IdentifyFrame, 14), radio.memory().mid(0xA50, 14));
        QTRY_COMPARE(closed.size(), 1);
        // The terminal path is removed. A write after that makes the open QSerialPort report
        // ResourceError, and the path cannot be opened again.
        QVERIFY(!QFileInfo::exists(radio.slavePath()));
        program.port().write(Ack);
        QTRY_VERIFY(program.port().error() == QSerialPort::ResourceError);

        QSerialPort again(radio.slavePath());
        QVERIFY(!again.open(QIODevice::ReadWrite));
    }

    // Three radios on one terminal: the first unplugged by hand, the second
    // after its one session, the third the last. Each answers with its own
    // identity and serial number, nothing answers in between, and each keeps
    // what was written to it.
    void aFleetServesItsRadiosInTurn() {
        RadioOptions base;
        base.identity = QByteArray::fromHex("0A0B0C0D0E0FFF");
        Fleet fleet = numberedFleet(base, 3);
        // The StoreWrong fault hits the second radio's first write, so its first 'y' is stored as
        // 'y' ^ 1, which is 'x'.
        fleet.radios[1].fault = {RadioFault::StoreWrong, 1};
        fleet.radios[1].sessionsBeforeUnplug = 1;
        for (RadioOptions& each : fleet.radios)
            each.unplugTime = std::chrono::milliseconds(300);
        VirtualRadio radio(fleet);
        QVERIFY2(radio.start(), qPrintable(radio.errorString()));
        QSignalSpy changes(&radio, &VirtualRadio::radioChanged);
        ProgramPort program(radio.slavePath());
        QVERIFY(program.open());

        // numberedFleet counts the 7-byte identity up as one big-endian number, with the carry
        // going across bytes: ...0E0FFF is followed by ...0E1000.
        const QList<QByteArray> identities = {QByteArray::fromHex("0A0B0C0D0E0FFF"),
                                              QByteArray::fromHex("0A0B0C0D0E1000"),
                                              QByteArray::fromHex("0A0B0C0D0E1001")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(radio.currentRadio(), i);
            QCOMPARE(program.exchange(Program, 1), Ack);
            QCOMPARE(program.exchange(IdentifyFrame, 14),
                     QByteArray("PZ614T\x02", 7) + identities[i]);
            QCOMPARE(program.exchange(ReadSerialNo, 20).mid(4),
                     QByteArray("202612130000000") + char('1' + i));
            QCOMPARE(program.exchange(writeFrame(0, QByteArray(16, char('x' + i))), 1), Ack);
            QCOMPARE(program.exchange(EndFrame, 1), Ack);
            // The first radio is unplugged by hand after its session. The second unplugs by itself
            // after its one session.
            if (i == 0) QVERIFY(radio.nextRadio());
            if (i == 2) break;

            QTRY_COMPARE(radio.currentRadio(), -1);
            // The Program frame sent while no radio is plugged in must be counted as received, yet
            // draw no reply.
            const qint64 heard = radio.bytesReceived();
            program.received().clear();
            program.port().write(Program);
            QTRY_COMPARE(radio.bytesReceived(), heard + Program.size());
            QTRY_COMPARE(radio.currentRadio(), i + 1);
            QCOMPARE(program.received(), QByteArray());
        }
        QVERIFY(radio.nextRadio());
        QVERIFY(!radio.nextRadio());
        QCOMPARE(radio.currentRadio(), -1);
        // Changes alternate between unplugged (-1) and the next radio's index: -1, 1, -1, 2, -1.
        QCOMPARE(changes.size(), 5);
        for (int i = 0; i < changes.size(); ++i)
            QCOMPARE(changes[i][0].toInt(), i % 2 ? i / 2 + 1 : -1);

        QCOMPARE(radio.memoryOf(0).left(16), QByteArray(16, 'x'));
        QCOMPARE(radio.memoryOf(1).left(16), 'x' + QByteArray(15, 'y')); // 'y' ^ 1 stored first
        QCOMPARE(radio.memoryOf(2).left(16), QByteArray(16, 'z'));
        for (int i = 0; i < 3; ++i)
            ZRP_COMPARE_BUFFERS(radio.memoryOf(i).mid(16),
                                initialRadioMemory(fleet.radios[i]).mid(16));
    }

    void theProgramServesAFleetFile() {
        test::ProgramFolder home;
        // Comment lines, blank lines and trailing # comments are skipped, so the file names two
        // radios. The second gets the fleet's numbered serial and a StoreWrong fault on its first
        // write.
        home.write("fleet.txt", "# two radios\n"
                                "serial=SN00000000000042 band=1\n"
                                "\n"
                                "fault=store-wrong:1   # the second serial number of a fleet\n");
        RadioProcess process;
        const QString slave = process.start({"--fleet", home.file("fleet.txt"), "--unplug-ms", "50",
                                             "--dump-memory", home.file("dump.bin")});
        QVERIFY(!slave.isEmpty());
        QTRY_VERIFY(process.told().contains("radio 1 of 2 plugged in, serial SN00000000000042"));
        ProgramPort program(slave);
        QVERIFY(program.open());

        QCOMPARE(program.exchange(Program, 1), Ack);
        // mid(6) skips "PZ614T". Radio 1 shows band 01 and identity 01..07, and radio 2 shows band
        // 02 and the identity one higher.
        QCOMPARE(program.exchange(IdentifyFrame, 14).mid(6),
                 QByteArray::fromHex("0101020304050607"));
        QCOMPARE(program.exchange(writeFrame(0, QByteArray(16, 'x')), 1), Ack);
        // SIGUSR1 unplugs the current radio and plugs in the next.
        process.signal(SIGUSR1);
        QTRY_VERIFY(process.told().contains("radio 2 of 2 plugged in, serial 2026121300000002"));
        QCOMPARE(program.exchange(Program, 1), Ack);
        QCOMPARE(program.exchange(IdentifyFrame, 14).mid(6),
                 QByteArray::fromHex("0201020304050608"));
        QCOMPARE(program.exchange(writeFrame(0, QByteArray(16, 'y')), 1), Ack);

        QCOMPARE(process.stop(), 0);
        // With a fleet, --dump-memory dump.bin writes one file per radio, numbered from 1.
        QCOMPARE(home.read("dump-1.bin").left(16), QByteArray(16, 'x'));
        QCOMPARE(home.read("dump-2.bin").left(16), 'x' + QByteArray(15, 'y'));
    }

    void aBadFleetFileIsAUsageError_data() {
        QTest::addColumn<QByteArray>("fleet");
        QTest::addColumn<QString>("told");
        // Each bad file must end the program with exit code 2 and a message naming the file and,
        // where there is one, the line.
        QTest::newRow("unknown option")
            << QByteArray("band=1\nspeed=9600\n") << "fleet.txt line 2: Unknown option 'speed'.";
        QTest::newRow("two faults") << QByteArray("fault=no-answer fault=hang-up:3\n")
                                    << "fleet.txt line 1: only one fault at a time";
        QTest::newRow("a fault without its number")
            << QByteArray("fault=store-wrong\n") << "fleet.txt line 1: Missing value after";
        QTest::newRow("no radio") << QByteArray("# nobody\n") << "fleet.txt names no radio";
    }
    void aBadFleetFileIsAUsageError() {
        QFETCH(QByteArray, fleet);
        QFETCH(QString, told);
        test::ProgramFolder home;
        home.write("fleet.txt", fleet);
        QProcess process;
        process.start(test::builtProgramFile(QStringLiteral("zrp614tx-radio")),
                      {"--fleet", home.file("fleet.txt")});
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitCode(), 2);
        const QString error = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(error.contains(told), qPrintable(error));
    }

    // The radio maps itself in mysetup.ini while it runs; another program may
    // write the file meanwhile.
    void mysetupIsLeftAsItWasFound_data() {
        // The radio maps COM4 while it runs. Another writer may map COM1 in the meantime.
        QTest::addColumn<QByteArray>("before");        // empty: no file
        QTest::addColumn<QString>("writtenMeanwhile"); // a device mapped as COM1 meanwhile
        QTest::addColumn<QByteArray>("after");
        const QByteArray settings = "[language]\ncomPort=2\n\n[ports]\nCOM4=/dev/ttyUSB0\n";
        QTest::newRow("no file") << QByteArray() << QString() << QByteArray();
        // COM4 is already mapped in the file, yet the radio still takes it while it runs.
        // Afterwards the file comes back byte for byte with its LF line endings.
        QTest::newRow("its own line endings, the number taken")
            << settings << QString() << settings;
        // Once another writer has changed the file, it ends up with CRLF line endings, and the
        // COM1 entry is kept while COM4 returns to its old device.
        QTest::newRow("written meanwhile")
            << settings << "/dev/ttyUSB9"
            << QByteArray("[language]\r\ncomPort=2\r\n\r\n[ports]\r\nCOM4=/dev/ttyUSB0\r\n"
                          "COM1=/dev/ttyUSB9\r\n");
        // With no file before and no writer meanwhile, neither the file nor the language folder
        // may be left behind.
        QTest::newRow("written meanwhile, no file before")
            << QByteArray() << "/dev/ttyUSB9" << QByteArray("[ports]\r\nCOM1=/dev/ttyUSB9\r\n");
    }
    void mysetupIsLeftAsItWasFound() {
        QFETCH(QByteArray, before);
        QFETCH(QString, writtenMeanwhile);
        QFETCH(QByteArray, after);
        test::ProgramFolder home;
        const QString ini = home.file("language/mysetup.ini");
        if (!before.isEmpty()) home.write("language/mysetup.ini", before);
        RadioProcess process;
        const QString slave = process.start({"--map-com", "4", "--home", home.path()});
        QCOMPARE(PortMap().devicePath(4), slave);
        if (!writtenMeanwhile.isEmpty()) QVERIFY(PortMap().map(1, writtenMeanwhile));
        QCOMPARE(process.stop(), 0);
        if (after.isEmpty()) {
            QVERIFY(!QFileInfo::exists(ini));
            QVERIFY(!QFileInfo::exists(home.file("language")));
        } else {
            QCOMPARE(home.read("language/mysetup.ini"), after);
        }
    }
};

// Runs the tests under QCoreApplication, which provides the event loop that qWaitFor, QTRY_*,
// QSerialPort and QProcess signals depend on.
QTEST_GUILESS_MAIN(VirtualRadioTest)
#include "tst_virtual_radio.moc"
