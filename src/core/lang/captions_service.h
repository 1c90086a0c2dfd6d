#pragma once

#include "core/lang/captions_common.h"

#include <array>

// Captions of the test-data window (FrmTestData).
namespace zrp::TestDataText {

inline constexpr Tr Title{"Test Data", "测试数据"};
inline constexpr Tr Load{"&Load", "加载(&L)"};
inline constexpr Tr Save{"&Save", "保存(&S)"};
inline constexpr Tr FmRadio{"FM Radio", "收音机"};
// Followed by " (*.ted)|*.ted" in the file dialog's filter.
inline constexpr Tr FileFilterLabel{"Test Data File", "测试数据文件"};
// Labels of the fields 0 .. 10: tuning names, the same in both languages.
inline constexpr std::array<const char*, 11> FieldLabels{
    "Freq", "PowerH", "PowerL", "SQH", "SQL", "VDV", "CDV", "DDV", "DTX", "DCX", "DDX"};

} // namespace zrp::TestDataText
