// Clone transfers against the virtual radio through the real serial path
// (SerialLink over a pseudo-terminal, CloneEngine): a paced read, write and
// write with its read-back, whose elapsed time is set against the time the
// frame bytes need on a 9600 baud line, and an unpaced read, whose time is all
// program and line overhead.
// Prints figures; never fails on time.
#include "core/app/prompter.h"
#include "core/channels/channel_ops.h"
#include "core/image/document.h"
#include "core/link/clone_engine.h"
#include "core/link/radio_job.h"
#include "serial/serial_link.h"
#include "sim/virtual_radio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

using namespace zrp;

namespace {

constexpr double BytesPerSecond = 960; // 9600 baud, 8N1: ten bit times a byte
constexpr int UnpacedRuns = 7;

using Clock = std::chrono::steady_clock;

// Between the engine and the line: measures how long the program itself takes
// from a reply handed over to the next frame sent, to tell the program's share
// of a turn of the line from the operating system's wake-ups.
class TurnClock : public CloneRelay {
public:
    using CloneRelay::CloneRelay;

    void send(const QByteArray& bytes) override {
        if (replied_) {
            programNs_ += (Clock::now() - *replied_).count();
            replied_.reset();
            ++turns_;
        }
        CloneRelay::send(bytes);
    }
    void received(const QByteArray& bytes) override {
        replied_ = Clock::now();
        CloneRelay::received(bytes);
    }

    double programUsPerTurn() const { return turns_ ? double(programNs_) / 1000.0 / turns_ : 0; }

private:
    std::optional<Clock::time_point> replied_;
    qint64 programNs_ = 0;
    int turns_ = 0;
};

struct Run {
    bool ok = false;
    double elapsedMs = 0;
    qint64 wireBytes = 0; // both directions
    int frames = 0;       // command frames, each one turn of the line
    double programUsPerTurn = 0;
};

enum class Kind { Read, Write, WriteVerified };

Run transfer(Kind kind, bool paced) {
    RadioOptions options;
    options.paced = paced;
    VirtualRadio radio(options);
    if (!radio.start()) {
        std::fprintf(stderr, "cannot start the virtual radio: %s\n",
                     qPrintable(radio.errorString()));
        return {};
    }
    ScriptedPrompter prompter;
    prompter.queue(Answer::Ok); // the confirmation of the read or write
    Document doc(prompter);
    for (int row = 1; row <= 16; ++row)
        CreateChannel(doc, 1, row, QString::number(440.0 + row * 0.0125, 'f', 5));
    SettingFlags flags{};
    SerialLink link;
    link.setPort(radio.slavePath());
    TurnClock turns(link);
    CloneEngine engine(doc, turns, flags);
    turns.setEvents(&engine);
    link.setEvents(&turns);

    RadioJob job(engine, doc);

    Run run;
    QEventLoop loop;
    const auto end = [&](bool ok) {
        run.ok = ok;
        loop.quit();
    };
    QObject::connect(&engine, &CloneEngine::finished, &loop, [&](CloneEngine::Operation, bool ok) {
        if (!job.busy()) end(ok);
    });
    QObject::connect(&job, &RadioJob::finished, &loop, end);
    QElapsedTimer clock;
    clock.start();
    const bool started = kind == Kind::Read    ? engine.ReadFromRadio()
                         : kind == Kind::Write ? engine.WriteToRadio()
                                               : job.write(RadioJob::Options::verified());
    if (!started) return {};
    loop.exec();
    run.elapsedMs = double(clock.nsecsElapsed()) / 1e6;
    run.wireBytes = radio.bytesReceived() + radio.bytesSent();
    run.frames = radio.framesTaken();
    run.programUsPerTurn = turns.programUsPerTurn();
    if (!run.ok)
        std::fprintf(stderr, "transfer failed: %s\n", qPrintable(prompter.shown.join(" / ")));
    return run;
}

void printPaced(const char* name, const Run& run) {
    const double wireMs = double(run.wireBytes) * 1000.0 / BytesPerSecond;
    std::printf("paced %-12s elapsed %8.1f ms  wire %8.1f ms (%lld bytes)  ratio %.4f  (goal <= "
                "1.005)%s\n",
                name, run.elapsedMs, wireMs, static_cast<long long>(run.wireBytes),
                run.elapsedMs / wireMs, run.ok ? "" : "  FAILED");
    // Every turn of the line (reply in, next frame out) adds the wake-up latency
    // of both ends to the byte times; the program's own share is measured apart.
    std::printf("             %d frames, %.0f us over the wire time per frame, of which the "
                "program %.0f us\n",
                run.frames, (run.elapsedMs - wireMs) * 1000.0 / std::max(run.frames, 1),
                run.programUsPerTurn);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    printPaced("read", transfer(Kind::Read, true));
    printPaced("write", transfer(Kind::Write, true));
    // Both sessions' frames count as wire time: the write and its read-back.
    printPaced("write+verify", transfer(Kind::WriteVerified, true));

    QList<double> times;
    bool allOk = true;
    for (int i = 0; i < UnpacedRuns; ++i) {
        const Run run = transfer(Kind::Read, false);
        allOk = allOk && run.ok;
        times.append(run.elapsedMs);
    }
    std::sort(times.begin(), times.end());
    std::printf("unpaced read  median %.1f ms  best %.1f ms  worst %.1f ms over %d runs  (goal < "
                "50 ms)%s\n",
                times[UnpacedRuns / 2], times.first(), times.last(), UnpacedRuns,
                allOk ? "" : "  FAILED");
    return 0;
}
