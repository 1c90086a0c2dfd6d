#pragma once

#include <QUrl>
#include <QWidget>
#include <memory>

class QHelpEngineCore;
class QTextBrowser;

// The compiled help: one collection per language in the program folder
// ("ZRP614TX_e.qhc" and "ZRP614TX_c.qhc"), every page registered under its
// editor's context number as help identifier, the start page under "start".
namespace zrp::ui {

// The start page ("&Help topics").
inline constexpr int HelpStartPage = 0;

// The collection of the current language.
QString helpCollectionPath();

// Opens the help window at the page of a context number, or brings it to the
// front there. Every editor's "&Help" button calls this.
void openHelp(int contextNumber);

// The one help window: a page viewer over the help collection.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();
    ~HelpWindow() override;
    // Shows the page of a context number; false (and a note in the window)
    // when the collection or the page is missing.
    bool showContext(int contextNumber);
    QUrl currentPage() const;
    QString currentText() const;
    // The open help window, or nullptr.
    static HelpWindow* instance();

private:
    bool useCollection(const QString& path);
    std::unique_ptr<QHelpEngineCore> engine_;
    QTextBrowser* browser_;
};

} // namespace zrp::ui
