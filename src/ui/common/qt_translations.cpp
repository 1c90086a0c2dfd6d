/*
 * Swaps Qt's own translator for the chosen language, so at most one of Qt's translations is
 * installed at any time.
 */
#include "ui/common/qt_translations.h"

#include "core/lang/lang.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace zrp::ui {

bool UseQtTranslations(int langIndex) {
    // Kept across calls so the next call can remove it; it is reset before anything loads, so a
    // failed load leaves no translator installed.
    static std::unique_ptr<QTranslator> installed;
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    // Only Chinese loads a file; any other index returns true with none installed.
    if (langIndex != LangChinese) return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace zrp::ui
