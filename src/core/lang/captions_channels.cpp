#include "core/lang/captions_channels.h"

namespace zrp {

// 8 groups of 16 channels; 8 autodial memories.
QStringList ChannelGroupTexts() {
    return NumberTexts(1, 8);
}
QStringList ChannelRowTexts() {
    return NumberTexts(1, 16);
}
QStringList AutodialMemoryTexts() {
    return NumberTexts(1, 8);
}

} // namespace zrp
