#pragma once

namespace zrp::ui {

class WindowRegistry;

// Registers every window the main window can open, area by area.
void registerProgramWindows(WindowRegistry& windows);

} // namespace zrp::ui
