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

// The group list "1" .. "8" above the grid.
QStringList ChannelGroupTexts();
// The channel selector of the edit dialog: rows "1" .. "16" of the current group.
QStringList ChannelRowTexts();
// The autodial memory list "1" .. "8" (stored 0 .. 7).
QStringList AutodialMemoryTexts();

} // namespace zrp
