#pragma once

// What the widget tests do as a user would: answer the file dialogs, act on
// the next dialog, type, pick list entries.
#include "ui/app/file_chooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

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

// Runs `step` on the next modal dialog once it is the active window; a dialog
// that `step` leaves open (a failed check) is rejected, so no test hangs.
inline void onNextDialog(std::function<void(QDialog*)> step) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        const QPointer<QDialog> guard(dialog);
        if (QTest::qWaitForWindowActive(dialog))
            step(dialog);
        else
            QTest::qFail("the dialog never became active", __FILE__, __LINE__);
        if (guard && guard->isVisible()) guard->reject();
    });
    poll->start();
}

// Types characters that have no key of their own (a Chinese character).
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Picks an entry of a list as a user does: opens the list and clicks the entry.
inline void chooseEntry(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->showPopup();
    QAbstractItemView* view = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex entry = view->model()->index(index, list->modelColumn());
    view->scrollTo(entry);
    const QRect rect = view->visualRect(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(list->currentText(), text);
}

} // namespace zrp::test
