#pragma once

#include "core/app/prompter.h"

class QWidget;

namespace zrp::ui {

// The desktop's Prompter: a QMessageBox with the current language's button
// texts, over the active window. The title is the application title unless
// the caller gives one.
class MessageBoxPrompter : public Prompter {
public:
    // The detail, when there is one, is the box's second line.
    void message(const QString& text, Icon icon, const QString& title = {},
                 const QString& detail = {}) override;
    Answer ask(const QString& text, Icon icon, Buttons buttons, const QString& title = {}) override;
    // Opens the box window-modal and returns at once; `then` runs when it closes.
    void askThen(const QString& text, Icon icon, Buttons buttons, std::function<void(Answer)> then,
                 const QString& title = {}) override;
};

} // namespace zrp::ui
