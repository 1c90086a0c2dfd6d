#pragma once

#include "core/lang/lang.h"

// The Edit menu's undo and redo items and the names of the steps they take back.
namespace zrp {

namespace UndoText {
inline constexpr Tr Undo{"Undo", "撤销"};
inline constexpr Tr Redo{"Redo", "重做"};
// %1 the channel ("Channel 12"), %2 the field ("RX Frequency").
inline constexpr Tr EditChannelField{"Edit %1 %2", "编辑%1 %2"};
inline constexpr Tr BatchEdit{"Batch edit %1 channels", "批量编辑 %1 个信道"};
inline constexpr Tr ReadFromRadio{"Read from radio", "从对讲机读取"};
inline constexpr Tr ImportCsv{"Import channels from CSV", "从 CSV 导入信道"};
// %1 the window title ("Function Setup").
inline constexpr Tr EditWindow{"Edit %1", "编辑%1"};
} // namespace UndoText

// "Edit Function Setup": a change made in the window of that title.
inline QString WindowEditName(const Tr& windowTitle) {
    return Caption(UndoText::EditWindow).arg(Caption(windowTitle));
}

} // namespace zrp
