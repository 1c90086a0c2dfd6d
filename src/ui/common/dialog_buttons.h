#pragma once

class QBoxLayout;
class QPushButton;
class QWidget;

namespace zrp {
struct Tr;
}

namespace zrp::ui {

// Adds a button of `window` named `objectName` with `caption` in the current
// language to `row`. Enter moves between the fields of these windows, so the
// button is pressed only by a click or its mnemonic.
QPushButton* AddDialogButton(QBoxLayout* row, QWidget* window, const char* objectName,
                             const Tr& caption);

} // namespace zrp::ui
