#pragma once

#include "ui/common/window_registry.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace zrp {
class Document;
struct RadioImage;
struct Tr;
} // namespace zrp

namespace zrp::ui {

class FileChooser;
struct MenuRow;
class ProgramContext;
class SplitterBar;
class UndoHistory;

// The narrowest the tree panel can be dragged.
inline constexpr int MinTreePanelTwips = 300;

// The main window: menus, toolbar, tree panel, status bar and the child
// window area. It routes commands into the core and to the windows registered
// by name; it holds no document data of its own. It is the program's window
// host while it exists.
class FrmMain : public QMainWindow, public WindowHost {
    Q_OBJECT
public:
    FrmMain(ProgramContext& program, FileChooser& files, QWidget* parent = nullptr);
    ~FrmMain() override;

    // New document: close the child windows, captions, NewDocument, the
    // channel table, title, cascade.
    void LoadNewDoc();
    void CloseCurAllWindows();
    // Every caption of the window, the status bar, the title and the tree in
    // the current language.
    void Change_Language();
    void SetTitle();
    QString titleText() const;

    // The language seen at the last activation; the language dialog sets it
    // to the old language so the next activation re-captions and reopens.
    int LastLangIndex() const { return lastLangIndex_; }
    void setLastLangIndex(int index) { lastLangIndex_ = index; }

    // The document commands with their questions.
    void FileNew();
    void FileOpen();
    void FileSave();
    bool FileSaveAs();
    // Opens a data file without the file dialog (and without the question
    // about unsaved changes, which the caller settles first).
    void openFile(const QString& path);

    // Makes the open editors commit the entry that is being typed (the
    // focused control loses the focus, which runs its validation).
    void ValidateOpenEditors();

    // The tree panel's width in pixels, and the splitter drag by dx pixels:
    // ignored when the panel would get narrower than MinTreePanelTwips or the
    // splitter would pass the right edge of the client area.
    int treePanelWidth() const;
    void dragSplitter(int dx);

    QMdiArea* mdiArea() const { return mdiArea_; }
    UndoHistory& history() const { return *history_; }

    // WindowHost
    QWidget* openWindow(const QString& name) override;
    QWidget* loadedWindow(const QString& name) const override;
    void closeAllWindows() override { CloseCurAllWindows(); }
    QStringList loadedWindowNames() const override;
    void showDocument() override;
    void cascadeWindows();

signals:
    // The window is closing: the exit steps run now.
    void unloading();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A data file dropped on the window opens as Open does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // With unsaved changes: the save question, and the save on Yes. False when
    // the caller must stop (Cancel, or the save did not happen).
    bool settleUnsavedChanges();
    // SaveDataFile and the title; false when the file could not be written.
    bool saveTo(const QString& path);
    // The File menu's last opened or saved files.
    void refreshRecentItems();
    void rememberFile(const QString& path);
    void openRecentFile(const QString& path);
    struct CaptionedAction {
        QAction* action;
        const Tr* caption;
    };

    // The menus from the one table of commands and their targets.
    void buildMenus();
    void addMenuRows(QMenu* menu, const QList<MenuRow>& rows);
    void addRecentItems(QMenu* file);
    void addUndoItems(QMenu* edit);
    // "Undo" and "Redo" with the names of the steps they take.
    void refreshUndoItems();
    QMenu* addMenu(const char* name, const Tr& caption);
    QAction* addItem(QMenu* menu, const char* name, const Tr& caption);
    void makeUnreachable(QAction* action);
    void buildToolbar();
    void buildTreePanel();
    void buildStatusBar();
    void rebuildTree();
    void refreshStatusBar();
    void applyLanguageChange();
    // "Set COM": the port dialog, then the port in the status bar.
    void choosePort();
    void startRead();
    void startWrite();
    void restoreBackup();
    // "Compare with File...": a data file (the old side) against the document.
    void compareWithFile();
    void showAbout();
    void showPrintList();
    void importChannelsCsv();
    void exportChannelsCsv();
    void replaceImage(const RadioImage& image);
    QString csvFilter() const;
    void showModelInfo();
    void showLanguageDialog();
    QString fileFilter() const;
    // The channel table fills the window area, following it, until the user
    // sizes it; from then on it keeps that size, also when it opens again.
    void placeChannelTable(QMdiSubWindow* sub);
    void sizeChannelTable(QMdiSubWindow* sub, const QSize& size);

    ProgramContext& program_;
    Document& doc_;
    FileChooser& files_;
    UndoHistory* history_;
    int lastLangIndex_;
    QList<CaptionedAction> captioned_;
    QList<QPointer<QWidget>> toolWindows_;
    QMdiArea* mdiArea_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QWidget* treePanel_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    SplitterBar* splitter_ = nullptr;
    QLabel* panels_[3] = {};
    QTimer* waitSaveDataTimer_ = nullptr;
    QList<QAction*> recentItems_;
    QAction* recentSeparator_ = nullptr;
    QAction* undoItem_ = nullptr;
    QAction* redoItem_ = nullptr;
    QSize channelTableSize_; // given by the user; invalid while the table fills the area
    bool placingChannelTable_ = false;
};

} // namespace zrp::ui
