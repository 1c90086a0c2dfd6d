#pragma once

// The running desktop program for the shell's widget tests: a fresh program
// folder with the shipped data, scripted questions and file dialogs, and the
// per-user settings store in a temporary folder.
#include "core/app/prompter.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/new_document.h"
#include "core/lang/lang.h"
#include "test_support.h"
#include "ui/app/frm_main.h"
#include "ui/app/splash_window.h"
#include "ui/app/startup.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"
#include "widget_actions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace zrp::test {

// A data file in the folder, told apart from others by its time-out timer.
inline QString makeDataFile(const ProgramFolder& folder, const QString& name, int totTime) {
    ScriptedPrompter quiet;
    Document other(quiet);
    NewDocument(other);
    other.Image.OptFeatures.TotTime = int16_t(totTime);
    const QString path = folder.file(name);
    return SaveDataFile(other, path) ? path : QString();
}

class Shell {
public:
    explicit Shell(const QString& locale = QStringLiteral("en_US"),
                   const std::function<void(ProgramFolder&)>& prepare = {})
        : folder(true) {
        if (prepare) prepare(folder);
        program = std::make_unique<ui::Program>(locale, prompter, files, 60000);
        program->splash()->finish();
    }
    ~Shell() {
        program.reset();
        setLangIndex(LangEnglish);
        setStartLangIndex(LangEnglish);
    }

    ui::FrmMain& main() { return program->mainWindow(); }
    Document& doc() { return program->document(); }
    QAction* action(const QString& name) { return main().findChild<QAction*>(name); }

    // The object names of the loaded child and tool windows, child windows first.
    QStringList loadedWindows() {
        QStringList names;
        for (QMdiSubWindow* sub : main().mdiArea()->subWindowList())
            if (!sub->isHidden() && sub->widget()) names.append(sub->widget()->objectName());
        if (main().loadedWindow(ui::WindowName::FrmCHInfoEdit))
            names.append(ui::WindowName::FrmCHInfoEdit);
        return names;
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    ScriptedFiles files;
    std::unique_ptr<ui::Program> program;
};

} // namespace zrp::test
