/*
 * Shows the compiled help in a single top-level window. openHelp reuses the window found among the
 * top-level widgets or makes a new one. showContext then loads the current language's collection,
 * turns the context number into a help identifier and shows the first page registered under it.
 * The window owns the help engine and lends it to HelpBrowser, which loads qthelp: links and
 * pictures from it. If the collection or the identifier is missing, the window shows what it
 * looked for instead.
 */
#include "ui/common/help.h"

#include "core/app/program_folder.h"
#include "core/lang/captions_main.h"
#include "core/lang/lang.h"
#include "ui/common/captions.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {

QString identifierOf(int contextNumber) {
    // The start page has its own identifier; any other number is used as its decimal text, so 12
    // becomes "12".
    return contextNumber == HelpStartPage ? QStringLiteral("start")
                                          : QString::number(contextNumber);
}

// Resolves the pages' own links and pictures inside the compiled help.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QHelpEngineCore* engine = nullptr;
    QVariant loadResource(int type, const QUrl& url) override {
        // URLs of any other scheme, and any URL while no engine is set, go to QTextBrowser's own
        // loading.
        if (engine && url.scheme() == QLatin1String("qthelp")) return engine->fileData(url);
        return QTextBrowser::loadResource(type, url);
    }
};

} // namespace

QString helpCollectionPath() {
    // The file chosen follows the language at the time of the call, so a language change takes
    // effect at the next showContext.
    return programFile(LangIndex() == LangChinese ? QStringLiteral("ZRP614TX_c.qhc")
                                                  : QStringLiteral("ZRP614TX_e.qhc"));
}

HelpWindow::HelpWindow() : browser_(new HelpBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    resize(640, 520);
}

HelpWindow::~HelpWindow() = default;

HelpWindow* HelpWindow::instance() {
    // Found among the top-level windows, so nothing else needs to remember it.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(window)) return help;
    return nullptr;
}

bool HelpWindow::useCollection(const QString& path) {
    // The same path keeps the engine that is already loaded.
    if (engine_ && engine_->collectionFile() == path) return true;
    // The browser's pointer is cleared before the engine is destroyed, so it never points at a
    // deleted engine.
    static_cast<HelpBrowser*>(browser_)->engine = nullptr;
    engine_.reset();
    if (!QFileInfo::exists(path)) return false;
    auto engine = std::make_unique<QHelpEngineCore>(path);
    engine->setReadOnly(true); // the program folder may not be writable
    // If setup fails, engine_ stays empty, so the next call tries again.
    if (!engine->setupData()) return false;
    engine_ = std::move(engine);
    static_cast<HelpBrowser*>(browser_)->engine = engine_.get();
    return true;
}

bool HelpWindow::showContext(int contextNumber) {
    const QString path = helpCollectionPath();
    // The title is set on each call, so it follows the current language.
    setWindowTitle(QString::fromLatin1(AppTitle) + QStringLiteral(" - ") +
                   TitleOf(Caption(MenuText::Help)));
    // Without the file or the page the window names what it looked for.
    if (!useCollection(path)) {
        browser_->setPlainText(path);
        return false;
    }
    const QString identifier = identifierOf(contextNumber);
    const QList<QHelpLink> links = engine_->documentsForIdentifier(identifier);
    if (links.isEmpty()) {
        browser_->setPlainText(path + QLatin1Char('#') + identifier);
        return false;
    }
    // When several documents share an identifier, the first one is shown.
    browser_->setSource(links.front().url);
    return true;
}

QUrl HelpWindow::currentPage() const {
    return browser_->source();
}
QString HelpWindow::currentText() const {
    return browser_->toPlainText();
}

void openHelp(int contextNumber) {
    HelpWindow* window = HelpWindow::instance();
    // The window deletes itself when closed, so after a close instance finds none and a new window
    // is made.
    if (!window) window = new HelpWindow;
    window->showContext(contextNumber);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace zrp::ui
