/*
 * Helpers shared by the feature editors: a Close and Help button row, closing through the
 * child-window frame, and an F1 filter bound to one help context.
 */
#include "ui/features/editor_window.h"

#include "core/lang/captions_common.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/help.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

namespace zrp::ui {

namespace {

class F1Filter : public QObject {
public:
    F1Filter(QObject* parent, int context) : QObject(parent), context_(context) {}
    // Only F1 presses are consumed; every other event reaches the control.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        openHelp(context_);
        return true;
    }

private:
    int context_;
};

} // namespace

QHBoxLayout* CloseHelpRow(QWidget* window, int helpContext) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    QObject::connect(AddDialogButton(row, window, "CommandClose", ButtonText::Close),
                     &QPushButton::clicked, window, [window] { CloseEditor(window); });
    QObject::connect(AddDialogButton(row, window, "CommandHelp", ButtonText::Help),
                     &QPushButton::clicked, window, [helpContext] { openHelp(helpContext); });
    return row;
}

void CloseEditor(QWidget* window) {
    // The frame is the parent only for editors shown in the window area; otherwise the widget
    // itself is closed, e.g. a top-level window.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

void HelpOnF1(QWidget* control, int helpContext) {
    // The filter is a child of the control and is deleted with it; each call adds another filter.
    control->installEventFilter(new F1Filter(control, helpContext));
}

} // namespace zrp::ui
