#pragma once

#include <QDialog>

namespace zrp {
class Prompter;
}

namespace zrp::ui {

// The About box: the application title and the program version; in Chinese
// also a button that starts the system's information tool when there is one.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(Prompter& prompter, QWidget* parent = nullptr);

    // The system information tool found on this machine, or empty.
    static QString systemInfoTool();

private:
    void startSystemInfo();
    Prompter& prompter_;
};

} // namespace zrp::ui
