// Peak memory of the desktop program with every editor window open, under the
// offscreen platform: the program started as a user starts it (splash cut
// short), a document of 128 channels, then each editor that exists opened and
// painted. Prints the resident sizes; never fails.
#include "ui/common/window_names.h"
#include "ui_bench.h"

#include "core/app/prompter.h"
#include "core/channels/channel_ops.h"
#include "ui/app/file_chooser.h"
#include "ui/app/frm_main.h"
#include "ui/app/splash_window.h"
#include "ui/app/startup.h"
#include "ui/common/window_registry.h"

#include <QApplication>
#include <cstdio>
#include <memory>

using namespace zrp;

namespace {

// Every editor of the program; those not built yet are skipped.
const QLatin1String Editors[] = {ui::WindowName::frmCommChInfo, ui::WindowName::FrmCHInfoEdit,
                                 ui::WindowName::FrmCHBatch,    ui::WindowName::FrmOptFeatures,
                                 ui::WindowName::FrmKeyAssignm, ui::WindowName::FrmScanInfo,
                                 ui::WindowName::FrmEmbMsg,     ui::WindowName::FrmTestData};

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    bench::ProgramFolder home;
    const long atStart = bench::statusKb("VmRSS");

    ScriptedPrompter prompter;
    ui::DialogFileChooser files;
    ui::Program program(QStringLiteral("en_US"), prompter, files, 60000);
    program.splash()->finish();
    settle();
    const long started = bench::statusKb("VmHWM");

    Document& doc = program.document();
    for (int group = 1; group <= 8; ++group)
        for (int row = 1; row <= 16; ++row)
            CreateChannel(doc, group, row, QStringLiteral("%1.12500").arg(400 + group * 8 + row));

    // Modal editors are shown without their own event loop so they stay open with the rest.
    std::vector<std::unique_ptr<QWidget>> modal;
    QStringList opened;
    for (const QString window : Editors) {
        const ui::WindowEntry& entry = *program.windows().entry(window);
        if (entry.kind == ui::WindowKind::Modal) {
            modal.emplace_back(entry.factory(program, &program.mainWindow()));
            modal.back()->show();
        } else {
            program.mainWindow().openWindow(window);
        }
        opened << window;
        settle();
    }
    const long peak = bench::statusKb("VmHWM");
    const long resident = bench::statusKb("VmRSS");

    std::printf("memory of the desktop program, offscreen, 128 channels\n");
    std::printf("  before start-up (Qt loaded):   %6.1f MB resident\n", atStart / 1024.0);
    std::printf("  main window shown:             %6.1f MB peak\n", started / 1024.0);
    std::printf("  every editor open:             %6.1f MB peak, %.1f MB resident   (goal < 60)\n",
                peak / 1024.0, resident / 1024.0);
    std::printf("  editors open: %s\n", qPrintable(opened.join(QLatin1String(", "))));
    return 0;
}
