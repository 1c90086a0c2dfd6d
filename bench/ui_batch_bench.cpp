// Batch apply over 128 channels with the channel table and the batch window
// open, under the offscreen platform: the time from a click on the apply
// button to its return, and to the table repainted after it. Each run applies
// a different start frequency, so every channel changes. Prints figures;
// never fails on time.
#include "ui/common/window_names.h"
#include "ui_bench.h"

#include "core/app/prompter.h"
#include "core/channels/channel_ops.h"
#include "core/image/codecs.h"
#include "ui/app/file_chooser.h"
#include "ui/app/frm_main.h"
#include "ui/app/splash_window.h"
#include "ui/app/startup.h"
#include "ui/common/window_registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <memory>

using namespace zrp;

namespace {

constexpr int Runs = 41;

} // namespace

int main(int argc, char** argv) {
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    bench::ProgramFolder home;
    ScriptedPrompter prompter;
    ui::DialogFileChooser files;
    ui::Program program(QStringLiteral("en_US"), prompter, files, 60000);
    program.splash()->finish();
    QApplication::processEvents();

    const ui::WindowEntry& batchEntry = *program.windows().entry(ui::WindowName::FrmCHBatch);
    Document& doc = program.document();
    for (int group = 1; group <= 8; ++group)
        for (int row = 1; row <= 16; ++row)
            CreateChannel(doc, group, row, QStringLiteral("%1.00000").arg(400 + row));
    QWidget* table = program.mainWindow().openWindow(ui::WindowName::frmCommChInfo);
    std::unique_ptr<QWidget> batch(batchEntry.factory(program, &program.mainWindow()));
    batch->show();
    QApplication::processEvents();

    auto* apply = batch->findChild<QPushButton*>(QStringLiteral("CommandApply"));
    auto* rxStart = batch->findChild<QLineEdit*>(QStringLiteral("Text2_0"));
    if (!apply || !rxStart || !table) {
        std::fprintf(stderr, "batch apply: the apply button, start box or table is missing\n");
        return 1;
    }
    std::vector<double> applied, repainted;
    for (int run = 0; run < Runs; ++run) {
        rxStart->setText(QStringLiteral("%1.12500").arg(410 + run % 20));
        QElapsedTimer clock;
        clock.start();
        apply->click();
        applied.push_back(double(clock.nsecsElapsed()) / 1e6);
        table->repaint();
        repainted.push_back(double(clock.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
    }
    const auto a = bench::summarize(applied);
    const auto r = bench::summarize(repainted);
    std::printf("batch apply, 128 channels, table and batch window open, %d runs (ms)\n", Runs);
    std::printf("  apply:               median %6.2f  min %6.2f  max %6.2f   (goal < 20)\n",
                a.median, a.min, a.max);
    std::printf("  apply and repaint:   median %6.2f  min %6.2f  max %6.2f\n", r.median, r.min,
                r.max);
    // What the last apply left, to show it changed the channels.
    for (const int no : {1, 128}) {
        const int position = doc.FindChannel(no);
        std::printf(
            "  channel %d after the last apply: RX %s\n", no,
            position ? qPrintable(CodeToFreq(doc, doc.Image.channel(position).RxFreq.text(), false))
                     : "(none)");
    }
    return 0;
}
