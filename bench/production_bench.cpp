// A production run with automatic start against paced virtual radios (true
// 9600 baud), on one cable and on four at once, through the real serial path.
// Per radio: the time from the first frame of its backup to the last byte of
// its verify, over the wire time of the bytes of those three sessions; per
// run: radios per hour, the dealer taking a second to swap each radio.
// Prints figures; never fails on time.
#include "core/app/prompter.h"
#include "core/channels/channel_ops.h"
#include "core/image/document.h"
#include "core/production/production_job.h"
#include "serial/serial_link.h"
#include "sim/virtual_radio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace zrp;

namespace {

constexpr double BytesPerSecond = 960; // 9600 baud, 8N1: ten bit times a byte
constexpr int RadiosPerCable = 5;

// Between a station's engine and its line: times the sessions of one radio,
// from the first frame after its backup begins to the last reply byte.
class Stopwatch : public CloneRelay {
public:
    using CloneRelay::CloneRelay;

    void arm() {
        armed_ = true;
        first_.reset();
        bytes_ = 0;
    }
    void send(const QByteArray& bytes) override {
        if (armed_) {
            if (!first_) first_ = clock_.nsecsElapsed();
            bytes_ += bytes.size();
        }
        CloneRelay::send(bytes);
    }
    void received(const QByteArray& bytes) override {
        if (armed_) {
            bytes_ += bytes.size();
            last_ = clock_.nsecsElapsed();
        }
        CloneRelay::received(bytes);
    }
    // Elapsed ms and wire ms of the radio just ended.
    std::pair<double, double> radioEnded() {
        armed_ = false;
        const double elapsed = first_ ? double(last_ - *first_) / 1e6 : 0;
        return {elapsed, double(bytes_) * 1000.0 / BytesPerSecond};
    }

    static void startClock() { clock_.start(); }

private:
    static inline QElapsedTimer clock_;
    bool armed_ = false;
    std::optional<qint64> first_;
    qint64 last_ = 0;
    qint64 bytes_ = 0;
};

struct RunFigures {
    int radios = 0;
    int ok = 0;
    double worstRatio = 0;
    double radiosPerHour = 0;
};

RunFigures run(int cables) {
    std::printf("\n%d cable(s), %d radios each, --auto:\n", cables, RadiosPerCable);
    ScriptedPrompter prompter;
    Document golden(prompter);
    for (int row = 1; row <= 16; ++row)
        CreateChannel(golden, 1, row, QString::number(440.0 + row * 0.0125, 'f', 5));
    QTemporaryDir work;

    std::vector<std::unique_ptr<VirtualRadio>> radios;
    std::map<QString, VirtualRadio*> byPort;
    std::map<QString, Stopwatch*> watches;
    ProductionJob::Setup setup;
    for (int c = 0; c < cables; ++c) {
        RadioOptions base;
        base.paced = true;
        base.serialNo = QByteArray::number(2026121300000001LL + 100 * c);
        radios.push_back(std::make_unique<VirtualRadio>(numberedFleet(base, RadiosPerCable)));
        if (!radios.back()->start()) {
            std::fprintf(stderr, "cannot start the virtual radio: %s\n",
                         qPrintable(radios.back()->errorString()));
            return {};
        }
        setup.ports << radios.back()->slavePath();
        byPort[radios.back()->slavePath()] = radios.back().get();
    }
    setup.logPath = work.filePath(QStringLiteral("job.csv"));
    setup.folder = work.filePath(QStringLiteral("backups"));
    setup.autoStart = true;
    setup.count = cables * RadiosPerCable;

    // The watch owns its serial link; the station owns the watch.
    class WatchedLine : public Stopwatch {
    public:
        WatchedLine(std::unique_ptr<SerialLink> link) : Stopwatch(*link), link_(std::move(link)) {}

    private:
        std::unique_ptr<SerialLink> link_;
    };
    ProductionJob job(golden, setup, [&watches](const QString& port, CloneEvents& events) {
        auto link = std::make_unique<SerialLink>();
        link->setPort(port);
        SerialLink& raw = *link;
        auto line = std::make_unique<WatchedLine>(std::move(link));
        raw.setEvents(line.get());
        line->setEvents(&events);
        watches[port] = line.get();
        return std::unique_ptr<CloneIo>(std::move(line));
    });
    RunFigures figures;
    QElapsedTimer clock;
    double lastEndMs = 0;
    QObject::connect(&job, &ProductionJob::phaseChanged, &job,
                     [&watches](const QString& port, RadioJob::Phase phase) {
                         if (phase == RadioJob::Phase::Backup) watches[port]->arm();
                     });
    QObject::connect(&job, &ProductionJob::radioEnded, &job, [&](const JobRecord& record) {
        const auto [elapsed, wire] = watches[record.port]->radioEnded();
        const double ratio = wire > 0 ? elapsed / wire : 0;
        ++figures.radios;
        if (record.ok()) {
            ++figures.ok;
            figures.worstRatio = std::max(figures.worstRatio, ratio);
        }
        lastEndMs = double(clock.nsecsElapsed()) / 1e6;
        std::printf("  %-12s %s %-6s backup to verify %8.1f ms  wire %8.1f ms  ratio %.4f\n",
                    qPrintable(record.port), qPrintable(record.serial), qPrintable(record.result),
                    elapsed, wire, ratio);
        // The dealer unplugs it; the next radio of that cable answers a second later.
        byPort[record.port]->nextRadio();
    });
    QEventLoop loop;
    QObject::connect(&job, &ProductionJob::jobFinished, &loop, &QEventLoop::quit);
    Stopwatch::startClock();
    clock.start();
    QStringList errors;
    if (!job.start(errors)) {
        std::fprintf(stderr, "the job did not start: %s\n", qPrintable(errors.join(" / ")));
        return {};
    }
    loop.exec();
    figures.radiosPerHour = lastEndMs > 0 ? figures.radios * 3'600'000.0 / lastEndMs : 0;
    std::printf("  %d of %d radios ok, worst ratio %.4f (goal <= 1.02), %.0f radios per hour\n",
                figures.ok, figures.radios, figures.worstRatio, figures.radiosPerHour);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const RunFigures one = run(1);
    const RunFigures four = run(4);
    std::printf("\nradios per hour: 1 cable %.0f, 4 cables %.0f, %.2f times (goal >= 3.9)\n",
                one.radiosPerHour, four.radiosPerHour,
                one.radiosPerHour > 0 ? four.radiosPerHour / one.radiosPerHour : 0);
    return 0;
}
