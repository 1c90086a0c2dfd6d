// The clone engine's receive path fed any byte sequences and timer expiries in
// any order. The tests' fake line stands in for the serial port; a radio behind it
// answers the frames the engine sends, so that whole transfers are reached.
//
// Input: a set-up of 6 bytes (operation and switches, the answers to the
// questions, the radio's band, model and password, the document's channel
// count), then events, each chosen by one byte:
//   % 4 == 0  the radio answers the last frame: as it is, with one byte changed,
//             not at all, or with a stray byte appended
//   % 4 == 1  any bytes arrive (length from the next byte)
//   % 4 == 2  LinkTimer expires, % 4 == 3 WaitTimer expires (when running)
#include "../tests/core/link_fixtures.h"
#include "fuzz_support.h"

#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/link/clone_engine.h"
#include "sim/radio_protocol.h"
#include "sim/virtual_radio.h"

using namespace zrp;

namespace {

// The radio's answer to a whole frame, or nothing.
QByteArray answer(RadioProtocol& radio, const QByteArray& frame) {
    QByteArray reply;
    for (const char byte : frame)
        if (const auto action = radio.take(byte); action && !action->hangUp) reply = action->reply;
    return reply;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t setup = in.byte();
    const uint8_t answers = in.byte();
    const uint8_t band = in.byte();
    const uint8_t model = in.byte();
    const uint8_t password = in.byte();
    const uint8_t channels = in.byte();

    ScriptedPrompter prompter;
    for (int bit = 0; bit < 8; ++bit)
        prompter.queue(answers >> bit & 1 ? Answer::Ok : Answer::Cancel);
    Document doc(prompter);
    doc.TestDataEnabled = setup & 4;
    for (int p = 1; p <= channels % 4; ++p) {
        doc.Image.channel(p).ChannelNo = int16_t(p * 37 % MaxChannels + 1);
        ++doc.Image.ChannelCount;
    }

    RadioOptions options;
    options.band = band % 4;
    if (model & 1) options.modelTag = QByteArrayLiteral("Z6XXT");
    if (password % 3) options.password = password % 3 == 1 ? QByteArray("ab") : QByteArray("  ");
    RadioProtocol radio(initialRadioMemory(options), {});

    test::FakeLine line;
    line.openSucceeds = !(setup & 8);
    SettingFlags settingFlags{};
    CloneEngine engine(doc, line, settingFlags);
    QObject::connect(&engine, &CloneEngine::passwordNeeded, [&] {
        engine.setEnteredPassword(QString::fromLatin1(in.bytes(in.byte() % 5)));
        engine.passwordAnswered();
    });

    const QByteArray imageBefore = packImage(doc.Image);
    bool faithful = true; // the line carried only the radio's own answers
    int finishedCount = 0;
    QObject::connect(&engine, &CloneEngine::finished, [&](CloneEngine::Operation op, bool success) {
        ++finishedCount;
        ZRP_FUZZ_CHECK(!engine.busy());
        ZRP_FUZZ_CHECK(!line.isOpen());
        ZRP_FUZZ_CHECK(line.running.isEmpty());
        if (op == CloneEngine::Operation::ReadImage && !success)
            ZRP_FUZZ_CHECK(packImage(doc.Image) == imageBefore);
        if (!faithful || !success) return;
        const QByteArray memory = radio.memory();
        const QByteArray buf = engine.radioBuf().toByteArray();
        if (op == CloneEngine::Operation::ReadImage) ZRP_FUZZ_CHECK(buf == memory);
        if (op == CloneEngine::Operation::WriteImage)
            ZRP_FUZZ_CHECK(buf.left(0xA60) == memory.left(0xA60));
    });

    // A busy engine always waits on a timer, or it would hang for good; an
    // idle one holds no port.
    const auto checkState = [&] {
        ZRP_FUZZ_CHECK(engine.busy() ? !line.running.isEmpty() : !line.isOpen());
    };

    test::startOperation(engine, CloneEngine::Operation(1 + setup % 3));
    checkState();

    while (!in.empty() && engine.busy()) {
        const uint8_t event = in.byte();
        switch (event % 4) {
        case 0: {
            QByteArray reply = answer(radio, line.lastFrame());
            switch (event >> 2 & 3) {
            case 1:
                if (!reply.isEmpty()) reply[in.byte() % reply.size()] = char(in.byte());
                faithful = false;
                break;
            case 2:
                reply.clear();
                break;
            case 3:
                reply.append(char(in.byte()));
                break;
            }
            // The line hands over a reply once the threshold's count has arrived.
            if (reply.size() >= line.threshold && line.isOpen())
                engine.received(reply.left(line.threshold));
            break;
        }
        case 1: {
            const QByteArray bytes = in.bytes(in.byte() % 80);
            faithful = false;
            if (line.isOpen()) engine.received(bytes);
            break;
        }
        default: {
            const LinkTimerId timer =
                event % 4 == 2 ? LinkTimerId::LinkTimer : LinkTimerId::WaitTimer;
            if (line.running.contains(timer)) engine.timerExpired(timer);
            break;
        }
        }
        checkState();
    }

    // A line gone quiet ends every operation once the questions are answered.
    for (int expiries = 0; engine.busy(); ++expiries) {
        ZRP_FUZZ_CHECK(expiries < 1000);
        engine.timerExpired(line.running.contains(LinkTimerId::WaitTimer) ? LinkTimerId::WaitTimer
                                                                          : LinkTimerId::LinkTimer);
        checkState();
    }
    ZRP_FUZZ_CHECK(finishedCount <= 1);
    return 0;
}
