/*
 * Function-local statics give one ProgramState and one RadioCommands per run, made on first use.
 */
#include "ui/common/program_state.h"

namespace zrp::ui {

ProgramState& programState() {
    static ProgramState state;
    return state;
}

RadioCommands& radioCommands() {
    static RadioCommands commands;
    return commands;
}

} // namespace zrp::ui
