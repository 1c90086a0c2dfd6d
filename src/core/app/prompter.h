#pragma once

#include <QString>
#include <QStringList>
#include <deque>

namespace zrp {

enum class Icon { None, Information, Warning, Critical, Question, Exclamation };
enum class Buttons { Ok, OkCancel, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Every message box and question of the program goes through one of these, so
// the desktop shows them, the cli answers them from its flags and tests script them.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void message(const QString& text, Icon icon, const QString& title = {}) = 0;
    virtual Answer ask(const QString& text, Icon icon, Buttons buttons, const QString& title = {}) = 0;
};

// Answers from a queue (Cancel once the queue is empty) and records every text shown, for tests and unattended runs.
class ScriptedPrompter : public Prompter {
public:
    void message(const QString& text, Icon icon, const QString& title = {}) override;
    Answer ask(const QString& text, Icon icon, Buttons buttons, const QString& title = {}) override;

    void queue(Answer answer) { answers.push_back(answer); }

    std::deque<Answer> answers;
    QStringList shown; // every message and question text, in order
    QList<Icon> icons;
};

} // namespace zrp
