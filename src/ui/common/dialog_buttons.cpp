/*
 * Adds keyboard behaviour to buttons and windows through small event filters, each parented to the
 * object it watches so that it is deleted along with it. Buttons made by AddDialogButton are never
 * auto-default, so Enter presses only the button that has the focus. CloseOnEscape closes a window
 * on an Escape pressed with no modifier.
 */
#include "ui/common/dialog_buttons.h"

#include "core/lang/lang.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace zrp::ui {

namespace {

class PressOnEnterFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // All other events pass through untouched.
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // The filter is only installed on a button, through PressOnEnter, so watched is always
        // one.
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

// Sees the Escape that no control of the window took for itself.
class CloseOnEscapeFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // With a modifier held, for example Shift+Escape, the key passes on.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        static_cast<QWidget*>(watched)->close();
        return true;
    }
};

} // namespace

QPushButton* AddDialogButton(QBoxLayout* row, QWidget* window, const char* objectName,
                             const Tr& caption) {
    auto* button = new QPushButton(Caption(caption), window);
    button->setObjectName(QLatin1String(objectName));
    // Without auto-default, a focused field's Enter is not sent to this button.
    button->setAutoDefault(false);
    PressOnEnter(button);
    row->addWidget(button);
    return button;
}

void PressOnEnter(QAbstractButton* button) {
    button->installEventFilter(new PressOnEnterFilter(button));
}

void CloseOnEscape(QWidget* window) {
    window->installEventFilter(new CloseOnEscapeFilter(window));
}

} // namespace zrp::ui
