#pragma once

class QAbstractButton;
class QBoxLayout;
class QPushButton;
class QWidget;

namespace zrp {
struct Tr;
}

namespace zrp::ui {

// Adds a button of `window` named `objectName` with `caption` in the current
// language to `row`. Enter moves between the fields of these windows, so no
// button is the default one: Enter presses a button only while it has the focus.
QPushButton* AddDialogButton(QBoxLayout* row, QWidget* window, const char* objectName,
                             const Tr& caption);

// Enter (and the keypad's Enter) on the focused `button` presses it, in a
// dialog or not and whether it is a default button or not.
void PressOnEnter(QAbstractButton* button);

// Escape closes `window`, as its Close button does: for the windows that are
// not dialogs (a dialog's Escape is its reject()).
void CloseOnEscape(QWidget* window);

} // namespace zrp::ui
