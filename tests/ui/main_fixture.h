#pragma once

// The running desktop program for the shell's widget tests: a fresh program
// folder with the shipped data, scripted questions and file dialogs, and the
// per-user settings store in a temporary folder.
#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/lang/lang.h"
#include "test_support.h"
#include "ui/app/file_chooser.h"
#include "ui/app/frm_main.h"
#include "ui/app/splash_window.h"
#include "ui/app/startup.h"
#include "ui/common/window_registry.h"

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

// The open and save dialogs answered from lists; an empty list is a cancelled dialog.
class ScriptedFiles : public ui::FileChooser {
public:
    QString openFileName(QWidget*, const QString& filter) override {
        filters.append(filter);
        ++openAsked;
        return openPaths.isEmpty() ? QString() : openPaths.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& filter, const QString& preset) override {
        filters.append(filter);
        savePresets.append(preset);
        return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
    }
    QStringList openPaths;
    QStringList savePaths;
    QStringList filters;
    QStringList savePresets; // one per save dialog shown
    int openAsked = 0;
};

// The per-user settings store of this test process, away from the user's own.
inline QString isolateSettingsStore() {
    static QTemporaryDir store;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, store.path());
    return store.path();
}

// The entries of a list, in order.
inline QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// Runs `step` on the next modal dialog once it is the active window; a dialog
// that `step` leaves open (a failed check) is rejected, so no test hangs.
inline void onNextDialog(std::function<void(QDialog*)> step) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        const QPointer<QDialog> guard(dialog);
        if (QTest::qWaitForWindowActive(dialog))
            step(dialog);
        else
            QTest::qFail("the dialog never became active", __FILE__, __LINE__);
        if (guard && guard->isVisible()) guard->reject();
    });
    poll->start();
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
        for (const char* tool : {"FrmCHInfoEdit"})
            if (main().loadedWindow(QLatin1String(tool))) names.append(QLatin1String(tool));
        return names;
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    ScriptedFiles files;
    std::unique_ptr<ui::Program> program;
};

} // namespace zrp::test
