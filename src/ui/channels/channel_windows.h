#pragma once

namespace zrp::ui {

class WindowRegistry;

// Registers the windows of this area with the program's window registry: the
// channel table, the channel edit dialog and the batch edit.
void registerChannelWindows(WindowRegistry& windows);

} // namespace zrp::ui
