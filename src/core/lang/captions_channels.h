#pragma once

#include "core/lang/captions_common.h"

// Captions of the channel table (frmCommChInfo) and the channel edit dialog
// (FrmCHInfoEdit). The value texts of the channel fields live with the channel
// operations; these are the windows' own texts.
namespace zrp {

// Field names both channel windows show.
namespace ChannelText {
inline constexpr Tr RxFrequency{"RX Frequency", "接收频率"};
inline constexpr Tr DecodeTone{"CTCSS/DCS Decode", "亚音解码"};
inline constexpr Tr EncodeTone{"CTCSS/DCS Encode", "亚音编码"};
inline constexpr Tr TxPower{"TX Power", "发射功率"};
inline constexpr Tr ScanAdd{"Scan Add", "扫描添加"};
inline constexpr Tr Spacing{"Channel Spacing", "信道间隔"};
inline constexpr Tr PttId{"PTT ID", "PTT ID"}; // the same in both languages
// The user-defined CTCSS tone; the batch edit uses it too.
inline constexpr Tr DefineCtcss{"Define CTCSS", "自定义亚音"};
} // namespace ChannelText

namespace ChannelEditText {
inline constexpr Tr Title{"Channel Edit", "信道编辑"};
inline constexpr Tr Channel{"Channel", "信道"};
inline constexpr Tr RxFrequency = ChannelText::RxFrequency;
inline constexpr Tr TxFrequency{"TX Frequency", "发射频率"};
// Labels of the lists Combo2(0) .. Combo2(8), in control order.
inline const TrList ListLabels{
    ChannelText::DecodeTone,
    ChannelText::EncodeTone,
    {"Option Signaling", "可选信令"},
    {"SP Unmute", "扬声器开启条件"},
    ChannelText::TxPower,
    ChannelText::Spacing,
    {"Busy Channel Lock-out", "遇忙禁发"},
    ChannelText::PttId,
    {"Autodial Memory", "自动拨号存储"},
};
// Labels of the check boxes Check1(0) .. Check1(2).
inline const TrList CheckLabels{
    ChannelText::ScanAdd,
    {"Reverse", "倒频"},
    {"Talk Around", "脱网"},
};
inline constexpr Tr DefineCtcss = ChannelText::DefineCtcss;
} // namespace ChannelEditText

namespace ChannelTableText {
// The window title; %1 is the current grid row.
inline constexpr Tr Title{"Channel Information[Channel - %1]", "信道信息[信道 - %1]"};
// Header texts of the grid columns 0 .. 10.
inline const TrList Headers{
    {"CH", "信道"},          ChannelText::RxFrequency,   {"TX FreQuency", "发射频率"},
    ChannelText::DecodeTone, ChannelText::EncodeTone,    ChannelText::TxPower,
    ChannelText::ScanAdd,    {"Opt Signal", "可选信令"}, ChannelText::PttId,
    ChannelText::Spacing,    {"More", "更多"},
};
inline constexpr Tr Group{"Group", "信道组"};
inline constexpr Tr ChannelEditButton = ChannelEditText::Title;
} // namespace ChannelTableText

// The channel list as CSV: the column names (a header row may use either
// language; the export writes the English ones), the refusals of an import.
namespace ChannelCsvText {
inline const TrList Columns{
    {"Group", "信道组"},
    {"Row", "行"},
    {"RX", "接收"},
    {"TX", "发射"},
    {"Decode", "解码"},
    {"Encode", "编码"},
    {"Power", "功率"},
    {"Scan", "扫描"},
    {"Spacing", "信道间隔"},
    {"Busy Lockout", "遇忙禁发"},
    {"Unmute", "扬声器开启条件"},
    {"Reverse", "倒频"},
    {"Talk Around", "脱网"},
    {"User CTCSS", "自定义亚音"},
    {"Opt Signal", "可选信令"},
    {"PTT ID", "PTT ID"},
    {"Autodial Memory", "自动拨号存储"},
    {"Encode Without TX", "无发射时编码"},
    {"TX Flag", "发射标志"},
    {"In Use", "使用标志"},
    {"Spare 1", "备用 1"},
    {"Spare 2", "备用 2"},
    {"Spare 3", "备用 3"},
};
// "line 3, column 5 (Decode): ..." and, for a whole line, "line 3: ...".
inline constexpr Tr CellPlace{"line %1, column %2 (%3): %4", "第 %1 行，第 %2 列（%3）：%4"};
inline constexpr Tr LinePlace{"line %1: %2", "第 %1 行：%2"};
inline constexpr Tr NotFrequency{
    "\"%1\" is not a frequency in MHz (at most 3 digits before and 5 after the point)",
    "“%1”不是以 MHz 为单位的频率（小数点前最多 3 位，后最多 5 位）"};
inline constexpr Tr NotTone{"\"%1\" is not in the tone list", "“%1”不在亚音列表中"};
inline constexpr Tr NotInList{"\"%1\" is not one of: %2", "“%1”不是以下之一：%2"};
inline constexpr Tr NotWholeNumber{"\"%1\" is not a whole number from %2 to %3",
                                   "“%1”不是 %2 到 %3 之间的整数"};
inline constexpr Tr NotCtcss{"\"%1\" is not a tone in Hz with at most one decimal",
                             "“%1”不是最多一位小数的以 Hz 为单位的亚音"};
inline constexpr Tr ChannelTwice{"channel %1 is given twice (first on line %2)",
                                 "信道 %1 出现两次（第一次在第 %2 行）"};
inline constexpr Tr NoRxFrequency{"channel %1 is new and needs an RX frequency",
                                  "信道 %1 是新信道，需要接收频率"};
inline constexpr Tr UnknownColumn{"\"%1\" names no column", "“%1”不是列名"};
inline constexpr Tr ColumnTwice{"the column is named twice", "该列名出现两次"};
inline constexpr Tr MissingColumn{"the header row names no column \"%1\"", "标题行缺少列“%1”"};
inline constexpr Tr CellCount{"the line has %1 cells, the header row %2",
                              "该行有 %1 个单元格，标题行有 %2 个"};
inline constexpr Tr OpenQuote{"a quoted cell is not closed", "引号内的单元格没有结束"};
inline constexpr Tr NoHeader{"the file holds no header row", "文件没有标题行"};
} // namespace ChannelCsvText

// The group list "1" .. "8" above the grid.
QStringList ChannelGroupTexts();
// The channel selector of the edit dialog: rows "1" .. "16" of the current group.
QStringList ChannelRowTexts();
// The autodial memory list "1" .. "8" (stored 0 .. 7).
QStringList AutodialMemoryTexts();

} // namespace zrp
