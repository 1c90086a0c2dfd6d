#pragma once

#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/image/new_document.h"
#include "core/lang/lang.h"
#include "test_support.h"
#include "ui/app/frm_main.h"
#include "ui/app/program_root.h"
#include "ui/app/undo_history.h"
#include "ui/common/help.h"
#include "widget_actions.h"

#include <QAction>
#include <QComboBox>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>
#include <memory>

// The main window over a start-value document, shown on the offscreen
// platform, for the tests of the editor windows.
namespace zrp::test {

class EditorFixture {
public:
    // `testData`: the service marker switched the test-data feature on.
    explicit EditorFixture(bool testData = false) : folder(true) {
        isolateSettingsStore(); // recent files and folders stay in the test
        setLangIndex(LangEnglish);
        doc.TestDataEnabled = testData;
        main = std::make_unique<ui::FrmMain>(program, files);
        main->show();
        (void)QTest::qWaitForWindowExposed(main.get());
        main->CloseCurAllWindows();
        ResetToStartValues(doc);
    }
    ~EditorFixture() { setLangIndex(LangEnglish); }

    // The compiled help of the build, laid into the program folder.
    [[nodiscard]] bool installHelp() const {
        for (const char* file : {"ZRP614TX_e.qhc", "ZRP614TX_e.qch"}) {
            QFile source(builtProgramFile(QLatin1String(file)));
            ZRP_CHECK2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
            folder.write(QLatin1String(file), source.readAll());
        }
        return true;
    }
    // The page the help shows for a context number.
    static QUrl helpPage(int context) {
        ui::openHelp(context);
        return shownHelpPage();
    }
    static QUrl shownHelpPage() {
        ui::HelpWindow* help = ui::HelpWindow::instance();
        return help && help->isVisible() ? help->currentPage() : QUrl();
    }

    // A main window item by its object name, and the undo stack behind Edit's Undo.
    QAction* menuItem(const char* name) const {
        return main->findChild<QAction*>(QLatin1String(name));
    }
    QUndoStack& undoStack() const { return main->history().stack(); }

    // Opens a window the way the user does: its menu item, or its tree node.
    QWidget* openByMenu(const char* menuItem, const QString& window) {
        main->findChild<QAction*>(QLatin1String(menuItem))->trigger();
        return main->loadedWindow(window);
    }
    QWidget* openByTree(const QString& nodeKey, const QString& window) {
        auto* tree = main->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        const auto items =
            tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem* item : items)
            if (item->data(0, Qt::UserRole).toString() == nodeKey) {
                const QRect rect = tree->visualItemRect(item);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
            }
        return main->loadedWindow(window);
    }
    QWidget* open(const QString& window) { return main->openWindow(window); }
    bool isOpen(const QString& window) const { return main->loadedWindow(window) != nullptr; }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    ui::ProgramRoot program{prompter};
    Document& doc = program.document();
    ScriptedFiles files; // every file dialog cancelled
    std::unique_ptr<ui::FrmMain> main;
};

// The record of a channel, or null when the channel has none.
inline const ChannelRecord* recordOf(const Document& doc, int channelNo) {
    const int p = doc.FindChannel(channelNo);
    return p ? &doc.Image.channel(p) : nullptr;
}
// The record of a channel that must exist.
inline const ChannelRecord& channelOf(const Document& doc, int channelNo) {
    const ChannelRecord* r = recordOf(doc, channelNo);
    if (!r) qFatal("channel %d has no record", channelNo);
    return *r;
}

} // namespace zrp::test
