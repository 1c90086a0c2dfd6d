#include "../core/link_fixtures.h"
#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/link/clone_engine.h"
#include "core/link/clone_io.h"
#include "core/link/memory_map.h"
#include "serial/serial_link.h"
#include "sim/virtual_radio.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace zrp;

namespace {

// The link timers run this many times faster than the radio's own, so that a
// silent line gives up in a fraction of a second; the radio answers at once.
constexpr int TimeScale = 10;

// The serial link with shortened timers; everything else is the real port.
class QuickLine : public CloneRelay {
public:
    using CloneRelay::CloneRelay;
    void startTimer(LinkTimerId timer, int ms) override {
        CloneRelay::startTimer(timer, ms / TimeScale);
    }
};

using Operation = CloneEngine::Operation;

// Frames a whole transfer takes, to aim a fault inside it.
int framesOf(Operation op) {
    switch (op) {
    case Operation::ReadImage:
        return 6 + 2 * 64;
    case Operation::WriteImage:
        return 6 + 166;
    default:
        return 4 + 2 * 16;
    }
}

const QList<RadioFault> Faults = {
    RadioFault::SilentAfter, RadioFault::WrongAddress, RadioFault::ShortReply,
    RadioFault::LongReply,   RadioFault::Garbage,      RadioFault::NoFinalAck,
    RadioFault::LateReply,   RadioFault::HangUp,       RadioFault::NoAnswer,
};

QByteArray randomBytes(QRandomGenerator& random, int size) {
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

} // namespace

class FaultSoakTest : public QObject {
    Q_OBJECT

private slots:
    // Reads, writes and information reads in random order against a radio that
    // misbehaves at a random frame half of the time; the retry question gets a
    // random answer. After each: the engine idle with its port closed, a failed
    // read left the document as it was, a finished write left the radio holding
    // the encoded image, and the radio's memory above the image untouched.
    void randomFaultsLeaveNothingHalfDone() {
        test::ProgramFolder home;
        const quint32 seed = 0x614;
        QRandomGenerator random(seed);

        ScriptedPrompter prompter;
        Document doc(prompter);
        test::fillFullDocument(doc);
        doc.CommitImage();
        SerialLink link;
        QuickLine line(link);
        SettingFlags settingFlags{};
        CloneEngine engine(doc, line, settingFlags);
        link.setEvents(&engine);
        QSignalSpy finished(&engine, &CloneEngine::finished);

        QByteArray memory = initialRadioMemory({});
        memory.replace(0, 0xA50, randomBytes(random, 0xA50));
        memory.replace(0xA80, 0x100, randomBytes(random, 0x100));
        memory.replace(RadioAddr::Password, PasswordSize, QByteArray(PasswordSize, '\xFF'));
        QMap<Operation, int> succeeded, failed;

        for (int round = 0; round < 210; ++round) {
            const QString where = QStringLiteral("round %1 (seed %2)").arg(round).arg(seed);
            const auto op = Operation(1 + random.bounded(3));
            RadioOptions options;
            options.memory = memory;
            if (random.bounded(2))
                options.fault = {Faults[random.bounded(int(Faults.size()))],
                                 1 + random.bounded(framesOf(op)), 3 * 300 / TimeScale};
            VirtualRadio radio(options);
            QVERIFY2(radio.start(), qPrintable(radio.errorString()));
            link.setPort(radio.slavePath());

            doc.TestDataEnabled = random.bounded(4) == 0;
            doc.TestData.fill(int16_t(round));
            if (op == Operation::WriteImage)
                doc.Image.ChannelCount = int16_t(1 + random.bounded(128));
            const QByteArray imageBefore = packImage(doc.Image);
            const QByteArray savedBefore = packImage(doc.SavedImage);
            RadioBuf expected;
            EncodeImage(doc, expected);

            prompter.answers.clear();
            if (op != Operation::ReadInfo) prompter.queue(Answer::Ok); // the confirmation
            for (int retry = random.bounded(2); retry > 0; --retry)
                prompter.queue(Answer::Ok);

            finished.clear();
            QVERIFY2(test::startOperation(engine, op), qPrintable(where));
            QVERIFY2(finished.wait(20000), qPrintable(where));
            QCOMPARE(finished.size(), 1);
            const bool success = finished[0][1].toBool();
            (success ? succeeded : failed)[op]++;

            QVERIFY2(!engine.busy(), qPrintable(where));
            QVERIFY2(!link.isOpen(), qPrintable(where));
            const QByteArray now = radio.memory();
            if (op == Operation::ReadImage && !success) {
                QVERIFY2(packImage(doc.Image) == imageBefore, qPrintable(where));
                QVERIFY2(packImage(doc.SavedImage) == savedBefore, qPrintable(where));
            }
            if (op == Operation::ReadImage && success)
                ZRP_COMPARE_BUFFERS(engine.radioBuf().toByteArray(), now);
            if (op == Operation::WriteImage && success) {
                // The radio's own identification goes back to it, all else is the image.
                for (int a = RadioAddr::Identification; a < RadioAddr::Identification + 14; ++a)
                    if (a != RadioAddr::BandIndex) expected[a] = uint8_t(memory[a]);
                ZRP_COMPARE_BUFFERS(now.left(0xA60), expected.read(0, 0xA60));
            }
            if (op != Operation::WriteImage || !doc.TestDataEnabled)
                ZRP_COMPARE_BUFFERS(now.mid(0xA60), memory.mid(0xA60));
            else
                ZRP_COMPARE_BUFFERS(now.mid(0xA60, RadioAddr::TestDataBlock - 0xA60),
                                    memory.mid(0xA60, RadioAddr::TestDataBlock - 0xA60));
            memory = now;
        }
        qInfo("succeeded (read, write, info): %d %d %d; failed: %d %d %d",
              succeeded[Operation::ReadImage], succeeded[Operation::WriteImage],
              succeeded[Operation::ReadInfo], failed[Operation::ReadImage],
              failed[Operation::WriteImage], failed[Operation::ReadInfo]);
        for (const Operation op :
             {Operation::ReadImage, Operation::WriteImage, Operation::ReadInfo}) {
            QVERIFY(succeeded[op] > 0);
            QVERIFY(failed[op] > 0);
        }
    }
};

QTEST_GUILESS_MAIN(FaultSoakTest)
#include "tst_fault_soak.moc"
