#pragma once

#include "ui/app/program_root.h"

#include <QObject>
#include <QRect>
#include <memory>

namespace zrp {
class Prompter;
}

namespace zrp::ui {

class FileChooser;
class FrmMain;
class SplashWindow;

// The running desktop program: the root that owns the program's state, and
// the main window. The constructor runs the start-up sequence in order: the
// dec.tbl check, the language from the locale, the port settings (comPort
// written back), the splash window, the test-data switch, a new document, the
// main window (not shown), Setting.ini. When the splash closes the main window
// shows; when the main window closes the exit steps run.
class Program : public QObject, public ProgramRoot {
    Q_OBJECT
public:
    // `localeName` as QLocale::system().name() gives it: "zh_CN" starts in Chinese.
    Program(const QString& localeName, Prompter& prompter, FileChooser& files,
            int splashMilliseconds = 2000);
    ~Program() override;

    FrmMain& mainWindow() { return *main_; }
    SplashWindow* splash() const;
    // A data file named on the command line: it opens when the main window
    // shows after the splash.
    void openAfterSplash(const QString& path);

    // The exit steps: the window geometry in the settings store (unless
    // minimized) and Setting.ini.
    void runExitSteps();

private:
    std::unique_ptr<FrmMain> main_;
    std::unique_ptr<SplashWindow> splash_;
};

// The main window's position and size in the per-user settings store: under
// the application title, section "Settings", keys MainLeft, MainTop, MainWidth
// and MainHeight in twips (defaults 100, 100, 14500, 10500).
QRect storedMainGeometry();
void storeMainGeometry(const QRect& geometry);

} // namespace zrp::ui
