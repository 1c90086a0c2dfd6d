#pragma once

namespace zrp::ui {

// Registers the windows of this area with the window registry: the test data window.
void registerServiceWindows();

} // namespace zrp::ui
