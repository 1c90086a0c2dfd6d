#pragma once

namespace zrp::ui {

// Registers the windows of this area with the window registry: function setup, key setting, scan
// information and embedded message.
void registerFeatureWindows();

} // namespace zrp::ui
