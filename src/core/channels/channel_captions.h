#pragma once

#include "core/image/codecs.h"
#include "core/lang/lang.h"

// The value texts of the channel fields, shared by the channel table, the
// channel edit dialog and the channel operations that compare committed texts
// with them. Entry i of a list is the stored value i unless said otherwise.
namespace zrp::ChannelCaptions {

inline constexpr Tr Off{"Off", "关"};
inline constexpr Tr On{"On", "开"};
inline constexpr Tr Carrier{"Carrier", "载波"};

inline const TrList TxPower{{"Low", "低"}, {"High", "高"}};
// Listed "Add" first although "Add" is stored as 1 and "Del" as 0.
inline const TrList ScanAdd{{"Add", "加入"}, {"Del", "删除"}};
inline const TrList OptSignal{NoneText, {"DTMF", "DTMF"}, {"FleetSync", "FleetSync"}};
inline const TrList PttId{Off, On};
inline const TrList Spacing{{"12.5K(Narrow)", "12.5K(窄带)"}, {"25K(Wide)", "25K(宽带)"}};
// The unmute condition reads differently for a channel without and with a decode tone.
inline const TrList UnmuteCarrier{
    Carrier, {"Carrier + Opt.Sig.", "载波+信令"}, {"Carrier or Opt.Sig", "载波或信令"}};
inline const TrList UnmuteTone{{"QT/DQT", "QT/DQT"},
                               {"QT/DQT + Opt.Sig.", "QT/DQT+信令"},
                               {"QT/DQT or Opt.Sig", "QT/DQT或信令"}};
inline const TrList BusyLockout{Off, Carrier, {"Repeater", "中继"}, {"Option Signalling", "信令"}};

} // namespace zrp::ChannelCaptions
