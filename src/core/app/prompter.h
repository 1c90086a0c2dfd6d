#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace zrp {

enum class Icon { None, Information, Warning, Critical, Question, Exclamation };
// RetryCancel answers like OkCancel: Ok is the retry. WriteAgainRestoreCancel:
// after a write that broke off; Yes writes again, No restores the backup.
enum class Buttons { Ok, OkCancel, RetryCancel, YesNoCancel, WriteAgainRestoreCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Every message box and question of the program goes through one of these, so
// the desktop shows them, the cli answers them from its flags and tests script them.
class Prompter {
public:
    virtual ~Prompter() = default;
    // `detail` names what failed and the system's reason, shown on the line
    // after the message's own text.
    virtual void message(const QString& text, Icon icon, const QString& title = {},
                         const QString& detail = {}) = 0;
    virtual Answer ask(const QString& text, Icon icon, Buttons buttons,
                       const QString& title = {}) = 0;
    // The same question for work that must not wait inside it (a transfer in
    // progress): `then` gets the answer, at once or once the user has chosen.
    // Buttons::Ok makes it a message that calls `then` when it has closed.
    virtual void askThen(const QString& text, Icon icon, Buttons buttons,
                         std::function<void(Answer)> then, const QString& title = {}) {
        if (buttons != Buttons::Ok) return then(ask(text, icon, buttons, title));
        message(text, icon, title);
        then(Answer::Ok);
    }

    // The reason why the port did not open, from whoever opened it: the detail
    // of "Cannot Open Communication Port.".
    std::function<QString()> portErrorDetail;

protected:
    // `detail`, or the port's reason for the port message.
    QString detailOf(const QString& text, const QString& detail) const;
};

// Answers from a queue (Cancel once the queue is empty) and records every text shown, for tests and
// unattended runs.
class ScriptedPrompter : public Prompter {
public:
    void message(const QString& text, Icon icon, const QString& title = {},
                 const QString& detail = {}) override;
    Answer ask(const QString& text, Icon icon, Buttons buttons, const QString& title = {}) override;

    void queue(Answer answer) { answers.push_back(answer); }

    std::deque<Answer> answers;
    QStringList shown; // every message and question text, in order
    QList<Icon> icons;
    QList<Buttons> buttons; // of every question, in order
    QStringList details;    // of every message, in order (empty when it has none)
};

} // namespace zrp
