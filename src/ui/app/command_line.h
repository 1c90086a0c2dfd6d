#pragma once

#include <optional>

namespace zrp::ui {

// --version and --help print to stdout and end the program with 0 before any
// window or display is opened, so scripts and packagers can ask on any machine.
// Anything else is left to QApplication and the program: nullopt.
std::optional<int> answerInformationRequest(int argc, char** argv);

} // namespace zrp::ui
