#pragma once

namespace zrp::ui {

// Registers every window the main window can open, area by area.
void registerProgramWindows();

} // namespace zrp::ui
