#pragma once

namespace zrp::ui {

class WindowRegistry;

// Registers the windows of this area with the program's window registry: the channel
// table, the channel edit dialog and the batch edit. Also loads the batch item
// flags, creating "BatchFun.ini" with the defaults when it is missing.
void registerChannelWindows(WindowRegistry& windows);

} // namespace zrp::ui
