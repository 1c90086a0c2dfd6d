// Start-up of the desktop program under the offscreen platform, each run a
// fresh process: from the process start to the splash painted, and to the main
// window painted after the splash. The splash's own wait is cut short the
// moment it has painted, as a click on it would, so it is not in the figure.
// Prints figures; never fails on time.
#include "ui_bench.h"

#include "core/app/prompter.h"
#include "ui/app/file_chooser.h"
#include "ui/app/frm_main.h"
#include "ui/app/splash_window.h"
#include "ui/app/startup.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>

using namespace zrp;

namespace {

constexpr int Runs = 15;
const char* const ChildFlag = "--child";
const char* const StartVariable = "ZRP_BENCH_START_NS";

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Prints the milliseconds since the parent started this process at each first
// paint of the splash and of the main window, then quits.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(qint64 startNs) : startNs_(startNs) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        if (auto* splash = qobject_cast<ui::SplashWindow*>(object); splash && !splashSeen_) {
            splashSeen_ = true;
            report("splash");
            QTimer::singleShot(0, splash, &ui::SplashWindow::finish);
        } else if (qobject_cast<ui::FrmMain*>(object) && !mainSeen_) {
            mainSeen_ = true;
            report("main");
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    void report(const char* what) const {
        std::printf("%s %.3f\n", what, double(nowNs() - startNs_) / 1e6);
        std::fflush(stdout);
    }
    qint64 startNs_;
    bool splashSeen_ = false;
    bool mainSeen_ = false;
};

int child(int argc, char** argv) {
    const qint64 startNs = qEnvironmentVariable(StartVariable).toLongLong();
    QApplication app(argc, argv);
    PaintWatch watch(startNs);
    app.installEventFilter(&watch);
    ScriptedPrompter prompter;
    ui::DialogFileChooser files;
    ui::Program program(QStringLiteral("en_US"), prompter, files, 60000);
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    bench::useOffscreenPlatform();
    if (argc > 1 && std::strcmp(argv[1], ChildFlag) == 0) return child(argc, argv);

    QCoreApplication app(argc, argv);
    bench::ProgramFolder home;
    std::vector<double> splash, shown;
    for (int run = 0; run < Runs; ++run) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const qint64 startNs = nowNs();
        env.insert(QString::fromLatin1(StartVariable), QString::number(startNs));
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildFlag)});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::fprintf(stderr, "run %d failed: %s\n", run,
                         process.readAllStandardError().constData());
            return 1;
        }
        for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 2) continue;
            (parts[0] == "splash" ? splash : shown).push_back(parts[1].toDouble());
        }
    }
    if (splash.size() != Runs || shown.size() != Runs) {
        std::fprintf(stderr, "not every run reported both paints\n");
        return 1;
    }
    const auto s = bench::summarize(splash);
    const auto m = bench::summarize(shown);
    std::printf("start-up, offscreen, %d fresh processes (ms from process start)\n", Runs);
    std::printf("  splash painted:      median %7.1f  min %7.1f  max %7.1f   (goal < 150)\n",
                s.median, s.min, s.max);
    std::printf(
        "  main window painted: median %7.1f  min %7.1f  max %7.1f   (splash wait excluded)\n",
        m.median, m.min, m.max);
    return 0;
}
