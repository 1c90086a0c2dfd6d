#pragma once

// Qt's own texts (standard buttons, file dialogs, context menus) follow the
// program's language: the platform's Qt translation files, found at run time.
namespace zrp::ui {

// Installs Qt's translation for `langIndex` in place of the previous one;
// English needs none. False when the language's file is missing.
bool UseQtTranslations(int langIndex);

} // namespace zrp::ui
