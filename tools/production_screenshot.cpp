// A picture of the "Write to Group of Radios" window for the README: a short
// production job over three virtual radios on COM3, the second of another
// model, in the language of the given locale.
//   zrp-production-screenshot <locale> <out.png>    (for example under xvfb-run)
#include "core/app/prompter.h"
#include "core/channels/channel_ops.h"
#include "core/link/port_map.h"
#include "sim/virtual_radio.h"
#include "ui/app/file_chooser.h"
#include "ui/app/frm_main.h"
#include "ui/app/splash_window.h"
#include "ui/app/startup.h"
#include "ui/link/frm_production.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>

namespace {

constexpr int RadioCom = 3;

bool waitFor(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(30'000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    using namespace zrp;
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <locale> <out.png>\n", argv[0]);
        return 2;
    }
    ScriptedPrompter prompter; // nothing may wait for an answer here
    ui::DialogFileChooser files;
    ui::Program program(QString::fromLocal8Bit(argv[1]), prompter, files);
    program.splash()->finish();
    QTemporaryDir work;
    for (int row = 1; row <= 4; ++row) // the golden plan
        SaveChannelCell(program.document(), 1, row, ChannelField::RxFreq,
                        QString::number(438.0 + row * 0.025, 'f', 5));

    RadioOptions base;
    base.paced = true; // true line timing, so the seconds and radios per hour are real
    base.unplugTime = std::chrono::milliseconds(300);
    Fleet fleet = numberedFleet(base, 3);
    fleet.radios[1].modelTag = QByteArrayLiteral("Z618T");
    // The radios answer from a thread of their own, as real radios answer
    // whatever the window is busy painting.
    QThread line;
    QObject lineContext;
    lineContext.moveToThread(&line);
    line.start();
    std::unique_ptr<VirtualRadio> radio;
    const auto onLine = [&](auto&& act) {
        QMetaObject::invokeMethod(&lineContext, act, Qt::BlockingQueuedConnection);
    };
    const auto stopLine = qScopeGuard([&] {
        onLine([&] { radio.reset(); });
        line.quit();
        line.wait();
    });
    bool started = false;
    QString slavePath;
    onLine([&] {
        radio = std::make_unique<VirtualRadio>(fleet);
        started = radio->start();
        slavePath = started ? radio->slavePath() : radio->errorString();
    });
    if (!started) {
        std::fprintf(stderr, "cannot start the virtual radio: %s\n", qPrintable(slavePath));
        return 1;
    }
    const auto currentRadio = [&] {
        int current = -1;
        onLine([&] { current = radio->currentRadio(); });
        return current;
    };
    // The picture's port is borrowed from the program folder's map and given back.
    const QString mappedBefore = PortMap().devicePath(RadioCom);
    PortMap().map(RadioCom, slavePath);
    const auto restoreMap = qScopeGuard([&] { PortMap().map(RadioCom, mappedBefore); });

    ui::FrmProduction window(program.document(), RadioCom, program.state().safety, QString());
    window.findChild<QLineEdit*>(QStringLiteral("txtLog"))
        ->setText(work.filePath(QStringLiteral("produce.csv")));
    window.findChild<QLineEdit*>(QStringLiteral("txtFolder"))
        ->setText(work.filePath(QStringLiteral("backups")));
    window.resize(1100, 600);
    window.show();
    auto* start = window.findChild<QPushButton*>(QStringLiteral("cmdStart"));
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("tblLog"));
    for (int radioIndex = 0; radioIndex < 3; ++radioIndex) {
        if (!waitFor([&] { return currentRadio() == radioIndex && start->isEnabled(); })) return 1;
        start->click();
        if (!waitFor([&] { return table->rowCount() == radioIndex + 1; })) return 1;
        onLine([&] { radio->nextRadio(); });
    }
    waitFor([&] { return start->isEnabled(); });
    const int result = window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    window.reject();
    prompter.queue(Answer::No); // quitting closes the main window: nothing to save
    return result;
}
