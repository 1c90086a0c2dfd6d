/*
 * Fills in the port's reason as the detail of the port-error message, and records every text,
 * icon, button set and detail a scripted run gets.
 */
#include "core/app/prompter.h"

#include "core/lang/messages.h"

namespace zrp {

QString Prompter::detailOf(const QString& text, const QString& detail) const {
    // Used only when no detail was given, a callback is set, and the text is exactly the
    // port-error caption.
    if (detail.isEmpty() && portErrorDetail && text == Caption(Msg::PortError))
        return portErrorDetail();
    return detail;
}

void ScriptedPrompter::message(const QString& text, Icon icon, const QString&,
                               const QString& detail) {
    shown << text;
    icons << icon;
    details << detailOf(text, detail);
}

Answer ScriptedPrompter::ask(const QString& text, Icon icon, Buttons asked, const QString&) {
    shown << text;
    icons << icon;
    buttons << asked;
    // Answers are consumed in queue order, one per question.
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return Answer::Cancel;
}

} // namespace zrp
