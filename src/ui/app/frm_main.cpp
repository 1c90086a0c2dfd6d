/*
 * Builds the main window: a menu bar from one table of MenuLayout rows, a toolbar, a tree panel
 * and a status bar. Toolbar buttons and tree nodes only trigger menu items found by object name,
 * so buildMenus must run before buildToolbar and buildTreePanel. Every caption is set later, by
 * Change_Language, from captioned_ and the ToolButtons table. openWindow opens editors as child
 * windows in a QMdiArea, as tool windows kept in toolWindows_, or as modal dialogs. Document
 * commands first make open editors commit with ValidateOpenEditors and settle unsaved changes;
 * radio commands go through the program's RadioCommands, and an unset one does nothing.
 */
#include "ui/app/frm_main.h"

#include "core/app/file_read.h"
#include "core/app/prompter.h"
#include "core/app/settings.h"
#include "core/channels/channel_csv.h"
#include "core/compare/document_check.h"
#include "core/compare/document_diff.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/new_document.h"
#include "core/lang/captions_compare.h"
#include "core/lang/captions_main.h"
#include "core/lang/captions_undo.h"
#include "core/lang/messages.h"
#include "core/link/radio_backup.h"
#include "ui/app/about_box.h"
#include "ui/app/file_chooser.h"
#include "ui/app/frm_model_info.h"
#include "ui/app/frm_print_list.h"
#include "ui/app/recent_files.h"
#include "ui/app/undo_history.h"
#include "ui/common/captions.h"
#include "ui/common/content_width.h"
#include "ui/common/help.h"
#include "ui/common/program_context.h"
#include "ui/common/qt_translations.h"
#include "ui/common/twips.h"
#include "ui/common/window_names.h"
#include "ui/compare/report_windows.h"
#include "ui/lang/frm_language.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <functional>

namespace zrp::ui {

// The narrow bar between the tree panel and the child area; dragging it
// reports each mouse move as a horizontal step.
class SplitterBar : public QWidget {
public:
    explicit SplitterBar(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("imgSplitter"));
        setCursor(Qt::SizeHorCursor);
        setFixedWidth(5);
    }
    // May be empty; drags then report nothing.
    std::function<void(int)> dragged;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            dragging_ = true;
            // Global coordinates are used because the bar itself moves as the panel widens, which
            // would shift local ones.
            lastX_ = event->globalPosition().toPoint().x();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!dragging_) return;
        const int x = event->globalPosition().toPoint().x();
        // Each move reports only its step since the previous event; zero steps are skipped below.
        const int dx = x - lastX_;
        lastX_ = x;
        if (dx != 0 && dragged) dragged(dx);
    }
    void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }

private:
    bool dragging_ = false;
    int lastX_ = 0;
};

namespace {

// The editors that commit a pending entry before a write or a save.
const QStringList CommittingEditors = {WindowName::frmCommChInfo, WindowName::FrmCHInfoEdit,
                                       WindowName::FrmEmbMsg, WindowName::FrmOptFeatures};

// The toolbar buttons and the tree nodes are other ways to the menu's items:
// each names the item it triggers, so every command has its target in one
// place, the menu.

struct ToolButton {
    // Serves both as the action's object name and as its data, and Change_Language finds the
    // button by it.
    const char* key;
    const Tr& text;
    const Tr* tooltip; // the menu item's caption, or none
    QStyle::StandardPixmap icon;
    const char* item; // the menu item it triggers
};

// In toolbar order; a null key is a separator.
const ToolButton ToolButtons[] = {
    {"新建", ToolbarText::New, &MenuText::FileNew, QStyle::SP_FileIcon, "mnuFileNew"},
    {"打开", ToolbarText::Open, &MenuText::FileOpen, QStyle::SP_DialogOpenButton, "mnuFileOpen"},
    {"保存", ToolbarText::Save, &MenuText::FileSave, QStyle::SP_DialogSaveButton, "mnuFileSave"},
    {nullptr, ToolbarText::New, nullptr, QStyle::SP_CustomBase, nullptr},
    {"打印", ToolbarText::Print, &MenuText::FilePrint, QStyle::SP_FileDialogDetailedView,
     "mnuFilePrint"},
    {nullptr, ToolbarText::New, nullptr, QStyle::SP_CustomBase, nullptr},
    {"ReadRadio", ToolbarText::Read, &MenuText::ReadFromRadio, QStyle::SP_ArrowDown,
     "mnuReadFromRadio"},
    {"CommSet", ToolbarText::Comm, &MenuText::Comm, QStyle::SP_DriveNetIcon, "mnuComm"},
    {"WriteRadio", ToolbarText::Write, &MenuText::WriteToRadio, QStyle::SP_ArrowUp,
     "mnuWriteToRadio"},
    {nullptr, ToolbarText::New, nullptr, QStyle::SP_CustomBase, nullptr},
    {"MWriteRadio", ToolbarText::MWrite, &MenuText::MWriteToRadio, QStyle::SP_ArrowUp,
     "mnuMWriteToRadio"},
    {nullptr, ToolbarText::New, nullptr, QStyle::SP_CustomBase, nullptr},
    {"About", ToolbarText::About, nullptr, QStyle::SP_MessageBoxQuestion, "mnuHelpAbout"},
};

// The key is stored in the tree item's user data, and a click finds the node by it.
struct TreeNode {
    const char* key;
    const Tr& caption;
    const char* item; // the menu item it triggers
};

// Listed in tree order; N10 is left out of the tree when the document has no test data.
const TreeNode TreeNodes[] = {
    {"N1", MenuText::ChannelInfo, "mnuChannelInfo"},
    {"N2", MenuText::OptFeature, "mnuOptFeature"},
    {"N3", MenuText::KeyAssignm, "mnuKeyAssignm"},
    {"N4", MenuText::ScanInfo, "mnuScanInfo"},
    {"N8", MenuText::EmbeddedMsg, "mnuEmbeddedMsg"},
    {"N10", MenuText::TestData, "mnuTestData"},
    {"N9", MenuText::Emg, "mnuEMG"},
};

// Object name and data of the tree panel's close button.
const QString TreeHideKey = QStringLiteral("删除");

// An unset command does nothing, so commands the program does not supply are silent.
void runCommand(const std::function<void()>& command) {
    if (command) command();
}

// Cuts at the later of '/' and '\\', so "C:\\a\\b.dat" gives "b.dat"; with neither, the cut is -1
// and the whole path is returned.
QString fileNameOf(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace

FrmMain::FrmMain(ProgramContext& program, FileChooser& files, QWidget* parent)
    : QMainWindow(parent), program_(program), doc_(program.document()), files_(files),
      history_(new UndoHistory(doc_, this)), lastLangIndex_(LangIndex()), mdiArea_(new QMdiArea),
      waitSaveDataTimer_(new QTimer(this)) {
    setObjectName(WindowName::frmMain);
    setAcceptDrops(true);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    // Windows larger than the area, or moved partly out of it, are scrolled to.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets eventFilter see the area being resized, so the channel table can follow it.
    mdiArea_->viewport()->installEventFilter(this);
    waitSaveDataTimer_->setObjectName(QStringLiteral("WaitSaveDataTimer"));
    waitSaveDataTimer_->setSingleShot(true);
    // startWrite only starts this timer, so the write begins 100 ms later from the event loop,
    // after ValidateOpenEditors has had the editors commit.
    waitSaveDataTimer_->setInterval(100);
    connect(waitSaveDataTimer_, &QTimer::timeout, this,
            [this] { runCommand(program_.radioCommands().writeToRadio); });

    // The toolbar, tree panel and status bar look up menu actions by name, so the menus come
    // first.
    buildMenus();
    buildToolbar();
    buildTreePanel();
    buildStatusBar();
    program_.setWindowHost(this);
    LoadNewDoc(); // captions, the new document and the channel table
}

FrmMain::~FrmMain() {
    // The stack empties itself while the window's children are deleted.
    history_->stack().disconnect(this);
    // The help window, a top-level window of its own, ends with the program's main window.
    delete HelpWindow::instance();
    // Clears the host only if it is still this window.
    if (program_.windowHost() == this) program_.setWindowHost(nullptr);
}

// ---- building ---------------------------------------------------------------

QMenu* FrmMain::addMenu(const char* name, const Tr& caption) {
    // Created without text; Change_Language sets it through captioned_. Both the menu and its
    // action carry the name.
    QMenu* menu = menuBar()->addMenu(QString());
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    captioned_.append({menu->menuAction(), &caption});
    return menu;
}

QAction* FrmMain::addItem(QMenu* menu, const char* name, const Tr& caption) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    captioned_.append({action, &caption});
    return action;
}

// Hidden items exist but cannot be reached: not shown, and neither their
// mnemonics nor trigger() act on them.
void FrmMain::makeUnreachable(QAction* action) {
    action->setVisible(false);
    action->setEnabled(false);
}

// One row of a menu: a command item with its object name, caption, target and
// shortcut, or one of the rows the window fills itself.
struct MenuRow {
    // Command and Toggle rows carry a name and caption; Separator, RecentFiles and UndoItems rows
    // are filled in by the window.
    enum Kind { Command, Separator, Toggle, RecentFiles, UndoItems };
    Kind kind = Command;
    const char* name = nullptr;
    const Tr* caption = nullptr;
    // What the item does; a command without one is kept but out of reach.
    std::function<void(FrmMain&)> target;
    QKeySequence shortcut;
};

namespace {

// One menu of the menu bar: its object name, caption and rows.
struct MenuLayout {
    const char* name;
    const Tr& caption;
    QList<MenuRow> rows;
};

// Without a target, the item is created but made unreachable.
MenuRow command(const char* name, const Tr& caption, std::function<void(FrmMain&)> target = {},
                const QKeySequence& shortcut = {}) {
    return {MenuRow::Command, name, &caption, std::move(target), shortcut};
}
// A checkable item, checked from the start.
MenuRow toggle(const char* name, const Tr& caption) {
    return {MenuRow::Toggle, name, &caption, {}, {}};
}
MenuRow row(MenuRow::Kind kind) {
    return {kind, nullptr, nullptr, {}, {}};
}

} // namespace

void FrmMain::buildMenus() {
    namespace M = MenuText;
    // Builds a target that opens the named window.
    const auto open = [](QLatin1String window) {
        return [window](FrmMain& main) { main.openWindow(window); };
    };
    // The member pointer is followed when the item is triggered, not when it is built, so commands
    // set on the program later still take effect.
    const auto radio = [](std::function<void()> RadioCommands::*radioCommand) {
        return [radioCommand](FrmMain& main) {
            runCommand(main.program_.radioCommands().*radioCommand);
        };
    };
    // Every command of the window and where it goes, in menu order.
    const QList<MenuLayout> menus = {
        {"mnuFile",
         M::File,
         {command("mnuFileNew", M::FileNew, &FrmMain::FileNew, QKeySequence::New),
          command("mnuFileOpen", M::FileOpen, &FrmMain::FileOpen, QKeySequence::Open),
          command("mnuFileSave", M::FileSave, &FrmMain::FileSave, QKeySequence::Save),
          // Not every platform names a Save As key.
          command("mnuFileSaveAs", M::FileSaveAs, &FrmMain::FileSaveAs,
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
          command("mnuFilePrint", M::FilePrint, &FrmMain::showPrintList), row(MenuRow::Separator),
          command("mnuFileImportCsv", CsvText::ImportItem, &FrmMain::importChannelsCsv),
          command("mnuFileExportCsv", CsvText::ExportItem, &FrmMain::exportChannelsCsv),
          row(MenuRow::Separator), row(MenuRow::RecentFiles),
          command("mnuFileExit", M::FileExit, &QWidget::close)}},
        {"mnuModel", M::Model, {command("mnuModelInfo", M::ModelInfo, &FrmMain::showModelInfo)}},
        {"mnuEdit",
         M::Edit,
         {row(MenuRow::UndoItems),
          command("mnuChannelInfo", M::ChannelInfo, open(WindowName::frmCommChInfo)),
          command("mnuOptFeature", M::OptFeature, open(WindowName::FrmOptFeatures)),
          command("mnuKeyAssignm", M::KeyAssignm, open(WindowName::FrmKeyAssignm)),
          command("mnuScanInfo", M::ScanInfo, open(WindowName::FrmScanInfo)),
          command("mnuDTMF", M::Dtmf), command("mnuFleetSync", M::FleetSync),
          command("mnuTestFre", M::TestFre),
          command("mnuEmbeddedMsg", M::EmbeddedMsg, open(WindowName::FrmEmbMsg)),
          command("mnuEMG", M::Emg, radio(&RadioCommands::readRadioInfo)),
          command("mnuTestData", M::TestData, open(WindowName::FrmTestData)),
          row(MenuRow::Separator), command("MnuBatch", M::Batch, open(WindowName::FrmCHBatch))}},
        {"mnuProgram",
         M::Program,
         {command("mnuReadFromRadio", M::ReadFromRadio, &FrmMain::startRead),
          command("mnuWriteToRadio", M::WriteToRadio, &FrmMain::startWrite),
          command("mnuTest", M::Test),
          command("mnuMWriteToRadio", M::MWriteToRadio, open(WindowName::FrmProduction)),
          row(MenuRow::Separator),
          command("MnuProPassWord", M::ProPassWord, open(WindowName::FrmPassWord)),
          row(MenuRow::Separator),
          command("mnuRestoreBackup", M::RestoreBackup, &FrmMain::restoreBackup),
          command("mnuCompareFile", CompareWindowText::CompareWithFile, &FrmMain::compareWithFile),
          command("mnuCompareRadio", CompareWindowText::CompareWithRadio,
                  radio(&RadioCommands::compareWithRadio))}},
        {"mnuTools",
         M::Tools,
         {command("mnuRadioInfo", M::RadioInfo), command("mnuSetRadioInfo", M::SetRadioInfo)}},
        {"mnuSet",
         M::Set,
         {command("mnuComm", M::Comm, &FrmMain::choosePort),
          command("mnuLanguage", M::Language, &FrmMain::showLanguageDialog),
          command("mnuSafety", M::Safety, open(WindowName::FrmSafety))}},
        {"mnuView",
         M::View,
         {toggle("mnuTreeView", M::TreeView), toggle("mnuViewToolbar", M::ViewToolbar),
          toggle("mnuViewStatusBar", M::ViewStatusBar)}},
        {"mnuWindow",
         M::Window,
         {command("mnuWindowCascade", M::WindowCascade, &FrmMain::cascadeWindows),
          command("mnuWindowTileHorizontal", M::WindowTileHorizontal),
          command("mnuWindowTileVertical", M::WindowTileVertical),
          command("mnuWindowArrangeIcons", M::WindowArrangeIcons),
          command("mnuCloseAll", M::CloseAll, &FrmMain::CloseCurAllWindows)}},
        {"mnuHelp",
         M::Help,
         {command("mnuHelpTopic", M::HelpTopic, [](FrmMain&) { openHelp(HelpStartPage); }),
          command("mnuHelpAbout", M::HelpAbout, &FrmMain::showAbout)}},
    };
    // Each menu is created and filled in table order.
    for (const MenuLayout& menu : menus)
        addMenuRows(addMenu(menu.name, menu.caption), menu.rows);
    // Checked once here; rebuildTree applies the same rule to the tree.
    if (!doc_.TestDataEnabled) makeUnreachable(findChild<QAction*>(QStringLiteral("mnuTestData")));
}

void FrmMain::addMenuRows(QMenu* menu, const QList<MenuRow>& rows) {
    // Separators and recent-file slots do not count. Undo items, toggles and commands with a
    // target do, so the Tools menu, whose two commands have no target, becomes unreachable as a
    // whole.
    bool offersSomething = false;
    for (const MenuRow& r : rows) {
        switch (r.kind) {
        case MenuRow::Separator:
            menu->addSeparator();
            break;
        case MenuRow::RecentFiles:
            addRecentItems(menu);
            break;
        case MenuRow::UndoItems:
            addUndoItems(menu);
            offersSomething = true;
            break;
        case MenuRow::Toggle: {
            QAction* item = addItem(menu, r.name, *r.caption);
            item->setCheckable(true);
            item->setChecked(true);
            offersSomething = true;
            break;
        }
        case MenuRow::Command: {
            QAction* item = addItem(menu, r.name, *r.caption);
            if (!r.shortcut.isEmpty()) item->setShortcut(r.shortcut);
            if (!r.target) {
                makeUnreachable(item);
                break;
            }
            // The target is copied into the slot, so the row list need not outlive the build.
            connect(item, &QAction::triggered, this, [this, target = r.target] { target(*this); });
            offersSomething = true;
            break;
        }
        }
    }
    // A menu with nothing to offer is out of reach itself.
    if (!offersSomething) makeUnreachable(menu->menuAction());
}

void FrmMain::addRecentItems(QMenu* file) {
    // A fixed number of slots is made once; refreshRecentItems shows, hides and fills them, and
    // each slot's path is read from its data when it is triggered.
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction* recent = file->addAction(QString());
        recent->setObjectName(QStringLiteral("mnuRecentFile%1").arg(i + 1));
        connect(recent, &QAction::triggered, this,
                [this, recent] { openRecentFile(recent->data().toString()); });
        recentItems_.append(recent);
    }
    // This separator is hidden while the list is empty.
    recentSeparator_ = file->addSeparator();
    refreshRecentItems();
}

void FrmMain::choosePort() {
    openWindow(WindowName::FrmComSet);
    // The port shown in the status bar is read again once the window has opened.
    refreshStatusBar();
}

void FrmMain::addUndoItems(QMenu* edit) {
    QUndoStack& stack = history_->stack();
    // The actions call the stack's undo and redo directly.
    undoItem_ = edit->addAction(QString(), &stack, &QUndoStack::undo);
    undoItem_->setObjectName(QStringLiteral("mnuEditUndo"));
    undoItem_->setShortcuts(QKeySequence::Undo);
    redoItem_ = edit->addAction(QString(), &stack, &QUndoStack::redo);
    redoItem_->setObjectName(QStringLiteral("mnuEditRedo"));
    redoItem_->setShortcuts(QKeySequence::Redo);
    edit->addSeparator();
    // Captions and the enabled state follow every index or clean change.
    connect(&stack, &QUndoStack::indexChanged, this, &FrmMain::refreshUndoItems);
    connect(&stack, &QUndoStack::cleanChanged, this, &FrmMain::refreshUndoItems);
    // A step taken back or again may bring another band (a read).
    connect(&doc_, &Document::stateRestored, this, [this] {
        SetTitle();
        refreshStatusBar();
    });
}

void FrmMain::refreshUndoItems() {
    const QUndoStack& stack = history_->stack();
    // The caption is followed by a space and the step's text, or stands alone when there is no
    // step.
    const auto refresh = [](QAction* item, const Tr& caption, bool can, const QString& step) {
        item->setEnabled(can);
        item->setText(step.isEmpty() ? Caption(caption)
                                     : Caption(caption) + QLatin1Char(' ') + step);
    };
    refresh(undoItem_, UndoText::Undo, stack.canUndo(), stack.undoText());
    refresh(redoItem_, UndoText::Redo, stack.canRedo(), stack.redoText());
}

void FrmMain::refreshRecentItems() {
    const QStringList files = RecentFiles();
    for (int i = 0; i < recentItems_.size(); ++i) {
        QAction* item = recentItems_[i];
        // value() gives an empty path beyond the list's end, which hides the spare slots.
        const QString path = files.value(i);
        item->setVisible(!path.isEmpty());
        item->setData(path);
        // Numbered by position as a mnemonic; '&' in a file name is doubled to show literally, so
        // "a&b.dat" becomes "&1 a&&b.dat".
        item->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
            fileNameOf(path).replace(QLatin1Char('&'), QLatin1String("&&"))));
        item->setToolTip(path);
        item->setStatusTip(path);
    }
    recentSeparator_->setVisible(!files.isEmpty());
}

void FrmMain::rememberFile(const QString& path) {
    AddRecentFile(path);
    refreshRecentItems();
}

void FrmMain::openRecentFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        // Moved or deleted since: it leaves the list, the document stays.
        RemoveRecentFile(path);
        refreshRecentItems();
        doc_.prompter().message(Caption(Msg::FileError), Icon::Critical, {},
                                FileFailureDetail(path, readRegularFile(path, 0).reason));
        return;
    }
    // The file opens only if unsaved changes are settled first.
    if (settleUnsavedChanges()) openFile(path);
}

void FrmMain::buildToolbar() {
    toolbar_ = addToolBar(QString());
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // An entry with a null key becomes a separator.
    for (const ToolButton& b : ToolButtons) {
        if (!b.key) {
            toolbar_->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(b.key);
        // Created with an icon only; Change_Language sets the text and tooltip.
        QAction* action = toolbar_->addAction(style()->standardIcon(b.icon), QString());
        action->setObjectName(key);
        action->setData(key);
        // The button triggers its menu item, so an unreachable item makes its button do nothing as
        // well.
        connect(action, &QAction::triggered, findChild<QAction*>(QLatin1String(b.item)),
                &QAction::trigger);
    }

    QAction* viewToolbar = findChild<QAction*>(QStringLiteral("mnuViewToolbar"));
    // The View menu toggle shows and hides the toolbar.
    connect(viewToolbar, &QAction::toggled, toolbar_, &QWidget::setVisible);
}

void FrmMain::buildTreePanel() {
    treePanel_ = new QWidget;
    treePanel_->setObjectName(QStringLiteral("picTreeView"));
    auto* panelLayout = new QVBoxLayout(treePanel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    auto* panelTools = new QToolBar;
    panelTools->setObjectName(QStringLiteral("tbTreeView"));
    panelTools->setIconSize(QSize(12, 12));
    QAction* hidePanel =
        panelTools->addAction(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QString());
    hidePanel->setObjectName(TreeHideKey);
    hidePanel->setData(TreeHideKey);
    panelLayout->addWidget(panelTools);
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    panelLayout->addWidget(tree_);
    // The root "N0" and any key not in TreeNodes trigger nothing.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        const QString key = node->data(0, Qt::UserRole).toString();
        for (const TreeNode& n : TreeNodes)
            if (key == QLatin1String(n.key)) findChild<QAction*>(QLatin1String(n.item))->trigger();
    });
    // A fixed width that only dragSplitter changes afterwards.
    treePanel_->setFixedWidth(twipsToPixels(2700));

    splitter_ = new SplitterBar(nullptr);
    splitter_->dragged = [this](int dx) { dragSplitter(dx); };

    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("ClientArea"));
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(treePanel_);
    layout->addWidget(splitter_);
    // Stretch 1: the window area takes all spare width.
    layout->addWidget(mdiArea_, 1);
    setCentralWidget(client);

    QAction* treeView = findChild<QAction*>(QStringLiteral("mnuTreeView"));
    connect(treeView, &QAction::toggled, this, [this](bool shown) {
        treePanel_->setVisible(shown);
        splitter_->setVisible(shown);
    });
    // The close button unchecks the View item, and its toggled handler hides the panel and the
    // splitter.
    connect(hidePanel, &QAction::triggered, treeView, [treeView] { treeView->setChecked(false); });
}

void FrmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    // Three panels, the first stretching; refreshStatusBar fills the second and third, and the
    // first gets no text in this window.
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel;
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        bar->addPermanentWidget(panels_[i], i == 0 ? 1 : 0);
    }
    QAction* viewStatusBar = findChild<QAction*>(QStringLiteral("mnuViewStatusBar"));
    connect(viewStatusBar, &QAction::toggled, bar, &QWidget::setVisible);
}

// ---- captions -----------------------------------------------------------------

void FrmMain::Change_Language() {
    // Qt's own dialogs and texts switch first.
    UseQtTranslations(LangIndex());
    for (const CaptionedAction& c : std::as_const(captioned_))
        c.action->setText(Caption(*c.caption));
    for (const ToolButton& b : ToolButtons) {
        if (!b.key) continue;
        QAction* action = toolbar_->findChild<QAction*>(QString::fromUtf8(b.key));
        action->setText(Caption(b.text));
        // Tooltips drop the menu caption's mnemonic marker.
        if (b.tooltip) action->setToolTip(WithoutMnemonic(Caption(*b.tooltip)));
    }
    refreshStatusBar();
    SetTitle();
    // The tree is rebuilt rather than relabelled, because its captions are set only when the items
    // are created.
    rebuildTree();
    refreshUndoItems();
}

void FrmMain::rebuildTree() {
    // Everything is cleared and rebuilt under a root keyed "N0".
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_, {Caption(MainText::TreeLabel)});
    root->setData(0, Qt::UserRole, QStringLiteral("N0"));
    for (const TreeNode& node : TreeNodes) {
        const QString key = QLatin1String(node.key);
        // The test data node appears only while the document has test data, as with its menu item.
        if (key == QLatin1String("N10") && !doc_.TestDataEnabled) continue;
        auto* item = new QTreeWidgetItem(root, {WithoutMnemonic(Caption(node.caption))});
        item->setData(0, Qt::UserRole, key);
    }
    root->setExpanded(true);
}

void FrmMain::refreshStatusBar() {
    // Shows the model followed by the band in brackets, as in "Model[Band]".
    panels_[1]->setText(doc_.ModelName + QLatin1Char('[') + doc_.BandText + QLatin1Char(']'));
    panels_[2]->setText(Caption(MainText::PortLabel) +
                        QString::number(program_.state().ports.comPort));
}

QString FrmMain::titleText() const {
    // Has the shape "Title[model:band][caption:file name]".
    return QString::fromLatin1(AppTitle) + QLatin1Char('[') + doc_.ModelName + QLatin1Char(':') +
           doc_.BandText + QStringLiteral("][") + Caption(MainText::FileName) + QLatin1Char(':') +
           fileNameOf(doc_.CurFilePath) + QLatin1Char(']');
}

void FrmMain::SetTitle() {
    setWindowTitle(titleText());
}

QString FrmMain::fileFilter() const {
    return Caption(Msg::FileFilterLabel) + QStringLiteral(" (*.dat)");
}

// ---- windows ------------------------------------------------------------------

QWidget* FrmMain::loadedWindow(const QString& name) const {
    // A closed window is hidden at once and deleted a moment later.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name && !sub->isHidden())
            return sub->widget();
    // Child windows are searched first and return their widget, not the frame; deleted tool
    // windows show as null and are skipped.
    for (const QPointer<QWidget>& w : toolWindows_)
        if (w && w->objectName() == name && !w->isHidden()) return w;
    return nullptr;
}

QStringList FrmMain::loadedWindowNames() const {
    QStringList names;
    // Child windows in creation order, then tool windows.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget() && !sub->isHidden()) names << sub->widget()->objectName();
    for (const QPointer<QWidget>& w : toolWindows_)
        if (w && !w->isHidden()) names << w->objectName();
    return names;
}

QWidget* FrmMain::openWindow(const QString& name) {
    // A window already open is brought forward, not created a second time.
    if (QWidget* open = loadedWindow(name)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget()))
            mdiArea_->setActiveSubWindow(sub);
        open->raise();
        open->activateWindow();
        return open;
    }
    const WindowEntry* entry = program_.windows().entry(name);
    // A name unknown to the registry opens nothing.
    if (!entry) return nullptr;
    QWidget* window = entry->factory(program_, this);
    // The registry name becomes the object name, which is how loadedWindow finds the window again.
    window->setObjectName(name);
    switch (entry->kind) {
    case WindowKind::Child: {
        // A window that set its own size keeps it inside the frame.
        const QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : QSize();
        QMdiSubWindow* sub = mdiArea_->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Both the frame and the widget are deleted on closing.
        window->setAttribute(Qt::WA_DeleteOnClose);
        // The title stays readable however narrow the window's own controls are.
        sub->setMinimumWidth(
            std::max(sub->minimumSizeHint().width(), TitleBarWidth(sub, window->windowTitle())));
        sub->show();
        // The channel table is sized to the area, or to the user's own size, instead.
        if (name == WindowName::frmCommChInfo)
            placeChannelTable(sub);
        else if (wanted.isValid())
            sub->resize(wanted + sub->size() - window->size());
        cascadeWindows();
        return window;
    }
    case WindowKind::Tool:
        // As a tool window of this one, it floats above the main window.
        window->setParent(this, Qt::Tool);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Drops the entries whose windows have been deleted since.
        toolWindows_.removeAll(nullptr);
        toolWindows_.append(window);
        window->show();
        return window;
    case WindowKind::Modal: {
        // A dialog that deletes itself on closing is gone already.
        const QPointer<QWidget> guard(window);
        // exec blocks until the dialog is closed.
        if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->exec();
        // Deleting through the guard is harmless when the dialog has already deleted itself.
        delete guard.data();
        // A modal window no longer exists once this returns.
        return nullptr;
    }
    }
    return nullptr;
}

// The channel table fills the window area until the user gives it a size of
// their own, which it keeps when it opens again (Read, Open, a new language).
void FrmMain::placeChannelTable(QMdiSubWindow* sub) {
    sizeChannelTable(sub, channelTableSize_.isValid() ? channelTableSize_
                                                      : mdiArea_->viewport()->size());
    // The filter lets eventFilter see the user resizing the table.
    sub->installEventFilter(this);
}

void FrmMain::sizeChannelTable(QMdiSubWindow* sub, const QSize& size) {
    // Marks the resize as the window's own, so eventFilter does not take it as the user's size;
    // the flag is restored on return.
    const QScopedValueRollback placing(placingChannelTable_, true);
    sub->resize(size);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Only resize events matter here.
    if (event->type() != QEvent::Resize) return QMainWindow::eventFilter(watched, event);
    QWidget* table = loadedWindow(WindowName::frmCommChInfo);
    auto* sub = table ? qobject_cast<QMdiSubWindow*>(table->parentWidget()) : nullptr;
    if (!sub) return QMainWindow::eventFilter(watched, event);
    // While the user has given no size, the table follows the area's size unless it is maximized
    // or minimized.
    if (watched == mdiArea_->viewport()) {
        if (!channelTableSize_.isValid() && !sub->isMaximized() && !sub->isMinimized())
            sizeChannelTable(sub, mdiArea_->viewport()->size());
    } else if (watched == sub && !placingChannelTable_ && sub->isVisible() && !sub->isMaximized() &&
               !sub->isMinimized()) {
        // A user's resize is remembered and reused whenever the table opens again.
        channelTableSize_ = sub->size();
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::CloseCurAllWindows() {
    mdiArea_->closeAllSubWindows();
    for (const QPointer<QWidget>& w : std::as_const(toolWindows_))
        if (w) w->close();
}

// Each editor keeps the size its layout was made for (QMdiArea's own cascade
// shrinks them); only the places step down and to the right, the active
// window last.
void FrmMain::cascadeWindows() {
    // Each window steps down and right by a title bar height plus 4: with a 20 px title bar, the
    // third window sits at (48, 48).
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 4;
    int place = 0;
    // Stacking order runs from bottom to top, so the active window is placed and raised last and
    // ends on top.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isHidden() || sub->isMinimized()) continue;
        // A maximized window is restored so it can be moved into place.
        if (sub->isMaximized()) sub->showNormal();
        sub->move(place * step, place * step);
        sub->raise();
        ++place;
    }
}

void FrmMain::showDocument() {
    openWindow(WindowName::frmCommChInfo);
    SetTitle();
    refreshStatusBar();
    cascadeWindows();
}

void FrmMain::ValidateOpenEditors() {
    for (const QString& name : CommittingEditors) {
        QWidget* editor = loadedWindow(name);
        QWidget* focused = editor ? editor->focusWidget() : nullptr;
        // Clearing and restoring focus sends the editing widget a focus-out and a focus-in, so the
        // editor commits its pending entry.
        if (focused && focused->hasFocus()) {
            focused->clearFocus();
            focused->setFocus();
        }
    }
}

// ---- document commands ----------------------------------------------------------

void FrmMain::LoadNewDoc() {
    // Windows close first, then the captions, the new document and a cleared history, so the new
    // document cannot be undone back into the old one.
    CloseCurAllWindows();
    Change_Language();
    NewDocument(doc_);
    history_->clear();
    showDocument();
}

void FrmMain::FileNew() {
    // Asks every time, whether or not anything has changed.
    if (doc_.prompter().ask(Caption(Msg::NewDocument), Icon::Warning, Buttons::OkCancel) ==
        Answer::Ok)
        LoadNewDoc();
}

bool FrmMain::settleUnsavedChanges() {
    // Committing first makes a pending edit count as an unsaved change.
    ValidateOpenEditors();
    if (doc_.ImageUnchanged()) return true;
    switch (
        doc_.prompter().ask(Caption(Msg::UnsavedChanges), Icon::Warning, Buttons::YesNoCancel)) {
    case Answer::Yes: {
        // Changes that could not be saved are not thrown away.
        return doc_.Untitled ? FileSaveAs() : saveTo(doc_.CurFilePath);
    }
    case Answer::No:
        return true;
    default:
        // Cancel, or any other answer, stops the command.
        return false;
    }
}

void FrmMain::FileOpen() {
    if (!settleUnsavedChanges()) return;
    const QString path = files_.openFileName(this, fileFilter());
    if (path.isEmpty()) return;
    openFile(path);
}

void FrmMain::openFile(const QString& path) {
    // Windows close before the read, and showDocument reopens them whatever the result.
    CloseCurAllWindows();
    const bool opened = OpenDataFile(doc_, path);
    if (opened) {
        // The history is cleared only when a file actually opened.
        history_->clear();
        rememberFile(path);
    }
    // Also after a refused file: the document as it was is shown again.
    showDocument();
    // A damaged file opens all the same, so that the user can mend it; what is
    // wrong with it shows beside it.
    if (opened) showFindingsIfAny(this, CheckDocument(doc_));
}

void FrmMain::FileSave() {
    if (doc_.Untitled) {
        FileSaveAs();
        return;
    }
    ValidateOpenEditors();
    // The question shows the file name in quotes before the overwrite caption.
    const QString question = QLatin1Char('"') + fileNameOf(doc_.CurFilePath) + QLatin1Char('"') +
                             Caption(Msg::Overwrite);
    if (doc_.prompter().ask(question, Icon::Question, Buttons::OkCancel) != Answer::Ok) return;
    saveTo(doc_.CurFilePath);
}

bool FrmMain::FileSaveAs() {
    ValidateOpenEditors();
    const QString path = files_.saveFileName(this, fileFilter(), doc_.CurFilePath);
    // A cancelled dialog returns false, so settleUnsavedChanges does not go ahead.
    if (path.isEmpty()) return false;
    return saveTo(path);
}

bool FrmMain::saveTo(const QString& path) {
    const bool saved = SaveDataFile(doc_, path);
    if (saved) {
        // Marks the current step as saved, so the document counts as unchanged again.
        history_->markSaved();
        rememberFile(path);
    }
    // The title is updated even after a failed save.
    SetTitle();
    return saved;
}

// ---- other commands --------------------------------------------------------------

void FrmMain::compareWithFile() {
    ValidateOpenEditors();
    const QString path = files_.openFileName(this, fileFilter());
    if (path.isEmpty()) return;
    // A separate document with the same prompter; copying TestDataEnabled makes both read the file
    // the same way.
    Document file(doc_.prompter());
    file.TestDataEnabled = doc_.TestDataEnabled;
    if (!OpenDataFile(file, path)) return;
    // The file comes first and the current document second.
    showDifferences(this, DiffDocuments(file, doc_));
}

void FrmMain::startRead() {
    // The read closes the editors itself, and opens them again when it fails.
    runCommand(program_.radioCommands().readFromRadio);
}

void FrmMain::restoreBackup() {
    const RadioCommands& commands = program_.radioCommands();
    // Without the command, not even the file dialog opens.
    if (!commands.restoreBackup) return;
    const QString path =
        files_.openFileName(this, Caption(Msg::BackupFilter) + QStringLiteral(" (*.bin)"));
    if (path.isEmpty()) return;
    QString error;
    const std::optional<RadioBuf> backup = LoadBackup(path, error);
    if (!backup) {
        doc_.prompter().message(Caption(Msg::BackupUnreadable) + QStringLiteral("\r\n") + error,
                                Icon::Critical);
        return;
    }
    // The backup is written only after a confirmation.
    if (doc_.prompter().ask(Caption(Msg::ConfirmWrite), Icon::Question, Buttons::OkCancel) ==
        Answer::Ok)
        commands.restoreBackup(*backup);
}

void FrmMain::startWrite() {
    if (!program_.radioCommands().writeToRadio) return;
    ValidateOpenEditors();
    // The timer slot starts the write.
    waitSaveDataTimer_->start();
}

void FrmMain::showAbout() {
    AboutBox box(doc_.prompter(), this);
    box.exec();
}

void FrmMain::showPrintList() {
    // Commits pending edits so the printed list shows them.
    ValidateOpenEditors();
    FrmPrintList list(doc_, files_, this);
    list.exec();
}

QString FrmMain::csvFilter() const {
    return Caption(CsvText::FileFilterLabel) + QStringLiteral(" (*.csv)");
}

void FrmMain::exportChannelsCsv() {
    ValidateOpenEditors();
    // The preset sits beside the data file: "plan.dat" gives "plan.csv" in the same folder.
    const QString path = files_.saveFileName(this, csvFilter(),
                                             PresetBeside(doc_.CurFilePath, QStringLiteral("csv")));
    if (path.isEmpty()) return;
    QString failure;
    // The failure text from the write is shown as the message's detail.
    if (!writeFileAtomically(path, ChannelsCsv(doc_), &failure))
        doc_.prompter().message(Caption(Msg::FileError), Icon::Critical, {}, failure);
}

// The changes show in the Compare window first; they are applied only when
// the user then says so.
void FrmMain::importChannelsCsv() {
    ValidateOpenEditors();
    const QString path = files_.openFileName(this, csvFilter());
    if (path.isEmpty()) return;
    const FileRead csv = ReadChannelsCsvFile(path);
    if (!csv) {
        doc_.prompter().message(CsvFileError(path, csv), Icon::Critical);
        return;
    }
    const ChannelsCsvImport imported = ImportChannelsCsv(doc_, csv.bytes);
    // A single refusal rejects the whole import, and every refusal is listed.
    if (!imported.ok()) {
        QStringList lines{Caption(CsvText::Refused)};
        for (const CsvRefusal& refusal : imported.refusals)
            lines << CsvRefusalText(refusal);
        doc_.prompter().message(lines.join(QLatin1Char('\n')), Icon::Critical);
        return;
    }
    // The preview is a copy of the document with only its image replaced.
    Document preview(doc_.prompter());
    CopyDocument(doc_, preview);
    preview.Image = imported.image;
    const QList<Difference> differences = DiffDocuments(doc_, preview);
    showDifferences(this, differences);
    // With no differences, no question is asked.
    if (differences.isEmpty()) return;
    if (doc_.prompter().ask(Caption(CsvText::ApplyQuestion), Icon::Question, Buttons::OkCancel) ==
        Answer::Ok)
        replaceImage(imported.image);
}

// One undo step; the open windows show the whole new channel list and the
// rechecked priority channels at once.
void FrmMain::replaceImage(const RadioImage& image) {
    const DocumentEdit edit(doc_, Caption(UndoText::ImportCsv));
    DocumentState imported = doc_.state();
    // The whole state is replaced, with only its Image changed.
    imported.Image = image;
    doc_.setState(imported);
}

void FrmMain::showModelInfo() {
    FrmModelInfo dialog(
        doc_, [this] { LoadNewDoc(); }, this);
    dialog.exec();
}

void FrmMain::showLanguageDialog() {
    FrmLanguage dialog(this);
    connect(&dialog, &FrmLanguage::languageChosen, this,
            [this](int previous) { setLastLangIndex(previous); });
    dialog.exec();
    // The main window is the active one again now.
    applyLanguageChange();
}

// ---- language change, splitter, closing ---------------------------------------------

void FrmMain::applyLanguageChange() {
    // Does nothing when the language is unchanged, so repeated activations reopen nothing.
    if (LangIndex() == lastLangIndex_) return;
    lastLangIndex_ = LangIndex();
    Change_Language();
    // Windows close and the channel table reopens, so both are built in the new language.
    CloseCurAllWindows();
    openWindow(WindowName::frmCommChInfo);
    cascadeWindows();
}

void FrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Every activation checks the language, so a change made in another window takes effect when
    // this one becomes active again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) applyLanguageChange();
}

int FrmMain::treePanelWidth() const {
    return treePanel_->width();
}

void FrmMain::dragSplitter(int dx) {
    const int width = treePanel_->width() + dx;
    const int splitterRight = splitter_->geometry().right() + dx;
    // Refuses a panel narrower than the minimum, and a splitter that would reach the right edge of
    // the central widget; such a move is dropped entirely, not clamped.
    if (width < twipsToPixels(MinTreePanelTwips) || splitterRight >= centralWidget()->width())
        return;
    treePanel_->setFixedWidth(width);
}

namespace {
// The first local data file among dragged or dropped files, or empty.
QString droppedDataFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    // The suffix test ignores case, so "PLAN.DAT" counts as well.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() &&
            url.toLocalFile().endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
            return url.toLocalFile();
    return {};
}
} // namespace

void FrmMain::dragEnterEvent(QDragEnterEvent* event) {
    // Without a local data file the drag is not accepted, and no drop is offered.
    if (!droppedDataFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void FrmMain::dropEvent(QDropEvent* event) {
    const QString path = droppedDataFile(event->mimeData());
    if (path.isEmpty()) return;
    // The drop is accepted before the question about unsaved changes.
    event->acceptProposedAction();
    // As Open does: the question about unsaved changes first.
    if (settleUnsavedChanges()) openFile(path);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // Closing the program is one more way to lose unsaved work: it asks as Open does.
    if (!settleUnsavedChanges()) {
        event->ignore();
        return;
    }
    // Emitted only once the close goes ahead.
    emit unloading();
    if (HelpWindow* help = HelpWindow::instance()) help->close();
    QMainWindow::closeEvent(event);
}

} // namespace zrp::ui
