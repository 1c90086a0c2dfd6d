#pragma once

#include "core/lang/captions_common.h"

// Texts of the document check (its places and reasons), of the comparison of
// two documents or a document and a radio, and of the windows that list them.
namespace zrp {

namespace CheckText {
// Severity words of the findings window; the cli prints "error:" / "warning:".
inline constexpr Tr Error{"Error", "错误"};
inline constexpr Tr Warning{"Warning", "警告"};

// Places without an editor of their own.
inline constexpr Tr ChannelList{"Channel List", "信道列表"};
inline constexpr Tr DtmfMemories{"DTMF Memories", "DTMF 存储"};
inline constexpr Tr SpareList{"Spare List", "备用列表"};
inline constexpr Tr FleetList{"Fleet List", "车队列表"};
inline constexpr Tr DtmfSetup{"DTMF Setup", "DTMF 设置"};
inline constexpr Tr DtmfMemory{"DTMF Memory %1", "DTMF 存储 %1"};
inline constexpr Tr SpareEntry{"Spare List Entry %1", "备用列表项 %1"};
// The lines of the embedded message: "Line 1", "Line 2".
inline constexpr Tr MessageLine{"Line %1", "第 %1 行"};

// Errors: bytes no field can mean.
inline constexpr Tr NotFrequencyCode{"the code \"%1\" is not 8 decimal digits",
                                     "代码“%1”不是 8 位十进制数字"};
inline constexpr Tr NotTxFrequencyCode{
    "the code \"%1\" is neither 8 decimal digits nor empty (no TX)",
    "代码“%1”既不是 8 位十进制数字，也不是空（无发射）"};
inline constexpr Tr NotToneCode{"the code \"%1\" is not in the tone list",
                                "代码“%1”不在亚音列表中"};
inline constexpr Tr ChannelNumberOutside{"the channel number %1 is outside 1-128",
                                         "信道号 %1 超出 1-128"};
inline constexpr Tr ChannelNumberTwice{"the channel number is used by %1 records",
                                       "该信道号被 %1 条记录使用"};
inline constexpr Tr CountOutside{"the count %1 is outside 0-%2", "数量 %1 超出 0-%2"};
inline constexpr Tr ControlCharacter{"control character 0x%1 at position %2",
                                     "第 %2 个字符是控制字符 0x%1"};

// Warnings: legal bytes the editors do not offer.
inline constexpr Tr NotOffered{"the value %1 is not one the editor offers",
                               "值 %1 不是编辑器提供的选项"};
inline constexpr Tr FrequencyOutsideBand{"%1 MHz is outside %2-%3 MHz of the band",
                                         "%1 MHz 超出频段范围 %2-%3 MHz"};
inline constexpr Tr PriorityChannelMissing{"row %1 names no channel of group %2",
                                           "第 %1 行不是第 %2 组中的信道"};
} // namespace CheckText

namespace CompareText {
inline constexpr Tr Added{"added", "已添加"};
inline constexpr Tr Removed{"removed", "已删除"};
// A stored value that has no entry of its own in the editor, or that shows
// the same as another value.
inline constexpr Tr Code{"code %1", "代码 %1"};
// Bytes that no editor shows: "Data File: offset 7468-7469 00 00 -> 01 00".
inline constexpr Tr LockFile{"Lock File", "锁定文件"};
inline constexpr Tr RadioMemory{"Radio Memory", "对讲机存储器"};
inline constexpr Tr Offset{"offset %1", "偏移 %1"};
inline constexpr Tr Address{"address %1", "地址 %1"};
} // namespace CompareText

// The findings window (FrmFindings) and the compare window (FrmCompare).
namespace FindingsWindowText {
inline constexpr Tr Title{"Document Check", "文件检查"};
inline constexpr Tr Severity{"Severity", "级别"};
inline constexpr Tr Place{"Place", "位置"};
inline constexpr Tr Reason{"Reason", "原因"};
inline constexpr Tr Copy{"Co&py", "复制(&P)"};
} // namespace FindingsWindowText

namespace CompareWindowText {
inline constexpr Tr Title{"Compare", "比较"};
inline constexpr Tr Place{"Place", "位置"};
inline constexpr Tr Field{"Field", "项目"};
inline constexpr Tr Old{"Old", "原值"};
inline constexpr Tr New{"New", "新值"};
inline constexpr Tr NoDifference{"No differences.", "没有差异。"};
inline constexpr Tr CompareWithFile{"Compare with &File...", "与文件比较(&F)..."};
inline constexpr Tr CompareWithRadio{"Compare with Ra&dio...", "与对讲机比较(&D)..."};
} // namespace CompareWindowText

} // namespace zrp
