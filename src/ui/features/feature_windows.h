#pragma once

namespace zrp::ui {

class WindowRegistry;

// Registers the windows of this area with the program's window registry: function setup, key
// setting, scan information and embedded message.
void registerFeatureWindows(WindowRegistry& windows);

} // namespace zrp::ui
