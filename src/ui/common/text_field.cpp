/*
 * Event filters that enforce the text-field input rules; each is parented to its widget, so it is
 * deleted with it. TextFieldFilter drops clipboard keys, characters above 127, input-method
 * commits containing them and middle clicks, and turns Enter into a Tab press; EnterFilter does
 * only the Enter part. The context-menu filter is found again by its object name, which lets
 * SuppressContextMenu skip a second install and RestoreContextMenu delete it.
 */
#include "ui/common/text_field.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace zrp::ui {

namespace {

// Object name that marks the context-menu filter among a field's direct children.
const char* const ContextMenuFilterName = "zrpContextMenuFilter";

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

void moveFocusOn(QWidget* widget) {
    // A synthetic Tab press sent to the widget itself, so Qt's own focus chain picks the next
    // control.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &tab);
}

// True for any UTF-16 unit above 127, e.g. "é" at 233; an empty string is false.
bool hasWideCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 127) return true;
    return false;
}

class ContextMenuFilter : public QObject {
public:
    explicit ContextMenuFilter(QObject* parent) : QObject(parent) {
        setObjectName(QLatin1String(ContextMenuFilterName));
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) return true;
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        return false;
    }
};

class EnterFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event)))
            return false;
        moveFocusOn(static_cast<QWidget*>(watched));
        return true;
    }
};

class TextFieldFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isEnter(key)) {
                moveFocusOn(static_cast<QWidget*>(watched));
                return true;
            }
            // Returning true drops the key; keys with empty text, such as the arrows, pass.
            return isClipboardKey(key) || hasWideCharacter(key->text());
        }
        case QEvent::ShortcutOverride:
            // Claimed so no window shortcut acts on it; the KeyPress then drops it.
            if (isClipboardKey(static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::InputMethod:
            // The whole commit is dropped, not just its wide characters, when any character is
            // above 127.
            return hasWideCharacter(static_cast<QInputMethodEvent*>(event)->commitString());
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // X11 pastes the selection on a middle click.
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
        default:
            return false;
        }
    }

private:
    // Checks the platform bindings and also Ctrl with C, V or X, which matches even with extra
    // modifiers such as Shift.
    static bool isClipboardKey(const QKeyEvent* key) {
        return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
               key->matches(QKeySequence::Cut) ||
               ((key->modifiers() & Qt::ControlModifier) &&
                (key->key() == Qt::Key_C || key->key() == Qt::Key_V || key->key() == Qt::Key_X));
    }
};

} // namespace

void SuppressContextMenu(QWidget* field) {
    // A second call finds the existing filter and installs nothing.
    if (field->findChild<QObject*>(QLatin1String(ContextMenuFilterName),
                                   Qt::FindDirectChildrenOnly))
        return;
    field->installEventFilter(new ContextMenuFilter(field));
}

void RestoreContextMenu(QWidget* field) {
    // Deleting the filter also removes it from the field; with none present this deletes nullptr,
    // which does nothing.
    delete field->findChild<QObject*>(QLatin1String(ContextMenuFilterName),
                                      Qt::FindDirectChildrenOnly);
}

void InstallTextFieldFilter(QWidget* field) {
    // Drops are refused as well, so nothing can be pasted by dragging text onto the field.
    field->installEventFilter(new TextFieldFilter(field));
    field->setAcceptDrops(false);
    SuppressContextMenu(field);
}

void MoveFocusOnEnter(QWidget* widget) {
    widget->installEventFilter(new EnterFilter(widget));
}

} // namespace zrp::ui
