#pragma once

#include "core/lang/lang.h"

// The channel table's row operations: the items of its row menu, the names of
// their undo steps and their messages.
namespace zrp::ChannelRowsText {

inline constexpr Tr MoveUp{"Move &Up", "上移(&U)"};
inline constexpr Tr MoveDown{"Move &Down", "下移(&D)"};
inline constexpr Tr Insert{"&Insert Row", "插入行(&I)"};
inline constexpr Tr Delete{"De&lete Channels", "删除信道(&L)"};
inline constexpr Tr Cut{"Cu&t", "剪切(&T)"};
inline constexpr Tr Copy{"&Copy", "复制(&C)"};
inline constexpr Tr Paste{"&Paste", "粘贴(&P)"};

// Undo step names; %1 the number of channels, or the row.
inline constexpr Tr MoveUpStep{"Move rows up", "上移行"};
inline constexpr Tr MoveDownStep{"Move rows down", "下移行"};
inline constexpr Tr InsertStep{"Insert row %1", "插入第 %1 行"};
inline constexpr Tr DeleteStep{"Delete %1 channels", "删除 %1 个信道"};
inline constexpr Tr CutStep{"Cut %1 channels", "剪切 %1 个信道"};
inline constexpr Tr PasteStep{"Paste %1 channels", "粘贴 %1 个信道"};

inline constexpr Tr InsertRefused{"Row 16 holds a channel: there is no room to insert a row.",
                                  "第 16 行已有信道，无法插入行。"};
// %1 the number of rows, %2 the first row.
inline constexpr Tr PastePastLastRow{"%1 rows pasted from row %2 would pass row 16.",
                                     "从第 %2 行粘贴 %1 行将超出第 16 行。"};
inline constexpr Tr RefusedCells{"These cells were not pasted:", "以下单元格未粘贴："};
// %1 the row, %2 the column, %3 the cell's text.
inline constexpr Tr RefusedCell{"Row %1, %2: \"%3\"", "第 %1 行，%2：\"%3\""};

} // namespace zrp::ChannelRowsText
