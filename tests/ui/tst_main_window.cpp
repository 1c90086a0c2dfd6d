/*
 * Tests the program's main window through the Shell fixture: each test triggers menu items,
 * toolbar buttons or tree nodes, then checks menus, toolbar, tree, MDI child windows, status bar,
 * document and files on disk. Answers to questions are queued on shell.prompter before the action
 * that asks, and shell.prompter records every message and icon shown. shell.files supplies the
 * paths the open and save dialogs return, and records save presets, filters and how often the open
 * dialog came up. onNextDialog hands the next modal dialog to a callback that reads it and closes
 * it, so a modal window never blocks the test. The helpers in the anonymous namespace flatten
 * menus and the tree into string lists so a whole structure is compared at once.
 */
#include "core/channels/batch.h"
#include "core/features/emb_message.h"
#include "core/image/data_file.h"
#include "core/image/new_document.h"
#include "main_fixture.h"
#include "ui/app/recent_files.h"
#include "ui/common/help.h"
#include "ui/common/window_names.h"
#include "ui/link/link_session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace zrp;
using namespace zrp::test;

namespace {

// One menu as built: every item in order, hidden ones marked with a leading "-".
struct MenuRow {
    // Object name of the QMenu, looked up with findChild. Caption lists hold only visible items,
    // so they are shorter than items: mnuFile has 13 items but 8 captions, because its five
    // recent-file entries are hidden.
    const char* menu;
    QStringList items;
    QStringList english; // captions of the visible items
    QStringList chinese;
};

// Built once on first call and shared by both locale rows; mnuTools has empty caption lists
// because both its items are hidden.
const QList<MenuRow>& menuRows() {
    static const QList<MenuRow> rows = {
        {"mnuFile",
         {"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "mnuFilePrint",
          "mnuFileImportCsv", "mnuFileExportCsv", "-mnuRecentFile1", "-mnuRecentFile2",
          "-mnuRecentFile3", "-mnuRecentFile4", "-mnuRecentFile5", "mnuFileExit"},
         {"&New", "&Open", "&Save", "Save &As", "&Print", "&Import Channels from CSV...",
          "&Export Channels to CSV...", "E&xit"},
         {"新建(&N)", "打开(&O)", "保存(&S)", "另存为(&A)", "打印(&P)", "从 CSV 导入信道(&I)...",
          "导出信道到 CSV(&E)...", "退出(&X)"}},
        {"mnuModel", {"mnuModelInfo"}, {"&Model Information"}, {"机型信息(&M)"}},
        {"mnuEdit",
         {"mnuEditUndo", "mnuEditRedo", "mnuChannelInfo", "mnuOptFeature", "mnuKeyAssignm",
          "mnuScanInfo", "-mnuDTMF", "-mnuFleetSync", "-mnuTestFre", "mnuEmbeddedMsg", "mnuEMG",
          "-mnuTestData", "MnuBatch"},
         {"Undo", "Redo", "&Channel Information", "&Function Setup", "&Key Setting",
          "&Scan Information", "Embedded &Message", "&Local Message", "&Batch ChannelEdit"},
         {"撤销", "重做", "信道信息(&C)", "功能设定(&O)", "键设置(&K)", "扫描信息(&S)",
          "嵌入信息(&M)", "本机信息(&L)", "批信道编辑(&B)"}},
        {"mnuProgram",
         {"mnuReadFromRadio", "mnuWriteToRadio", "-mnuTest", "mnuMWriteToRadio", "MnuProPassWord",
          "mnuRestoreBackup", "mnuCompareFile", "mnuCompareRadio"},
         {"&Read from Radio", "&Write to Radio", "Write to &Group of Radios", "&PassWord",
          "Restore Radio from &Backup...", "Compare with &File...", "Compare with Ra&dio..."},
         {"从对讲机读取数据(&R)", "向对讲机写入数据(&W)", "成批向对讲机写入数据(&G)", "密码(&P)",
          "从备份恢复对讲机(&B)...", "与文件比较(&F)...", "与对讲机比较(&D)..."}},
        {"mnuTools", {"-mnuRadioInfo", "-mnuSetRadioInfo"}, {}, {}},
        {"mnuSet",
         {"mnuComm", "mnuLanguage", "mnuSafety"},
         {"Set &COM", "Set &Language", "Safety &Settings..."},
         {"串口设置(&C)", "语言设置(&L)", "安全设置(&S)..."}},
        {"mnuView",
         {"mnuTreeView", "mnuViewToolbar", "mnuViewStatusBar"},
         {"Tree &View", "&Toolbar", "&Status Bar"},
         {"树视图(&V)", "工具栏(&T)", "状态栏(&S)"}},
        {"mnuWindow",
         {"mnuWindowCascade", "-mnuWindowTileHorizontal", "-mnuWindowTileVertical",
          "-mnuWindowArrangeIcons", "mnuCloseAll"},
         {"&Cascade", "Close All &Windows"},
         {"层叠(&C)", "关闭所有窗口(&W)"}},
        {"mnuHelp",
         {"mnuHelpTopic", "mnuHelpAbout"},
         {"&Help topics", "&About ZRP614TX"},
         {"帮助主题(&H)", "关于 ZRP614TX(&A)"}},
    };
    return rows;
}

// Separators are skipped. With visibleOnly false every other action is listed, and hidden ones get
// the "-" prefix, which matches MenuRow::items; with visibleOnly true hidden actions are left out
// entirely.
QStringList actionNames(const QList<QAction*>& actions, bool visibleOnly) {
    QStringList names;
    for (QAction* a : actions)
        if (!a->isSeparator() && (!visibleOnly || a->isVisible()))
            names.append((a->isVisible() ? QString() : QStringLiteral("-")) + a->objectName());
    return names;
}

// Same filter as the visible path of actionNames but reading captions, so the result lines up with
// MenuRow::english or MenuRow::chinese.
QStringList actionTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* a : actions)
        if (!a->isSeparator() && a->isVisible()) texts.append(a->text());
    return texts;
}

// Reads the root node and its direct children only, not deeper levels. keys selects the node key
// stored under Qt::UserRole (such as "N3") instead of the shown caption.
QStringList treeTexts(QTreeWidget* tree, bool keys) {
    QStringList out;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    out.append(keys ? root->data(0, Qt::UserRole).toString() : root->text(0));
    for (int i = 0; i < root->childCount(); ++i)
        out.append(keys ? root->child(i)->data(0, Qt::UserRole).toString()
                        : root->child(i)->text(0));
    return out;
}

// The root is the starting choice, so the root's own key "N0" clicks the root. An unknown key also
// leaves item at the root, and the comparison then fails. The bool result lets callers wrap the
// call in QVERIFY. The click lands on the centre of the item's rectangle in viewport coordinates.
[[nodiscard]] bool clickNode(QTreeWidget* tree, const QString& key) {
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QTreeWidgetItem* item = root;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, Qt::UserRole).toString() == key) item = root->child(i);
    ZRP_CHECK_COMPARE(item->data(0, Qt::UserRole).toString(), key);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    return true;
}

} // namespace

// The main window: its menus, toolbar, tree, status bar, splitter and the
// document commands with the questions they ask.
class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateSettingsStore(); }

    void menusInOrderWithTheirCaptions_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << "en_US";
        QTest::newRow("Chinese") << "zh_CN";
    }
    void menusInOrderWithTheirCaptions() {
        QFETCH(QString, locale);
        // No recent files means all five recent-file items must be hidden, as the "-mnuRecentFile"
        // entries expect.
        for (const QString& file : ui::RecentFiles()) // none yet: their items are hidden
            ui::RemoveRecentFile(file);
        Shell shell(locale);
        const bool chinese = locale == QLatin1String("zh_CN");
        // Captions are compared exactly, mnemonic marks included, which is why the Chinese File
        // and Edit captions differ in form from the others.
        const QStringList menuBarTexts =
            chinese ? QStringList{"文件&F",   "机型(&M)", "编辑(E)",  "编程(&P)",
                                  "设置(&S)", "视图(&V)", "窗口(&W)", "帮助(&H)"}
                    : QStringList{"&File",    "&Model", "&Edit",   "&Program",
                                  "&Setting", "&View",  "&Window", "&Help"};
        QCOMPARE(actionTexts(shell.main().menuBar()->actions()), menuBarTexts);
        // The bar's own entries include the hidden Tools menu, marked "-".
        QCOMPARE(actionNames(shell.main().menuBar()->actions(), false),
                 (QStringList{"mnuFile", "mnuModel", "mnuEdit", "mnuProgram", "-mnuTools", "mnuSet",
                              "mnuView", "mnuWindow", "mnuHelp"}));
        for (const MenuRow& row : menuRows()) {
            auto* menu = shell.main().findChild<QMenu*>(QLatin1String(row.menu));
            // A missing menu fails here with its name, instead of crashing on the null pointer
            // below.
            QVERIFY2(menu, row.menu);
            QCOMPARE(actionNames(menu->actions(), false), row.items);
            QCOMPARE(actionTexts(menu->actions()), chinese ? row.chinese : row.english);
        }
        // The three View items start checked, matching the tree panel, toolbar and status bar
        // shown at start.
        for (const char* name : {"mnuTreeView", "mnuViewToolbar", "mnuViewStatusBar"}) {
            QVERIFY(shell.action(QLatin1String(name))->isCheckable());
            QVERIFY(shell.action(QLatin1String(name))->isChecked());
        }
    }

    void hiddenItemsCannotBeReached() {
        Shell shell;
        for (const char* name :
             {"mnuDTMF", "mnuFleetSync", "mnuTestFre", "mnuTestData", "mnuTest", "mnuTools",
              "mnuRadioInfo", "mnuSetRadioInfo", "mnuWindowTileHorizontal", "mnuWindowTileVertical",
              "mnuWindowArrangeIcons"}) {
            QAction* action = shell.action(QLatin1String(name));
            QVERIFY2(action, name);
            // Each hidden item must also be disabled, so no shortcut or mnemonic can trigger it;
            // the next test checks mnemonics directly.
            QVERIFY2(!action->isVisible() && !action->isEnabled(), name);
        }
    }

    void mnemonicsReachOnlyVisibleItems_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("reached");
        // Each row presses one letter in an open menu: C reaches "&Cascade", while H and A would
        // have matched the hidden tile and arrange items and must trigger nothing.
        QTest::newRow("Cascade") << "mnuWindow" << int(Qt::Key_C) << "mnuWindowCascade" << true;
        QTest::newRow("Tile Horizontally")
            << "mnuWindow" << int(Qt::Key_H) << "mnuWindowTileHorizontal" << false;
        QTest::newRow("Arrange Icons")
            << "mnuWindow" << int(Qt::Key_A) << "mnuWindowArrangeIcons" << false;
        QTest::newRow("Print") << "mnuFile" << int(Qt::Key_P) << "mnuFilePrint" << true;
        QTest::newRow("DTMF") << "mnuEdit" << int(Qt::Key_D) << "mnuDTMF" << false;
        QTest::newRow("Test Mode") << "mnuProgram" << int(Qt::Key_T) << "mnuTest" << false;
        QTest::newRow("Group of Radios")
            << "mnuProgram" << int(Qt::Key_G) << "mnuMWriteToRadio" << true;
    }
    void mnemonicsReachOnlyVisibleItems() {
        QFETCH(QString, menu);
        QFETCH(int, key);
        QFETCH(QString, item);
        QFETCH(bool, reached);
        Shell shell;
        auto* popup = shell.main().findChild<QMenu*>(menu);
        // Counts triggers on the target item only, so a key that reached some other item still
        // gives 0 for a hidden one.
        QSignalSpy triggered(shell.action(item), &QAction::triggered);
        // A window an item opens modally is closed again as soon as it is up.
        QTimer closer;
        // The polling runs inside a dialog's own event loop, so an item such as Print that opens a
        // modal window is closed and keyClick can return; the timer stops when it leaves scope.
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        closer.start();
        // The key must reach a menu that is on screen, hence the wait for exposure before the
        // click.
        popup->popup(shell.main().geometry().center());
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QTest::keyClick(popup, Qt::Key(key));
        QCOMPARE(triggered.size(), reached ? 1 : 0);
        popup->close();
    }

    void toolbarKeysTextsAndTooltips_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("tooltips");
        // Nine button texts but eight tooltips: the last button is checked for text only. "MWrite"
        // is the same in both locales.
        QTest::newRow("English") << "en_US"
                                 << QStringList{"New",  "Open",  "Save",   "Print", "Read",
                                                "Comm", "Write", "MWrite", "Help"}
                                 << QStringList{"New",
                                                "Open",
                                                "Save",
                                                "Print",
                                                "Read from Radio",
                                                "Set COM",
                                                "Write to Radio",
                                                "Write to Group of Radios"};
        QTest::newRow("Chinese") << "zh_CN" << QStringList{"新建", "打开", "保存",   "打印", "读取",
                                                           "串口", "写入", "MWrite", "关于"}
                                 << QStringList{"新建(N)",
                                                "打开(O)",
                                                "保存(S)",
                                                "打印(P)",
                                                "从对讲机读取数据(R)",
                                                "串口设置(C)",
                                                "向对讲机写入数据(W)",
                                                "成批向对讲机写入数据(G)"};
    }
    void toolbarKeysTextsAndTooltips() {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, tooltips);
        Shell shell(locale);
        auto* toolbar = shell.main().findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        QStringList keys;
        for (QAction* a : toolbar->actions())
            keys.append(a->isSeparator() ? QStringLiteral("|") : a->data().toString());
        QCOMPARE(keys, (QStringList{"新建", "打开", "保存", "|", "打印", "|", "ReadRadio",
                                    "CommSet", "WriteRadio", "|", "MWriteRadio", "|", "About"}));
        QCOMPARE(actionTexts(toolbar->actions()), texts);
        QStringList shownTips;
        for (const char* key :
             {"新建", "打开", "保存", "打印", "ReadRadio", "CommSet", "WriteRadio", "MWriteRadio"})
            shownTips.append(shell.action(QString::fromUtf8(key))->toolTip());
        QCOMPARE(shownTips, tooltips);
    }

    void printButtonOpensThePrintWindow() {
        Shell shell(QStringLiteral("en_US"));
        QString title;
        QStringList parts;
        onNextDialog([&](QDialog* dialog) {
            title = dialog->windowTitle();
            for (const QCheckBox* box : dialog->findChildren<QCheckBox*>())
                parts.append(box->text());
            QCOMPARE(dialog->objectName(), ui::WindowName::FrmPrintList);
            dialog->close();
        });
        shell.action(QStringLiteral("打印"))->trigger();
        // Even with the English locale the print window's title is the Chinese "打印列表", while its
        // check box captions are English.
        QCOMPARE(title, QStringLiteral("打印列表"));
        QCOMPARE(parts, (QStringList{"Channel Information", "Function Setup", "Key Setting",
                                     "Scan Information", "Embedded Message"}));
        // Printing asks no question.
        QVERIFY(shell.prompter.shown.isEmpty());
    }

    void toolbarButtonsDoWhatTheirItemsDo() {
        Shell shell;
        shell.action(QStringLiteral("新建"))->trigger(); // answered Cancel
        // The one question shown proves the New button went through New's confirmation and not
        // straight to clearing.
        QCOMPARE(shell.prompter.shown, QStringList{QStringLiteral("All data will be cleared.")});
        shell.action(QStringLiteral("保存"))->trigger(); // a new document: Save As
        // Save on a never-saved document behaves as Save As with "new.dat" preset; no path is
        // scripted, so nothing is written.
        QCOMPARE(shell.files.savePresets, QStringList{QStringLiteral("new.dat")});
        shell.action(QStringLiteral("打开"))->trigger();
        QCOMPARE(shell.files.openAsked, 1);
        QString aboutTitle;
        onNextDialog([&](QDialog* dialog) {
            aboutTitle = dialog->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
            dialog->accept();
        });
        shell.action(QStringLiteral("About"))->trigger();
        QCOMPARE(aboutTitle, QStringLiteral("ZRP614TX"));
    }

    void treeNodesInOrder_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("testData");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("texts");
        // Keys are not consecutive: N5 to N7 are absent, and N9 comes after N8 (and after N10 when
        // present).
        QTest::newRow("English") << "en_US" << false
                                 << QStringList{"N0", "N1", "N2", "N3", "N4", "N8", "N9"}
                                 << QStringList{
                                        "614T",         "Channel Information", "Function Setup",
                                        "Key Setting",  "Scan Information",    "Embedded Message",
                                        "Local Message"};
        // Writing the same code to TestData.ini and to TestDataCode in mysetup.ini adds node N10
        // before N9 and makes mnuTestData visible.
        QTest::newRow("Chinese, test data")
            << "zh_CN" << true << QStringList{"N0", "N1", "N2", "N3", "N4", "N8", "N10", "N9"}
            << QStringList{"614T",        "信道信息(C)", "功能设定(O)", "键设置(K)",
                           "扫描信息(S)", "嵌入信息(M)", "测试数据(I)", "本机信息(L)"};
    }
    void treeNodesInOrder() {
        QFETCH(QString, locale);
        QFETCH(bool, testData);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, texts);
        Shell shell(locale, [&](ProgramFolder& f) {
            // The callback prepares the program folder before the shell starts; the English row
            // leaves the folder as it is.
            if (!testData) return;
            f.write(QStringLiteral("TestData.ini"), "K7");
            f.write(QStringLiteral("language/mysetup.ini"),
                    "[language]\ncomPort=1\n[service]\nTestDataCode=K7\n");
        });
        auto* tree = shell.main().findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        QCOMPARE(treeTexts(tree, true), keys);
        QCOMPARE(treeTexts(tree, false), texts);
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QCOMPARE(shell.action(QStringLiteral("mnuTestData"))->isVisible(), testData);
    }

    void treeNodeOpensItsWindowOnce() {
        Shell shell;
        auto* tree = shell.main().findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        // The shell starts with the channel table open, so it is closed first for the window list
        // to start empty.
        shell.main().CloseCurAllWindows();
        QVERIFY(clickNode(tree, QStringLiteral("N0")));
        // The root node "N0" opens no window.
        QVERIFY(shell.loadedWindows().isEmpty());
        QVERIFY(clickNode(tree, QStringLiteral("N3")));
        QCOMPARE(shell.loadedWindows(), QStringList{ui::WindowName::FrmKeyAssignm});
        QWidget* first = shell.main().loadedWindow(ui::WindowName::FrmKeyAssignm);
        QVERIFY(clickNode(tree, QStringLiteral("N1")));
        QVERIFY(clickNode(tree, QStringLiteral("N3")));
        // Clicking N3 again opens no second key window; the list grows only by the channel table
        // that N1 opened.
        QCOMPARE(shell.loadedWindows(),
                 (QStringList{ui::WindowName::FrmKeyAssignm, ui::WindowName::frmCommChInfo}));
        QCOMPARE(shell.main().loadedWindow(ui::WindowName::FrmKeyAssignm), first);
        // Reusing the window also brings it to the front as the active child.
        QCOMPARE(shell.main().mdiArea()->activeSubWindow()->widget(), first);
    }

    void closeAllWindowsLeavesOnlyTheMainWindow() {
        Shell shell;
        shell.action(QStringLiteral("mnuKeyAssignm"))->trigger();
        shell.action(QStringLiteral("mnuScanInfo"))->trigger();
        // Three windows: the channel table present at start plus the two opened here.
        QCOMPARE(shell.loadedWindows().size(), 3);
        shell.action(QStringLiteral("mnuCloseAll"))->trigger();
        QVERIFY(shell.loadedWindows().isEmpty());
        // Close All affects child windows only; the main window stays up.
        QVERIFY(shell.main().isVisible());
    }

    void cascadeStepsTheWindowsAndKeepsTheirSizes() {
        Shell shell;
        shell.main().resize(1000, 700);
        shell.action(QStringLiteral("mnuKeyAssignm"))->trigger();
        // subWindowList defaults to creation order, so subs[0] is the channel table from startup
        // and subs[1] the key window.
        const QList<QMdiSubWindow*> subs = shell.main().mdiArea()->subWindowList();
        QCOMPARE(subs.size(), 2);
        // Distinct sizes make it visible if cascading resizes a window.
        subs[0]->setGeometry(300, 200, 420, 330);
        subs[1]->setGeometry(10, 10, 380, 250);
        shell.main().mdiArea()->setActiveSubWindow(subs[0]);
        shell.action(QStringLiteral("mnuWindowCascade"))->trigger();
        // Cascade moves windows but keeps each size set above.
        QCOMPARE(subs[0]->size(), QSize(420, 330));
        QCOMPARE(subs[1]->size(), QSize(380, 250));
        // The active window comes last, one step down and to the right.
        QCOMPARE(subs[1]->pos(), QPoint(0, 0));
        QVERIFY(subs[0]->pos().x() > 0);
        // Equal x and y mean one diagonal step from the origin.
        QCOMPARE(subs[0]->pos().x(), subs[0]->pos().y());
        QCOMPARE(shell.main().mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), subs[0]);
    }

    // The channel table fills the window area, and follows it, until the user
    // sizes it; the user's size survives the table's reopening.
    void channelTableFillsTheAreaUntilTheUserSizesIt_data() {
        // Rows cover all three items with a table that follows the area and one sized by the user,
        // six rows named like "mnuFileOpen, sized".
        QTest::addColumn<QString>("reopen"); // the menu item that reopens the table
        QTest::addColumn<bool>("userSized");
        for (const char* item : {"mnuFileOpen", "mnuFileNew", "mnuLanguage"})
            for (const bool sized : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    QLatin1String(item),
                    sized ? QStringLiteral("sized") : QStringLiteral("filling"))))
                    << QString::fromLatin1(item) << sized;
    }
    void channelTableFillsTheAreaUntilTheUserSizesIt() {
        QFETCH(QString, reopen);
        QFETCH(bool, userSized);
        Shell shell(QStringLiteral("zh_CN"));
        // The width is fixed so the viewport's size is known when the table must fill it.
        shell.main().resize(966, 700);
        QVERIFY(QTest::qWaitForWindowExposed(&shell.main()));
        QMdiArea* area = shell.main().mdiArea();
        // Looked up afresh on each call, because reopening replaces the window; gives nullptr
        // while none is loaded.
        const auto table = [&shell] {
            QWidget* window = shell.main().loadedWindow(ui::WindowName::frmCommChInfo);
            return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
        };
        QVERIFY(table());
        // QTRY waits for the layout to settle before the table matches the viewport.
        QTRY_COMPARE(table()->size(), area->viewport()->size());
        // The last column and the buttons are in sight.
        for (const char* name : {"CommandClose", "CommandHelp"}) {
            auto* button = table()->findChild<QPushButton*>(QLatin1String(name));
            // Each button's rectangle, mapped into viewport coordinates, must lie fully inside the
            // visible area.
            QVERIFY(area->viewport()->rect().contains(
                QRect(button->mapTo(area->viewport(), QPoint(0, 0)), button->size())));
        }
        const QSize usersSize(520, 380);
        if (userSized) table()->resize(usersSize);

        // QPointer turns null once the old subwindow is deleted, which proves the table was really
        // reopened.
        QPointer<QMdiSubWindow> before = table();
        shell.files.openPaths = {makeDataFile(shell.folder, QStringLiteral("other.dat"), 6)};
        // The open path and the New answer are set for every row; each reopen item uses only the
        // one it needs.
        shell.prompter.queue(Answer::Ok); // New: "All data will be cleared."
        if (reopen == QLatin1String("mnuLanguage"))
            onNextDialog([](QDialog* dialog) { // English
                // Index 0 of the language list is English; Command1 confirms the choice.
                dialog->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(0);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")),
                                  Qt::LeftButton);
            });
        shell.action(reopen)->trigger();
        QTRY_VERIFY(!before);
        QVERIFY(table());
        // A user-sized table comes back at 520 by 380; a filling one matches the viewport again.
        QTRY_COMPARE(table()->size(), userSized ? usersSize : area->viewport()->size());
        shell.main().resize(1100, 800);
        // The area is first allowed to grow beyond 800 pixels wide, so the next comparison tests
        // following a real resize.
        QTRY_VERIFY(area->viewport()->width() > 800);
        QTRY_COMPARE(table()->size(), userSized ? usersSize : area->viewport()->size());
    }

    // Two programs in one process share nothing: each main window is the host
    // of its own program, opens windows from its own registry, and each keeps
    // its own settings and channel group; one program ending leaves the other
    // working.
    void programsShareNoState() {
        ProgramFolder folder(true);
        ScriptedPrompter prompter;
        ScriptedFiles files;
        // Both programs share one prompter and one file script, so any difference below comes from
        // their own state.
        auto first = std::make_unique<ui::ProgramRoot>(prompter);
        auto firstMain = std::make_unique<ui::FrmMain>(*first, files);
        ui::ProgramRoot second(prompter);
        ui::FrmMain secondMain(second, files);
        // Each root names the main window built over it as its host.
        QCOMPARE(first->windowHost(), firstMain.get());
        QCOMPARE(second.windowHost(), &secondMain);

        const QString onlyFirst = QStringLiteral("mainTestOnlyFirst");
        first->windows().add(
            onlyFirst, ui::WindowKind::Child,
            [](ui::ProgramContext&, QWidget* parent) { return new QWidget(parent); });
        // A window registered with the first program opens there; the second program's registry
        // does not know it, so openWindow gives nullptr.
        QVERIFY(firstMain->openWindow(onlyFirst));
        QCOMPARE(secondMain.openWindow(onlyFirst), nullptr);

        first->state().ports.comPort = 3;
        first->state().batchItems.SetBatchItem(BatchItem::TxPower, false);
        firstMain->show();
        // Picking group "5" in the first window's Combo6 must change only the first program's
        // current group.
        QVERIFY(pickEntry(firstMain->findChild<QComboBox*>(QStringLiteral("Combo6")),
                          QStringLiteral("5")));
        QCOMPARE(first->channelEditState().CurrentGroup, 5);
        QCOMPARE(second.channelEditState().CurrentGroup, 1);
        QCOMPARE(secondMain.findChild<QComboBox*>(QStringLiteral("Combo6"))->currentIndex(), 0);
        QCOMPARE(second.state().ports.comPort, 0);
        // The second program still has its defaults: port 0, group 1 at index 0, and TxPower on in
        // the batch items.
        QVERIFY(second.state().batchItems.BatchItems().isOn(BatchItem::TxPower));

        // The first main window goes before its root, the reverse of building them; the second
        // program must keep working afterwards.
        firstMain.reset();
        first.reset();
        QCOMPARE(second.windowHost(), &secondMain);
        QVERIFY(secondMain.openWindow(ui::WindowName::FrmScanInfo));
        // The second program's link session works on that program's own document.
        QCOMPARE(&second.linkSession().document(), &second.document());
    }

    void childWindowKeepsTheSizeItAskedFor() {
        Shell shell;
        shell.program->windows().add(QStringLiteral("mainTestSized"), ui::WindowKind::Child,
                                     [](ui::ProgramContext&, QWidget* parent) {
                                         auto* window = new QWidget(parent);
                                         (new QVBoxLayout(window))->addWidget(new QLineEdit);
                                         window->resize(666, 440);
                                         return window;
                                     });
        QWidget* window = shell.main().openWindow(QStringLiteral("mainTestSized"));
        // openWindow keeps the size the factory set instead of fitting the window to the area.
        QCOMPARE(window->size(), QSize(666, 440));
    }

    void modalWindowRunsOnceAndIsGone_data() {
        QTest::addColumn<bool>("deletesItself");
        // Rows cover a dialog left for the caller to delete and one that deletes itself on close.
        QTest::newRow("kept by the caller") << false;
        QTest::newRow("deletes itself on close") << true;
    }
    void modalWindowRunsOnceAndIsGone() {
        QFETCH(bool, deletesItself);
        Shell shell;
        QPointer<QDialog> made;
        shell.program->windows().add(QStringLiteral("mainTestModal"), ui::WindowKind::Modal,
                                     [&](ui::ProgramContext&, QWidget* parent) {
                                         made = new QDialog(parent);
                                         made->setAttribute(Qt::WA_DeleteOnClose, deletesItself);
                                         // The factory returns the same dialog that made tracks,
                                         // so the check below sees whether that dialog was
                                         // deleted.
                                         return made.data();
                                     });
        bool shown = false;
        onNextDialog([&](QDialog* dialog) {
            shown = dialog->objectName() == QLatin1String("mainTestModal");
            dialog->accept();
        });
        // Modal windows are run to completion inside openWindow, so no window is returned.
        QCOMPARE(shell.main().openWindow(QStringLiteral("mainTestModal")), nullptr);
        QVERIFY(shown);
        // Either way the dialog no longer exists once openWindow returns.
        QVERIFY(!made);
    }

    void viewItemsShowAndHideTheirParts() {
        Shell shell;
        auto* panel = shell.main().findChild<QWidget*>(QStringLiteral("picTreeView"));
        QAction* treeView = shell.action(QStringLiteral("mnuTreeView"));
        QVERIFY(panel->isVisible());
        // "删除" is the key of the tree panel's own close button; closing the panel must also
        // uncheck the View item.
        shell.action(QStringLiteral("删除"))->trigger(); // the panel's own close button
        QVERIFY(!panel->isVisible());
        QVERIFY(!treeView->isChecked());
        treeView->trigger();
        QVERIFY(panel->isVisible());
        QVERIFY(treeView->isChecked());

        auto* toolbar = shell.main().findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        // A single trigger hides the toolbar and unchecks its item; the status bar is toggled
        // twice to show it comes back.
        shell.action(QStringLiteral("mnuViewToolbar"))->trigger();
        QVERIFY(!toolbar->isVisible());
        QVERIFY(!shell.action(QStringLiteral("mnuViewToolbar"))->isChecked());
        shell.action(QStringLiteral("mnuViewStatusBar"))->trigger();
        QVERIFY(!shell.main().statusBar()->isVisible());
        shell.action(QStringLiteral("mnuViewStatusBar"))->trigger();
        QVERIFY(shell.main().statusBar()->isVisible());
    }

    void statusBarPanels_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("port");
        QTest::newRow("English") << "en_US"
                                 << "COM7";
        QTest::newRow("Chinese") << "zh_CN"
                                 << "通信口7";
    }
    void statusBarPanels() {
        QFETCH(QString, locale);
        QFETCH(QString, port);
        Shell shell(locale, [](ProgramFolder& f) {
            // Port 7 is selected and COM7 is mapped to a file in the program folder, so the status
            // bar can show a port name.
            f.write(QStringLiteral("language/mysetup.ini"),
                    "[language]\ncomPort=7\n[ports]\nCOM7=" +
                        f.file(QStringLiteral("dec.tbl")).toUtf8() + "\n");
        });
        QCOMPARE(shell.main().findChild<QLabel*>(QStringLiteral("Panel2"))->text(),
                 QStringLiteral("ZE614T[400 - 480 MHz]"));
        // The port panel uses the locale's word for the port: "COM7" or "通信口7".
        QCOMPARE(shell.main().findChild<QLabel*>(QStringLiteral("Panel3"))->text(), port);
    }

    void splitterKeepsThePanelWithinLimits() {
        Shell shell;
        shell.main().resize(900, 600);
        QVERIFY(QTest::qWaitForWindowExposed(&shell.main()));
        auto* splitter = shell.main().findChild<QWidget*>(QStringLiteral("imgSplitter"));
        // The splitter shows a horizontal resize cursor.
        QVERIFY(splitter->cursor().shape() == Qt::SizeHorCursor);
        const int start = shell.main().treePanelWidth();
        // Every drag starts two pixels in from the splitter's left edge at mid-height.
        const QPoint grip(2, splitter->height() / 2);
        // Press, move and release each go straight to the splitter, so the width changes only
        // through its own mouse handling.
        auto drag = [&](int dx) {
            QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
            QTest::mouseMove(splitter, grip + QPoint(dx, 0));
            QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip + QPoint(dx, 0));
        };
        drag(40);
        QCOMPARE(shell.main().treePanelWidth(), start + 40);
        // 300 twips are 20 pixels: one pixel narrower is refused, exactly 20 is fine.
        drag(20 - 1 - shell.main().treePanelWidth());
        QCOMPARE(shell.main().treePanelWidth(), start + 40);
        // Aiming at exactly 20 pixels is accepted.
        drag(20 - shell.main().treePanelWidth());
        QCOMPARE(shell.main().treePanelWidth(), 20);
        // The splitter may not pass the right edge of the client area.
        drag(shell.main().centralWidget()->width());
        QCOMPARE(shell.main().treePanelWidth(), 20);
        // Moves without the button held do nothing.
        QTest::mouseMove(splitter, grip + QPoint(30, 0));
        QCOMPARE(shell.main().treePanelWidth(), 20);
    }

    void newAsksAndStartsOver() {
        Shell shell;
        // 9 marks an unsaved change that can be told apart from a fresh document.
        shell.doc().Image.OptFeatures.TotTime = 9;
        shell.action(QStringLiteral("mnuFileNew"))->trigger(); // Cancel
        // With nothing queued, New is cancelled and the change stays; the question carries a
        // warning icon.
        QCOMPARE(shell.doc().Image.OptFeatures.TotTime, 9);
        QCOMPARE(shell.prompter.icons, QList<Icon>{Icon::Warning});
        shell.main().CloseCurAllWindows();
        shell.prompter.queue(Answer::Ok);
        shell.action(QStringLiteral("mnuFileNew"))->trigger();
        // The same question is asked again; answered Ok, the document resets to unchanged and the
        // channel table reopens alone.
        QCOMPARE(shell.prompter.shown, QStringList(2, QStringLiteral("All data will be cleared.")));
        QVERIFY(shell.doc().ImageUnchanged());
        QVERIFY(shell.doc().Image.OptFeatures.TotTime != 9);
        QCOMPARE(shell.loadedWindows(), QStringList{ui::WindowName::frmCommChInfo});
    }

    void saveOnANewDocumentAsksForAName() {
        Shell shell;
        shell.doc().Image.OptFeatures.TotTime = 9;
        const QString path = shell.folder.file(QStringLiteral("mine.dat"));
        shell.files.savePaths = {path};
        shell.action(QStringLiteral("mnuFileSave"))->trigger();
        // A never-saved document asks no overwrite question; it goes straight to the save dialog
        // with "new.dat" and the data file filter.
        QVERIFY(shell.prompter.shown.isEmpty());
        QCOMPARE(shell.files.savePresets, QStringList{QStringLiteral("new.dat")});
        QCOMPARE(shell.files.filters, QStringList{QStringLiteral("Data File (*.dat)")});
        // Besides the data file of the expected byte size, a "mine.NVD" file appears next to it.
        QCOMPARE(QFileInfo(path).size(), 8235);
        QVERIFY(QFileInfo::exists(shell.folder.file(QStringLiteral("mine.NVD"))));
        QCOMPARE(shell.main().windowTitle(),
                 QStringLiteral("ZRP614TX[ZE614T:400 - 480 MHz][File Name:mine.dat]"));
        // The title shows the new file name and the document counts as unchanged after saving.
        QVERIFY(shell.doc().ImageUnchanged());
    }

    void saveOnAnOpenedFileAsksToOverwrite_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("savedTotTime");
        // The file is made with 3 and the document is changed to 9, so the value read back shows
        // whether the save wrote anything.
        QTest::newRow("OK") << int(Answer::Ok) << 9;
        QTest::newRow("Cancel") << int(Answer::Cancel) << 3;
    }
    void saveOnAnOpenedFileAsksToOverwrite() {
        QFETCH(int, answer);
        QFETCH(int, savedTotTime);
        Shell shell;
        const QString path = makeDataFile(shell.folder, QStringLiteral("radio.dat"), 3);
        QVERIFY(OpenDataFile(shell.doc(), path));
        shell.doc().Image.OptFeatures.TotTime = 9;
        shell.prompter.queue(Answer(answer));
        shell.action(QStringLiteral("mnuFileSave"))->trigger();
        // A file that was opened is saved in place after an overwrite question with a question
        // icon, and no save dialog is shown.
        QCOMPARE(shell.prompter.shown,
                 QStringList{QStringLiteral("\"radio.dat\"file will be Overwrite,Continue?")});
        QCOMPARE(shell.prompter.icons, QList<Icon>{Icon::Question});
        QVERIFY(shell.files.savePresets.isEmpty());
        // The file is read back into a separate document with its own prompter, so the check sees
        // what is on disk.
        ScriptedPrompter quiet;
        Document reread(quiet);
        QVERIFY(OpenDataFile(reread, path));
        QCOMPARE(int(reread.Image.OptFeatures.TotTime), savedTotTime);
    }

    void saveAsPresetsTheCurrentFile() {
        Shell shell;
        const QString path = makeDataFile(shell.folder, QStringLiteral("radio.dat"), 3);
        QVERIFY(OpenDataFile(shell.doc(), path));
        shell.action(QStringLiteral("mnuFileSaveAs"))->trigger(); // cancelled
        // Save As presets the current file's path; cancelling keeps that path as the document's
        // file.
        QCOMPARE(shell.files.savePresets, QStringList{path});
        QCOMPARE(shell.doc().CurFilePath, path);
        const QString copy = shell.folder.file(QStringLiteral("copy.dat"));
        shell.files.savePaths = {copy};
        shell.action(QStringLiteral("mnuFileSaveAs"))->trigger();
        QVERIFY(shell.prompter.shown.isEmpty());
        // The unchanged document saved under a new name gives the same bytes as its source file.
        QCOMPARE(shell.folder.read(QStringLiteral("copy.dat")),
                 shell.folder.read(QStringLiteral("radio.dat")));
        // After Save As the document belongs to the copy.
        QCOMPARE(shell.doc().CurFilePath, copy);
    }

    void openWithUnsavedChanges_data() {
        QTest::addColumn<bool>("opened");     // the document came from a file
        QTest::addColumn<int>("answer");      // to "save it now?"
        QTest::addColumn<bool>("nameGiven");  // the save dialog is answered
        QTest::addColumn<int>("saveDialogs"); // shown before the open dialog
        QTest::addColumn<bool>("openShown");
        QTest::addColumn<bool>("changesSaved");
        // A new document answered Yes needs a save dialog before the open dialog; if no name is
        // given, the open is abandoned and nothing is written.
        QTest::newRow("new, Yes") << false << int(Answer::Yes) << true << 1 << true << true;
        QTest::newRow("new, Yes, no name")
            << false << int(Answer::Yes) << false << 1 << false << false;
        // An opened document answered Yes saves in place without a dialog. No discards the change
        // and opens. Cancel stops before the open dialog.
        QTest::newRow("opened, Yes") << true << int(Answer::Yes) << false << 0 << true << true;
        QTest::newRow("opened, No") << true << int(Answer::No) << false << 0 << true << false;
        QTest::newRow("opened, Cancel")
            << true << int(Answer::Cancel) << false << 0 << false << false;
    }
    void openWithUnsavedChanges() {
        QFETCH(bool, opened);
        QFETCH(int, answer);
        QFETCH(bool, nameGiven);
        QFETCH(int, saveDialogs);
        QFETCH(bool, openShown);
        QFETCH(bool, changesSaved);
        Shell shell;
        const QString mine = makeDataFile(shell.folder, QStringLiteral("mine.dat"), 3);
        const QString other = makeDataFile(shell.folder, QStringLiteral("other.dat"), 6);
        if (opened) QVERIFY(OpenDataFile(shell.doc(), mine));
        shell.doc().Image.OptFeatures.TotTime = 9;
        // Only the rows that answer the save dialog get a path; for the others the dialog returns
        // nothing.
        if (nameGiven) shell.files.savePaths = {mine};
        shell.files.openPaths = {other};
        shell.prompter.queue(Answer(answer));
        shell.action(QStringLiteral("mnuFileOpen"))->trigger();

        // Every row shows exactly one question, with a warning icon.
        QCOMPARE(shell.prompter.shown,
                 QStringList{QStringLiteral("File has been modify,save it now?")});
        QCOMPARE(shell.prompter.icons, QList<Icon>{Icon::Warning});
        QCOMPARE(shell.files.savePresets.size(), saveDialogs);
        QCOMPARE(shell.files.openAsked, openShown ? 1 : 0);
        ScriptedPrompter quiet;
        Document saved(quiet);
        QVERIFY(OpenDataFile(saved, mine));
        // mine.dat holds 9 only if the change was saved; otherwise it keeps the 3 it was made
        // with.
        QCOMPARE(int(saved.Image.OptFeatures.TotTime), changesSaved ? 9 : 3);
        if (openShown) {
            // other.dat was made with 6, so after a successful open the document, the title and a
            // reopened channel table all reflect it.
            QCOMPARE(int(shell.doc().Image.OptFeatures.TotTime), 6);
            QCOMPARE(shell.main().windowTitle(),
                     QStringLiteral("ZRP614TX[ZE614T:400 - 480 MHz][File Name:other.dat]"));
            QCOMPARE(shell.loadedWindows(), QStringList{ui::WindowName::frmCommChInfo});
        } else {
            // Nothing was lost: the changes are still there to be saved.
            QCOMPARE(int(shell.doc().Image.OptFeatures.TotTime), 9);
        }
    }

    void unsavedChangesThatCannotBeSavedStopTheOpen() {
        Shell shell;
        shell.doc().Image.OptFeatures.TotTime = 9;
        // The save path points into a missing folder, so the save after Yes fails.
        shell.files.savePaths = {shell.folder.file(QStringLiteral("no-such-folder/mine.dat"))};
        shell.files.openPaths = {makeDataFile(shell.folder, QStringLiteral("other.dat"), 6)};
        shell.prompter.queue(Answer::Yes);
        shell.action(QStringLiteral("mnuFileOpen"))->trigger();
        QCOMPARE(shell.prompter.shown,
                 (QStringList{QStringLiteral("File has been modify,save it now?"),
                              QStringLiteral("file error.")}));
        QCOMPARE(shell.files.openAsked, 0);
        QCOMPARE(int(shell.doc().Image.OptFeatures.TotTime), 9);
    }

    void openOfABadFileKeepsTheDocument() {
        Shell shell;
        // A 100-byte file of zeros stands for a data file that cannot be read.
        shell.folder.write(QStringLiteral("short.dat"), QByteArray(100, '\0'));
        shell.doc().Image.OptFeatures.TotTime = 9;
        shell.files.openPaths = {shell.folder.file(QStringLiteral("short.dat"))};
        // No discards the pending change; the open then fails, yet the document still holds 9.
        shell.prompter.queue(Answer::No);
        shell.action(QStringLiteral("mnuFileOpen"))->trigger();
        QCOMPARE(shell.prompter.shown.last(), QStringLiteral("file version error."));
        QCOMPARE(int(shell.doc().Image.OptFeatures.TotTime), 9);
        // The title still names "new.dat", and the channel table is reopened after the failed
        // open.
        QCOMPARE(shell.main().windowTitle(),
                 QStringLiteral("ZRP614TX[ZE614T:400 - 480 MHz][File Name:new.dat]"));
        QCOMPARE(shell.loadedWindows(), QStringList{ui::WindowName::frmCommChInfo});
    }

    void saveAndWriteTakeTheEntryBeingTyped() {
        Shell shell;
        shell.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shell.main()));
        // Node N8 opens the embedded message editor, whose Text1 field is typed into and keeps the
        // focus.
        QVERIFY(clickNode(shell.main().findChild<QTreeWidget*>(QStringLiteral("TreeView1")),
                          QStringLiteral("N8")));
        auto* line = shell.main()
                         .loadedWindow(ui::WindowName::FrmEmbMsg)
                         ->findChild<QLineEdit*>(QStringLiteral("Text1"));
        line->setFocus();
        QVERIFY(line->hasFocus());
        QTest::keyClicks(line, QStringLiteral("DEALER 555"));
        const QString path = shell.folder.file(QStringLiteral("typed.dat"));
        shell.files.savePaths = {path};
        // Save As runs while the text is still in the focused field, so the check shows the editor
        // commits it before saving.
        shell.action(QStringLiteral("mnuFileSaveAs"))->trigger();
        ScriptedPrompter quiet;
        Document saved(quiet);
        QVERIFY(OpenDataFile(saved, path));
        QCOMPARE(ShownEmbMsgLine(saved.Image.EmbMessage.EmbMsgLine1), QStringLiteral("DEALER 555"));

        // The write starts only after the editors committed, from the main window's timer.
        line->setFocus();
        QTest::keyClicks(line, QStringLiteral("-1"));
        QStringList written;
        // The write command is replaced by a recorder, so no radio is involved and the value the
        // write sees is captured.
        shell.program->radioCommands().writeToRadio = [&] {
            written.append(ShownEmbMsgLine(shell.doc().Image.EmbMessage.EmbMsgLine1));
        };
        shell.action(QStringLiteral("mnuWriteToRadio"))->trigger();
        // Nothing is written during trigger itself; QTRY waits for the later timer run, which sees
        // the committed "DEALER 555-1".
        QVERIFY(written.isEmpty());
        QTRY_COMPARE(written, QStringList{QStringLiteral("DEALER 555-1")});
    }

    // The read closes the editors itself (before its question); one that
    // cannot start, here for a port mapped to nothing, opens them again.
    void aReadThatCannotStartGivesTheEditorsBack() {
        Shell shell;
        shell.action(QStringLiteral("mnuKeyAssignm"))->trigger();
        const QStringList before = shell.loadedWindows();
        QVERIFY(before.contains(ui::WindowName::FrmKeyAssignm));
        // Port 77 is mapped to nothing, so the read fails to open the port.
        shell.program->state().ports.comPort = 77;
        shell.action(QStringLiteral("ReadRadio"))->trigger(); // the toolbar button
        QCOMPARE(shell.prompter.shown.last(), QStringLiteral("Cannot Open Communication Port."));
        // The editors closed by the read are open again, the same list as before it.
        QCOMPARE(shell.loadedWindows(), before);
    }

    void exitWithUnsavedChanges_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("givesName");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        // Row trace: unchanged asks nothing and closes; No closes without saving; Cancel stays;
        // Yes with a name saves and closes; Yes with no name stays open.
        QTest::newRow("unchanged: no question")
            << false << QList<Answer>{} << false << true << false;
        QTest::newRow("No: closes unsaved")
            << true << QList<Answer>{Answer::No} << false << true << false;
        QTest::newRow("Cancel: stays")
            << true << QList<Answer>{Answer::Cancel} << false << false << false;
        QTest::newRow("Yes, named: saved, closes")
            << true << QList<Answer>{Answer::Yes} << true << true << true;
        QTest::newRow("Yes, no name given: stays")
            << true << QList<Answer>{Answer::Yes} << false << false << false;
    }
    void exitWithUnsavedChanges() {
        QFETCH(bool, changed);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, givesName);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        Shell shell;
        if (changed) shell.doc().Image.OptFeatures.TotTime = 9;
        const QString path = shell.folder.file(QStringLiteral("kept.dat"));
        // Without a scripted path the save dialog returns nothing, so a Yes answer cannot save.
        if (givesName) shell.files.savePaths = {path};
        for (Answer answer : answers)
            shell.prompter.queue(answer);
        shell.action(QStringLiteral("mnuFileExit"))->trigger();
        // A hidden main window means the exit went through.
        QCOMPARE(!shell.main().isVisible(), closes);
        QCOMPARE(shell.prompter.shown,
                 changed ? QStringList{QStringLiteral("File has been modify,save it now?")}
                         : QStringList{});
        // kept.dat exists only in the row that saved.
        QCOMPARE(QFileInfo::exists(path), saved);
    }

    void aboutBox_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("systemInfo");
        // The title is the Help menu's About caption with its mnemonic removed.
        QTest::addColumn<QString>("title"); // the menu caption without its mnemonic
        QTest::newRow("English") << "en_US"
                                 << "Version 1.0.0" << false << "About ZRP614TX";
        QTest::newRow("Chinese") << "zh_CN"
                                 << "版本 1.0.0" << true << "关于 ZRP614TX";
    }
    void aboutBox() {
        QFETCH(QString, locale);
        QFETCH(QString, version);
        QFETCH(bool, systemInfo);
        QFETCH(QString, title);
        Shell shell(locale);
        QString shownVersion, shownTitle;
        bool hasInfoButton = false;
        // Without any system information tool on the path the box says so.
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir emptyPath;
        qputenv("PATH", emptyPath.path().toLocal8Bit());
        onNextDialog([&](QDialog* dialog) {
            shownVersion = dialog->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
            shownTitle = dialog->windowTitle();
            auto* info = dialog->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
            // The English box has no system information button; the Chinese one has cmdSysInfo,
            // and clicking it with the empty PATH shows "此时系统信息不可用".
            hasInfoButton = info;
            if (info) QTest::mouseClick(info, Qt::LeftButton);
            dialog->accept();
        });
        shell.action(QStringLiteral("mnuHelpAbout"))->trigger();
        qputenv("PATH", path);
        QCOMPARE(shownVersion, version);
        QCOMPARE(shownTitle, title);
        QCOMPARE(hasInfoButton, systemInfo);
        QCOMPARE(shell.prompter.shown,
                 systemInfo ? QStringList{QStringLiteral("此时系统信息不可用")} : QStringList{});
    }

    void helpTopicsOpenTheHelpOfTheLanguage() {
        Shell shell(QStringLiteral("zh_CN"));
        shell.action(QStringLiteral("mnuHelpTopic"))->trigger();
        // The help window is one shared instance, found after the trigger.
        ui::HelpWindow* help = ui::HelpWindow::instance();
        QVERIFY(help && help->isVisible());
        // This program folder has no help: the window names the file it wanted.
        QCOMPARE(help->currentText(), shell.folder.file(QStringLiteral("ZRP614TX_c.qhc")));
        shell.main().close();
        // Closing the main window also removes the help window; QTRY waits for the deletion to
        // happen.
        QTRY_VERIFY(!ui::HelpWindow::instance());
    }
};

QTEST_MAIN(TstMainWindow)
#include "tst_main_window.moc"
