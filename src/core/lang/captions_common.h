#pragma once

#include "core/lang/lang.h"

// Captions every dialog and editor window shares, and the value lists built from
// numeric rules. Numbers read the same in both languages and always use "." as
// the decimal separator, whatever the user's locale.
namespace zrp {

// Dialogs name these buttons Command1 / Command2, editors CommandClose / CommandHelp.
namespace ButtonText {
inline constexpr Tr Ok{"&OK", "确定(&O)"};
inline constexpr Tr Cancel{"&Cancel", "取消(&C)"};
inline constexpr Tr Close{"&Close", "关闭(&C)"};
inline constexpr Tr Help{"&Help", "帮助(&H)"};
} // namespace ButtonText

// "first", "first + step", ... up to and including "last".
QStringList NumberTexts(int first, int last, int step = 1);
// The same for tenths, shown with one decimal: TenthsTexts(3, 30, 1) is "0.3" .. "3.0".
QStringList TenthsTexts(int firstTenths, int lastTenths, int stepTenths);

} // namespace zrp
