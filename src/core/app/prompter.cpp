#include "core/app/prompter.h"

namespace zrp {

void ScriptedPrompter::message(const QString& text, Icon icon, const QString&) {
    shown << text;
    icons << icon;
}

Answer ScriptedPrompter::ask(const QString& text, Icon icon, Buttons, const QString&) {
    shown << text;
    icons << icon;
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return Answer::Cancel;
}

} // namespace zrp
