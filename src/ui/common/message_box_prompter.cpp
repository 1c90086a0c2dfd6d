/*
 * Turns the program's prompt requests into QMessageBox dialogs. Icon and Buttons values are mapped
 * to Qt's, each button gets its caption in the current language and its own Answer, and the
 * clicked standard button is mapped back to that answer. message and ask block in exec and delete
 * the box afterwards. askThen opens the box without blocking, calls the given function with the
 * answer when the box finishes, and lets the box delete itself on close.
 */
#include "ui/common/message_box_prompter.h"

#include "core/lang/captions_main.h"
#include "ui/common/captions.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

namespace zrp::ui {

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
    // Warning and Exclamation share the same Qt icon.
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    // None, and any value the switch does not list, shows no icon.
    return QMessageBox::NoIcon;
}

// A Choice ties a Qt standard button to the answer the caller sees and to its caption.
struct Choice {
    QMessageBox::StandardButton button;
    Answer answer;
    QString text;
};

// Captions are read on each call, so they follow the current language. Standard buttons are reused
// under other answers: Retry gives Ok in RetryCancel, and Yes in WriteAgainRestoreCancel, where
// RestoreDefaults gives No.
QList<Choice> choicesOf(Buttons buttons) {
    const Choice ok{QMessageBox::Ok, Answer::Ok, OkCaption()};
    const Choice cancel{QMessageBox::Cancel, Answer::Cancel, CancelCaption()};
    switch (buttons) {
    case Buttons::Ok:
        return {ok};
    case Buttons::OkCancel:
        return {ok, cancel};
    case Buttons::RetryCancel:
        return {{QMessageBox::Retry, Answer::Ok, Caption(AnswerText::Retry)}, cancel};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes, Caption(AnswerText::Yes)},
                {QMessageBox::No, Answer::No, Caption(AnswerText::No)},
                cancel};
    case Buttons::WriteAgainRestoreCancel:
        return {{QMessageBox::Retry, Answer::Yes, Caption(AnswerText::WriteAgain)},
                {QMessageBox::RestoreDefaults, Answer::No, Caption(AnswerText::RestoreBackup)},
                cancel};
    }
    // A Buttons value outside the switch gets OK alone.
    return {ok};
}

QMessageBox* makeBox(const QString& text, Icon icon, Buttons buttons, const QString& title) {
    auto* box =
        new QMessageBox(boxIcon(icon), title.isEmpty() ? QString::fromLatin1(AppTitle) : title,
                        text, QMessageBox::NoButton, QApplication::activeWindow());
    const QList<Choice> choices = choicesOf(buttons);
    for (const Choice& c : choices)
        box->addButton(c.button)->setText(c.text);
    // The first button is the default.
    box->setDefaultButton(choices.front().button);
    // Closing the box without a button counts as its last button: Cancel, or OK alone.
    box->setEscapeButton(choices.back().button);
    return box;
}

Answer answerOf(const QMessageBox& box, Buttons buttons) {
    const QList<Choice> choices = choicesOf(buttons);
    // If no button was clicked, or the clicked button is not in the list, the loop finds nothing
    // and the last choice's answer is returned, which is Cancel or the lone OK.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Choice& c : choices)
        if (c.button == clicked) return c.answer;
    return choices.back().answer;
}

Answer showBox(const QString& text, Icon icon, Buttons buttons, const QString& title) {
    // The box must still exist when answerOf reads its clicked button; the unique_ptr deletes it
    // only when the function returns.
    const std::unique_ptr<QMessageBox> box(makeBox(text, icon, buttons, title));
    box->exec();
    return answerOf(*box, buttons);
}

} // namespace

void MessageBoxPrompter::message(const QString& text, Icon icon, const QString& title,
                                 const QString& detail) {
    const QString shown = detailOf(text, detail);
    // A non-empty result from detailOf goes on its own line below the text.
    showBox(shown.isEmpty() ? text : text + QLatin1Char('\n') + shown, icon, Buttons::Ok, title);
}

Answer MessageBoxPrompter::ask(const QString& text, Icon icon, Buttons buttons,
                               const QString& title) {
    return showBox(text, icon, buttons, title);
}

void MessageBoxPrompter::askThen(const QString& text, Icon icon, Buttons buttons,
                                 std::function<void(Answer)> then, const QString& title) {
    QMessageBox* box = makeBox(text, icon, buttons, title);
    // The box deletes itself once closed, so askThen keeps no pointer to it; the callback is
    // copied into the lambda.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, buttons, then] { then(answerOf(*box, buttons)); });
    box->open();
}

} // namespace zrp::ui
