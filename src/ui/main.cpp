#include "ui/app/file_chooser.h"
#include "ui/app/startup.h"
#include "ui/common/message_box_prompter.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zrp::ui::MessageBoxPrompter prompter;
    zrp::ui::DialogFileChooser files;
    zrp::ui::Program program(QLocale::system().name(), prompter, files);
    return app.exec();
}
