#pragma once

namespace zrp::ui {

// Registers the windows of this area with the window registry: the channel table, the channel edit dialog and the batch edit.
void registerChannelWindows();

} // namespace zrp::ui
