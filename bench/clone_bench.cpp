// Clone transfers against the virtual radio through the real serial path
// (SerialLink over a pseudo-terminal, CloneEngine): a paced read and write,
// whose elapsed time is set against the time the frame bytes need on a 9600
// baud line, and an unpaced read, whose time is all program and line overhead.
// Prints figures; never fails on time.
#include "core/app/prompter.h"
#include "core/channels/channel_ops.h"
#include "core/image/document.h"
#include "core/link/clone_engine.h"
#include "link/serial_link.h"
#include "sim/virtual_radio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cstdio>

using namespace zrp;

namespace {

constexpr double BytesPerSecond = 960; // 9600 baud, 8N1: ten bit times a byte
constexpr int UnpacedRuns = 7;

struct Run {
    bool ok = false;
    double elapsedMs = 0;
    qint64 wireBytes = 0; // both directions
    int frames = 0;       // command frames, each one turn of the line
};

Run transfer(CloneEngine::Operation op, bool paced) {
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
    CloneEngine engine(doc, link, flags);
    link.setEvents(&engine);

    Run run;
    QEventLoop loop;
    QObject::connect(&engine, &CloneEngine::finished, &loop, [&](CloneEngine::Operation, bool ok) {
        run.ok = ok;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    const bool started =
        op == CloneEngine::Operation::ReadImage ? engine.ReadFromRadio() : engine.WriteToRadio();
    if (!started) return {};
    loop.exec();
    run.elapsedMs = double(clock.nsecsElapsed()) / 1e6;
    run.wireBytes = radio.bytesReceived() + radio.bytesSent();
    run.frames = radio.framesTaken();
    if (!run.ok)
        std::fprintf(stderr, "transfer failed: %s\n", qPrintable(prompter.shown.join(" / ")));
    return run;
}

void printPaced(const char* name, const Run& run) {
    const double wireMs = double(run.wireBytes) * 1000.0 / BytesPerSecond;
    std::printf("paced %-5s  elapsed %8.1f ms  wire %8.1f ms (%lld bytes)  ratio %.4f  (goal <= "
                "1.01)%s\n",
                name, run.elapsedMs, wireMs, static_cast<long long>(run.wireBytes),
                run.elapsedMs / wireMs, run.ok ? "" : "  FAILED");
    // Every turn of the line (reply in, next frame out) adds the wake-up latency
    // of both ends on top of the byte times.
    std::printf("             %d frames, %.0f us over the wire time per frame\n", run.frames,
                (run.elapsedMs - wireMs) * 1000.0 / std::max(run.frames, 1));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    printPaced("read", transfer(CloneEngine::Operation::ReadImage, true));
    printPaced("write", transfer(CloneEngine::Operation::WriteImage, true));

    QList<double> times;
    bool allOk = true;
    for (int i = 0; i < UnpacedRuns; ++i) {
        const Run run = transfer(CloneEngine::Operation::ReadImage, false);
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
