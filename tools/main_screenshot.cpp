// Pictures of the main window for the README: the program as a user sees it
// after start-up, in the language of the given locale; with --rows, rows of
// the channel table selected by their header, with the row menu open.
//   zrp-main-screenshot <locale> <out.png> [--rows]    (for example under xvfb-run)
#include "core/app/prompter.h"
#include "core/channels/channel_ops.h"
#include "ui/app/file_chooser.h"
#include "ui/app/frm_main.h"
#include "ui/app/splash_window.h"
#include "ui/app/startup.h"
#include "ui/channels/channel_table_rows.h"
#include "ui/channels/frm_comm_ch_info.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool rows = argc == 4 && QByteArray(argv[3]) == "--rows";
    if (argc != 3 && !rows) {
        std::fprintf(stderr, "usage: %s <locale> <out.png> [--rows]\n", argv[0]);
        return 2;
    }
    zrp::ScriptedPrompter prompter; // nothing may wait for an answer here
    zrp::ui::DialogFileChooser files;
    zrp::ui::Program program(QString::fromLocal8Bit(argv[1]), prompter, files);
    program.splash()->finish();
    zrp::ui::FrmMain& main = program.mainWindow();
    main.move(0, 0);
    main.resize(966, 700); // the size of a first start
    // A few channels, entered the way the channel table enters them.
    const char* const frequencies[] = {"438.02500", "438.05000", "438.07500",
                                       "438.10000", "446.00625", "446.01875"};
    for (int row = 1; row <= 6; ++row)
        zrp::SaveChannelCell(program.document(), 1, row, zrp::ChannelField::RxFreq,
                             QLatin1String(frequencies[row - 1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    auto* table =
        qobject_cast<zrp::ui::FrmCommChInfo*>(main.loadedWindow(QStringLiteral("frmCommChInfo")));
    QMenu* menu = table->rows().menu();
    QPoint menuAt;
    if (rows) {
        QTimer::singleShot(1000, &app, [&] {
            table->rows().selectRows({2, 3, 4});
            auto* grid = table->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
            const QRect header = grid->visualRect(grid->model()->index(3, 0));
            menuAt = grid->viewport()->mapTo(&main, header.center());
            menu->popup(main.mapToGlobal(menuAt));
        });
    }
    int result = 1;
    QTimer::singleShot(1500, &app, [&] {
        QPixmap picture = main.grab();
        if (rows) { // the menu is a window of its own: it is drawn where it stands
            QPainter painter(&picture);
            painter.drawPixmap(menuAt, menu->grab());
        }
        result = picture.save(out) ? 0 : 1;
        prompter.queue(zrp::Answer::No); // quitting closes the window: leave the channels unsaved
        app.quit();
    });
    app.exec();
    return result;
}
