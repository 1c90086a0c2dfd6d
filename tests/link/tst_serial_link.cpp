#include "core/link/port_map.h"
#include "serial/serial_link.h"
#include "sim/virtual_radio.h"
#include "test_support.h"

#include <QtTest>

using namespace zrp;

namespace {

// Records what the line delivers.
struct Recorder : CloneEvents {
    QList<QByteArray> replies;
    QList<LinkTimerId> expiries;
    QStringList failures;
    void received(const QByteArray& bytes) override { replies.append(bytes); }
    void timerExpired(LinkTimerId timer) override { expiries.append(timer); }
    void lineFailed(const QString& reason) override { failures.append(reason); }
};

// A link that notes its requests for low latency.
struct WatchedLink : SerialLink {
    QList<qintptr> lowLatencyAsked;
    bool requestLowLatency(qintptr handle) override {
        lowLatencyAsked.append(handle);
        return SerialLink::requestLowLatency(handle);
    }
};

const QByteArray Program = QByteArrayLiteral("PROGRAM");

} // namespace

class SerialLinkTest : public QObject {
    Q_OBJECT

    // A link open on a started radio, with `recorder` as its sink.
    [[nodiscard]] static bool openOn(SerialLink& link, VirtualRadio& radio, Recorder& recorder) {
        ZRP_CHECK2(radio.start(), qPrintable(radio.errorString()));
        link.setEvents(&recorder);
        link.setPort(radio.slavePath());
        ZRP_CHECK2(link.open(), qPrintable(link.openErrorDetail()));
        return true;
    }

    // Sends `frame` expecting `threshold` bytes and waits for the reply.
    [[nodiscard]] static bool exchange(SerialLink& link, Recorder& recorder,
                                       const QByteArray& frame, int threshold) {
        const qsizetype before = recorder.replies.size();
        link.setThreshold(threshold);
        link.send(frame);
        ZRP_CHECK2(QTest::qWaitFor([&] { return recorder.replies.size() == before + 1; }),
                   "no reply came");
        return true;
    }

private slots:
    void aReplyIsHandedOverWhenTheThresholdHasArrived_data() {
        QTest::addColumn<bool>("paced");
        QTest::newRow("at once") << false;
        QTest::newRow("byte by byte at 9600 baud") << true;
    }
    void aReplyIsHandedOverWhenTheThresholdHasArrived() {
        QFETCH(bool, paced);
        RadioOptions options;
        options.paced = paced;
        options.memory = QByteArray(RadioMemorySize, '\x11');
        VirtualRadio radio(options);
        SerialLink link;
        Recorder recorder;
        QVERIFY(openOn(link, radio, recorder));

        QVERIFY(exchange(link, recorder, Program, 1));
        QVERIFY(exchange(link, recorder, QByteArray::fromHex("52004040"), 68));
        QCOMPARE(recorder.replies.size(), 2);
        QCOMPARE(recorder.replies[0], QByteArray::fromHex("06"));
        QCOMPARE(recorder.replies[1], QByteArray::fromHex("57004040") + QByteArray(64, '\x11'));
    }

    void bytesBeyondTheThresholdAreDropped() {
        RadioOptions options;
        options.fault = {RadioFault::LongReply, 1};
        VirtualRadio radio(options);
        SerialLink link;
        Recorder recorder;
        QVERIFY(openOn(link, radio, recorder));

        QVERIFY(exchange(link, recorder, Program, 1)); // answered 06 00
        const qint64 before = link.bytesReceived();
        QVERIFY(exchange(link, recorder, QByteArray(1, '\x02'), 4));
        // The whole 14-byte identification has come in; only its first 4 bytes count.
        QTRY_COMPARE(link.bytesReceived() - before, 14);
        QCOMPARE(recorder.replies,
                 (QList<QByteArray>{QByteArray::fromHex("06"), radio.memory().mid(0xA50, 4)}));
    }

    void sendingDropsWhatArrivedBefore() {
        VirtualRadio radio({});
        SerialLink link;
        Recorder recorder;
        QVERIFY(openOn(link, radio, recorder));

        // The acknowledgement stays short of the threshold and must not lead the next reply.
        link.setThreshold(14);
        link.send(Program);
        QTRY_COMPARE(link.bytesReceived(), 1);
        QVERIFY(exchange(link, recorder, QByteArray(1, '\x02'), 14));
        QCOMPARE(recorder.replies, QList<QByteArray>{radio.memory().mid(0xA50, 14)});
    }

    void timersExpireOnceUnlessStopped() {
        SerialLink link;
        Recorder recorder;
        link.setEvents(&recorder);
        link.startTimer(LinkTimerId::LinkTimer, 100);
        link.startTimer(LinkTimerId::WaitTimer, 5);
        link.stopTimer(LinkTimerId::LinkTimer);
        QTRY_COMPARE(recorder.expiries.size(), 1);
        // Due after the stopped timer would have been: it must come alone.
        link.startTimer(LinkTimerId::WaitTimer, 150);
        QTRY_COMPARE(recorder.expiries.size(), 2);
        QCOMPARE(recorder.expiries,
                 (QList<LinkTimerId>{LinkTimerId::WaitTimer, LinkTimerId::WaitTimer}));
    }

    void aComNumberOpensTheMappedDevice() {
        test::ProgramFolder home;
        VirtualRadio radio({});
        QVERIFY(radio.start());
        QVERIFY(PortMap().map(5, radio.slavePath()));
        SerialLink link;
        Recorder recorder;
        link.setEvents(&recorder);
        link.setComPort(5);
        QVERIFY2(link.open(), qPrintable(link.openErrorDetail()));
        QVERIFY(exchange(link, recorder, Program, 1));
        link.close();
        QVERIFY(!link.isOpen());
    }

    void aFailedOpenTellsWhy_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unmapped number") << "COM6"
                                         << "COM6 is not mapped to a device";
        QTest::newRow("missing device") << "/dev/zrp-no-such-port"
                                        << "/dev/zrp-no-such-port: ";
    }
    void aFailedOpenTellsWhy() {
        QFETCH(QString, port);
        QFETCH(QString, reason);
        test::ProgramFolder home;
        SerialLink link;
        link.setPort(port);
        QVERIFY(!link.open());
        QVERIFY(!link.isOpen());
        QVERIFY2(link.openErrorDetail().startsWith(reason), qPrintable(link.openErrorDetail()));
        QVERIFY(link.openErrorDetail().size() > reason.size());
    }

    // Every open asks the driver for low latency on the port just opened; a
    // driver without it (a pseudo-terminal) leaves the port working.
    void everyOpenAsksForLowLatency() {
        VirtualRadio radio(RadioOptions{});
        WatchedLink link;
        Recorder recorder;
        QVERIFY(openOn(link, radio, recorder));
        QCOMPARE(link.lowLatencyAsked.size(), 1);
        QVERIFY(link.lowLatencyAsked.first() >= 0);
        QVERIFY(exchange(link, recorder, Program, 1));
        QVERIFY(link.open());
        QCOMPARE(link.lowLatencyAsked.size(), 2);
    }

    // A device that goes away is reported at once, with the device and the
    // system's reason, and the port is closed; no timer has to run out.
    void aVanishedDeviceIsReportedAtOnce() {
        VirtualRadio radio(RadioOptions{});
        SerialLink link;
        Recorder recorder;
        QVERIFY(openOn(link, radio, recorder));
        radio.hangUp();
        link.send(Program);
        QTRY_COMPARE(recorder.failures.size(), 1);
        QVERIFY2(recorder.failures.first().startsWith(radio.slavePath() + QStringLiteral(": ")),
                 qPrintable(recorder.failures.first()));
        QVERIFY(!link.isOpen());
        QVERIFY(recorder.replies.isEmpty());
    }

    // A write the system refuses (the far end of the line is gone) fails the
    // send itself: the sink hears it before send() returns, before any timer
    // could run out, and exactly once although the device keeps failing.
    void aRefusedWriteFailsTheSendItself_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("handshake") << Program;
        QTest::newRow("data block") << (QByteArray::fromHex("57000010") + QByteArray(16, '\x5A'));
    }
    void aRefusedWriteFailsTheSendItself() {
        QFETCH(QByteArray, frame);
        VirtualRadio radio(RadioOptions{});
        SerialLink link;
        Recorder recorder;
        QVERIFY(openOn(link, radio, recorder));
        QVERIFY(exchange(link, recorder, Program, 1));
        link.startTimer(LinkTimerId::LinkTimer, 200);
        const qint64 radioHeard = radio.bytesReceived();

        // No event-loop pass between the hang-up and the write: the port has
        // not yet seen the hang-up on its read side.
        radio.hangUp();
        link.send(frame);

        QCOMPARE(recorder.failures.size(), 1);
        const QString prefix = radio.slavePath() + QStringLiteral(": ");
        QVERIFY2(recorder.failures.first().startsWith(prefix) &&
                     recorder.failures.first().size() > prefix.size(),
                 qPrintable(recorder.failures.first()));
        QVERIFY(!link.isOpen());
        // Nothing more comes: no second report, no late reply, nothing reached the radio.
        QTRY_COMPARE(recorder.expiries.size(), 1);
        QCOMPARE(recorder.failures.size(), 1);
        QCOMPARE(recorder.replies.size(), 1);
        QCOMPARE(radio.bytesReceived(), radioHeard);
    }
};

QTEST_GUILESS_MAIN(SerialLinkTest)
#include "tst_serial_link.moc"
