#pragma once

namespace zrp::ui {

class WindowRegistry;

// Registers the windows of this area with the program's window registry: the test data window.
void registerServiceWindows(WindowRegistry& windows);

} // namespace zrp::ui
