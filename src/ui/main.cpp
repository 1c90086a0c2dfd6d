/*
 * Starts the graphical program. A command-line information request is answered before any
 * QApplication exists; otherwise the program gets the system locale, message-box prompts and file
 * dialogs, and it opens a file given as the first argument after the splash.
 */
#include "ui/app/command_line.h"
#include "ui/app/file_chooser.h"
#include "ui/app/startup.h"
#include "ui/common/message_box_prompter.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    if (const auto exitCode = zrp::ui::answerInformationRequest(argc, argv)) return *exitCode;
    QApplication app(argc, argv);
    zrp::ui::MessageBoxPrompter prompter;
    zrp::ui::DialogFileChooser files;
    zrp::ui::Program program(QLocale::system().name(), prompter, files);
    // `zrp614tx FILE.dat`, as a file manager starts it.
    if (const QStringList arguments = app.arguments(); arguments.size() > 1)
        program.openAfterSplash(arguments.at(1));
    return app.exec();
}
