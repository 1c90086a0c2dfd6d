#pragma once

class QHBoxLayout;
class QWidget;

// What every feature editor window shares: its "&Close" and "&Help" buttons and
// the help context F1 opens on one of its lists.
namespace zrp::ui {

// The button row "&Close" (CommandClose) and "&Help" (CommandHelp), captioned
// in the current language; Help opens the help at `helpContext`.
QHBoxLayout* CloseHelpRow(QWidget* window, int helpContext);

// Closes an editor, together with its child-window frame when it has one.
void CloseEditor(QWidget* window);

// F1 on `control` opens the help at `helpContext`.
void HelpOnF1(QWidget* control, int helpContext);

} // namespace zrp::ui
