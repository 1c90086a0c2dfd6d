#pragma once

#include "core/channels/channel_ops.h"

#include <QString>

// Names of the undoable steps the channel editors make.
namespace zrp {

// "Channel 12".
QString ChannelPlace(int channelNo);

// "Edit Channel 12 RX Frequency", in the current language.
QString ChannelEditName(int channelNo, ChannelField code);
// Consecutive changes of one field of one channel are one step.
QString ChannelEditMergeKey(int channelNo, ChannelField code);

} // namespace zrp
