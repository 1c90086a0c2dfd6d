#pragma once

namespace zrp::ui {

// Registers the windows of this area with the window registry: the channel
// table, the channel edit dialog and the batch edit. Also loads the batch item
// flags, creating "BatchFun.ini" with the defaults when it is missing.
void registerChannelWindows();

} // namespace zrp::ui
