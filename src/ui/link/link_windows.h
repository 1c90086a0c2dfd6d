#pragma once

#include "ui/common/program_state.h"

namespace zrp::ui {

class LinkSession;
class WindowRegistry;

// Registers the windows of this area with the program's window registry: the
// serial port, safety, production, password and radio-information dialogs.
void registerLinkWindows(WindowRegistry& windows);

// The main window's radio commands, run on `session`; a port that does not
// open is reported with the system's reason.
RadioCommands radioCommandsOf(LinkSession& session);

} // namespace zrp::ui
