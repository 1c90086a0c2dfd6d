#pragma once

#include <array>
#include <cstdint>

namespace zrp {

// Three sticky flags learned from radios, kept in the 6-byte "Setting.ini".
using SettingFlags = std::array<int16_t, 3>;
constexpr int SettingFlagsFileSize = 6;

// Each flag still 0 takes its bit (0, 1, 2) of the radio's option byte; a set flag stays set.
inline void mergeSettingFlags(SettingFlags& flags, uint8_t optionByte) {
    for (int k = 0; k < 3; ++k)
        if (flags[std::size_t(k)] == 0) flags[std::size_t(k)] = int16_t((optionByte >> k) & 1);
}

} // namespace zrp
