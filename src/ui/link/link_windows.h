#pragma once

namespace zrp::ui {

// Registers the windows of this area with the window registry: the serial port, progress, password
// and radio-information dialogs, and the radio commands.
void registerLinkWindows();

} // namespace zrp::ui
