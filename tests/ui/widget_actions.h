#pragma once

// What the widget tests do as a user would: answer the file dialogs, act on
// the next dialog, type, pick list entries.
#include "ui/app/file_chooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <source_location>

namespace zrp::test {

// The open and save dialogs answered from lists; an empty list is a cancelled dialog.
class ScriptedFiles : public ui::FileChooser {
public:
    QString openFileName(QWidget*, const QString& filter) override {
        filters.append(filter);
        ++openAsked;
        return openPaths.isEmpty() ? QString() : openPaths.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& filter, const QString& preset) override {
        filters.append(filter);
        savePresets.append(preset);
        return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
    }
    QStringList openPaths;
    QStringList savePaths;
    QStringList filters;
    QStringList savePresets; // one per save dialog shown
    int openAsked = 0;
};

// The entries of a list, in order.
inline QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// The first entry of a list that its box shows cut off, in the box's font and
// style, as "Combo1 cuts "12.5K(窄带)" (40 of 68 pixels)"; empty when all fit.
inline QString cutListEntry(QComboBox* list) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    const int room =
        list->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
            .width();
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < list->count(); ++i)
        if (const int needed = metrics.horizontalAdvance(list->itemText(i)); needed > room)
            return QStringLiteral("%1 cuts \"%2\" (%3 of %4 pixels)")
                .arg(list->objectName(), list->itemText(i))
                .arg(room)
                .arg(needed);
    return {};
}

// How long a test waits for a dialog it expects; far beyond what a loaded
// machine needs, so reaching it means the dialog never came.
inline constexpr int DialogDeadlineMs = 30000;

// Polls every few milliseconds until `found` returns true; when the deadline
// passes first, fails the test at `caller` with `what`.
inline void pollUntil(std::function<bool()> found, const char* what, std::source_location caller) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    const QDeadlineTimer deadline(DialogDeadlineMs);
    QObject::connect(poll, &QTimer::timeout, [poll, found, what, caller, deadline] {
        const bool done = found();
        if (!done && !deadline.hasExpired()) return;
        poll->stop();
        poll->deleteLater();
        if (!done) QTest::qFail(what, caller.file_name(), int(caller.line()));
    });
    poll->start();
}

// Runs `step` on the next modal dialog once it is the active window; a dialog
// that `step` leaves open (a failed check) is rejected, so no test hangs. No
// dialog within the deadline fails the test where this was called.
inline void onNextDialog(std::function<void(QDialog*)> step,
                         std::source_location caller = std::source_location::current()) {
    pollUntil(
        [step, caller] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return false;
            const QPointer<QDialog> guard(dialog);
            if (QTest::qWaitForWindowActive(dialog))
                step(dialog);
            else
                QTest::qFail("the dialog never became active", caller.file_name(),
                             int(caller.line()));
            if (guard && guard->isVisible()) guard->reject();
            return true;
        },
        "no dialog came up", caller);
}

// Types characters that have no key of their own (a Chinese character).
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Picks an entry of a list as a user does: opens the list and clicks the entry.
// False, with the reason logged, when that did not select the entry:
// QVERIFY(chooseEntry(...)).
[[nodiscard]] inline bool chooseEntry(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    if (index < 0) {
        qWarning("chooseEntry: %s has no entry \"%s\" among: %s", qPrintable(list->objectName()),
                 qPrintable(text), qPrintable(itemsOf(list).join(QStringLiteral(", "))));
        return false;
    }
    list->showPopup();
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitForWindowExposed(view->window())) {
        qWarning("chooseEntry: the list of %s did not open", qPrintable(list->objectName()));
        return false;
    }
    const QModelIndex entry = view->model()->index(index, list->modelColumn());
    view->scrollTo(entry);
    const QRect rect = view->visualRect(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    if (list->currentText() != text) {
        qWarning("chooseEntry: %s shows \"%s\" after a click on \"%s\"",
                 qPrintable(list->objectName()), qPrintable(list->currentText()), qPrintable(text));
        return false;
    }
    return true;
}

// Opens the list, highlights the entry and takes it with Enter. (The lists in
// the main window's child area, such as those of the channel table, do not take
// a click into the open list reliably on the offscreen platform.)
[[nodiscard]] inline bool pickEntry(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    if (index < 0) {
        qWarning("pickEntry: %s has no entry \"%s\"", qPrintable(list->objectName()),
                 qPrintable(text));
        return false;
    }
    list->showPopup();
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitForWindowExposed(view->window())) {
        qWarning("pickEntry: the list of %s did not open", qPrintable(list->objectName()));
        return false;
    }
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    if (list->currentText() != text) {
        qWarning("pickEntry: %s shows \"%s\" after taking \"%s\"", qPrintable(list->objectName()),
                 qPrintable(list->currentText()), qPrintable(text));
        return false;
    }
    return true;
}

} // namespace zrp::test
