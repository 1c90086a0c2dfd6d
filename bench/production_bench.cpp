// A production run with automatic start against paced virtual radios (true
// 9600 baud, zrp614tx-radio processes), on one cable and on four at once,
// through the real serial path.
// Per radio: the time from the first frame of its backup to the last byte of
// its verify, over the wire time of the bytes of those three sessions; per
// run: radios per hour, the dealer taking a second to swap each radio.
// Prints figures; never fails on time.
#include "core/app/prompter.h"
#include "core/channels/channel_ops.h"
#include "core/image/document.h"
#include "core/production/production_job.h"
#include "serial/serial_link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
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
// from the first frame after its backup begins to the last reply byte, and
// the program's own share of it (from a reply handed over to the next frame
// sent, the gaps between the sessions included), to tell it from the wake-ups
// of a busy machine.
class Stopwatch : public CloneRelay {
public:
    using CloneRelay::CloneRelay;

    struct Figures {
        double elapsedMs, wireMs, programMs;
    };

    void arm() {
        armed_ = true;
        first_.reset();
        bytes_ = 0;
        programNs_ = 0;
        last_ = 0;
    }
    void send(const QByteArray& bytes) override {
        if (armed_) {
            const qint64 now = clock_.nsecsElapsed();
            if (!first_) first_ = now;
            if (last_) programNs_ += now - last_;
            last_ = 0;
            bytes_ += bytes.size();
        }
        CloneRelay::send(bytes);
    }
    void received(const QByteArray& bytes) override {
        if (armed_) {
            bytes_ += bytes.size();
            last_ = end_ = clock_.nsecsElapsed();
        }
        CloneRelay::received(bytes);
    }
    Figures radioEnded() {
        armed_ = false;
        return {first_ ? double(end_ - *first_) / 1e6 : 0, double(bytes_) * 1000.0 / BytesPerSecond,
                double(programNs_) / 1e6};
    }

    static void startClock() { clock_.start(); }

private:
    static inline QElapsedTimer clock_;
    bool armed_ = false;
    std::optional<qint64> first_;
    qint64 last_ = 0; // the last reply, until the next frame goes out
    qint64 end_ = 0;
    qint64 bytes_ = 0;
    qint64 programNs_ = 0;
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

    // Each cable's radios in a process of their own, as real radios are: the
    // program's event loop serves only the program. A radio goes once its
    // verify ended (the fourth session with the look that found it), and the
    // next answers a second later: the dealer swapping radios.
    std::vector<std::unique_ptr<QProcess>> radios;
    std::map<QString, Stopwatch*> watches;
    ProductionJob::Setup setup;
    const QString radioProgram =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zrp614tx-radio");
    for (int c = 0; c < cables; ++c) {
        auto radio = std::make_unique<QProcess>();
        radio->start(radioProgram, {"--paced", "--radios", QString::number(RadiosPerCable),
                                    "--serial", QString::number(2026121300000001LL + 100 * c),
                                    "--swap-after-sessions", "4", "--unplug-ms", "1000"});
        if (!radio->waitForReadyRead(5000)) {
            std::fprintf(stderr, "cannot start %s\n", qPrintable(radioProgram));
            return {};
        }
        const QString terminal = QString::fromLocal8Bit(radio->readLine()).trimmed();
        setup.ports << terminal.mid(terminal.indexOf(QStringLiteral("/dev/")));
        radios.push_back(std::move(radio));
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
    QObject::connect(&job, &ProductionJob::message, &job,
                     [](const QString& port, const QString& text) {
                         std::printf("  %s: %s\n", qPrintable(port), qPrintable(text));
                     });
    QObject::connect(&job, &ProductionJob::radioEnded, &job, [&](const JobRecord& record) {
        const auto [elapsed, wire, program] = watches[record.port]->radioEnded();
        const double ratio = wire > 0 ? elapsed / wire : 0;
        ++figures.radios;
        if (record.ok()) {
            ++figures.ok;
            figures.worstRatio = std::max(figures.worstRatio, ratio);
        }
        lastEndMs = double(clock.nsecsElapsed()) / 1e6;
        std::printf("  %-12s %s %-6s backup to verify %8.1f ms  wire %8.1f ms  ratio %.4f  "
                    "(program %.0f ms)\n",
                    qPrintable(record.port), qPrintable(record.serial), qPrintable(record.result),
                    elapsed, wire, ratio, program);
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
    for (const auto& radio : radios) {
        radio->terminate();
        radio->waitForFinished(5000);
    }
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
