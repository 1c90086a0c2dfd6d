#pragma once

#include <QString>

class QWidget;

namespace zrp::ui {

// The common buttons in the current language, found by their object names:
// dialogs name them Command1 (OK) and Command2 (Cancel), editor windows
// CommandClose and CommandHelp.
void SetOkCancelCaptions(QWidget* window);
void SetCloseHelpCaptions(QWidget* window);

// The current language's texts of the common buttons, for message boxes.
QString OkCaption();
QString CancelCaption();

// A caption as shown without its mnemonic markers: "&Channel Information" is
// "Channel Information" (tree nodes and tooltips show captions this way).
QString WithoutMnemonic(const QString& caption);
// A window title made from a caption: no mnemonic at all, also where the
// caption adds it in brackets ("关于 ZRP614TX(&A)" is "关于 ZRP614TX").
QString TitleOf(const QString& caption);

} // namespace zrp::ui
