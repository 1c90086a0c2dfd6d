#pragma once

#include "core/lang/captions_common.h"

#include <array>

// Captions and value lists of the feature editors: function setup
// (FrmOptFeatures), key setting (FrmKeyAssignm), scan information (FrmScanInfo)
// and embedded message (FrmEmbMsg).
namespace zrp {

namespace FunctionSetupText {
inline constexpr Tr Title{"Function Setup", "功能设定"};

inline constexpr Tr VoxGroup{"VOX Setting", "声控设置"};
inline constexpr Tr ModeGroup{"Mode", "模式"};
inline constexpr Tr CallGroup{"Call", "Call"}; // keeps its design caption in every language

inline constexpr Tr TotTime{"Time Out Timer(TOT)[s]", "发射限时(TOT)[秒]"};
inline constexpr Tr TotWarning{"TOT Warnig Time[s]", "发射限时预警[秒]"};
inline constexpr Tr SquelchLevel{"Squelch Level", "静噪等级"};
inline constexpr Tr MicSensitivity{"Mic Sensitivity", "麦克风灵敏度"};
inline constexpr Tr VoicePrompt{"Voice Prompt", "语音提示"};
inline constexpr Tr PttIdType{"PTT ID Type", "PTT ID 类型"};
inline constexpr Tr BeginOfTx{"Begin of TX", "发射开始"};
inline constexpr Tr EndOfTx{"End of TX", "发射结束"};
inline constexpr Tr VoxLevel{"VOX Level", "声控等级"};
inline constexpr Tr VoxDelay{"VOX Delay Time[s]", "声控延迟时间[秒]"};
inline constexpr Tr CallResponse{"Call Response", "呼叫应答提示"};
inline constexpr const char* PttIdLabel = "PTT ID"; // not translated

inline constexpr Tr BatterySave{"Battery Save", "省电"};
inline constexpr Tr Beep{"Beep", "按键提示音"};
inline constexpr Tr ScramblerActivation{"Scrambler Activation", "启用扰频"};
inline constexpr Tr ScramblerBackup{"Scrambler Backup", "扰频备份"};
inline constexpr Tr AlertLocked{"Alert Locked", "报警锁定"};
inline constexpr Tr FunctionLocked{"Function Locked", "功能锁定"};
inline constexpr Tr ResetAllowed{"Reset Allowed", "允许复位"};
inline constexpr Tr VoxFunction{"VOX Function", "声控功能"};
inline constexpr Tr CancelOperation{"Cancel Operation", "取消操作"};
inline constexpr Tr VoxProceedTone{"VOX Proceed Tone", "声控提示音"};
inline constexpr Tr FrequencyShow{"Frequency Show", "显示频率"};
inline constexpr Tr CloneMode{"Clone Mode", "克隆模式"};
inline constexpr Tr SquelchTailElim{"Eliminate Squelch Tail When No CTCSS/DCS Signaling",
                                    "无亚音信令时消除静噪尾音"};
inline constexpr Tr Compander{"Compander", "压扩"};
inline constexpr Tr BandExtension{"Freqency Band Extension", "频段扩展"};

inline constexpr Tr Off{"Off", "关"};
// Entry i of these tables stands for code i - 1 (i counted from 1).
inline const TrList MicSensitivities{{"Normal", "普通"}, {"High", "高"}};
inline const TrList VoicePrompts{
    Off, {"Chinese", "中文"}, {"English", "英文"}, {"Russian", "俄文"}};
inline const TrList PttIdSignals{{"DTMF", "DTMF"}, {"FleetSync", "FleetSync"}};
inline const TrList PttIdTypes{{"BOT", "BOT"}, {"EOT", "EOT"}, {"Both", "两者"}};
// Entry i stands for code i: code 0 is Off.
inline const TrList AlertTypes{{"Vibration", "振动"},
                               {"Chord1", "和弦1"},
                               {"Chord2", "和弦2"},
                               {"Vibration + Chord1", "振动 + 和弦1"},
                               {"Vibration + Chord2", "振动 + 和弦2"}};
} // namespace FunctionSetupText

// The lists of the function setup window, position = code unless noted.
// "Off", then 15 .. 600 seconds in steps of 15 (code n is n x 15 s): 41 entries.
QStringList TotTimeTexts(int lang = LangIndex());
// 5 .. 10 seconds; the shown number is the code.
QStringList TotWarningTexts();
// 0 .. 9; the shown number is the code.
QStringList SquelchLevelTexts();
// 1 .. 9; the shown number is the code.
QStringList VoxLevelTexts();
// 0.3 .. 3.0 seconds in tenths: 28 entries.
QStringList VoxDelayTexts();
// Off, Chinese, English: the Russian code has a table text but no list entry.
QStringList VoicePromptTexts(int lang = LangIndex());
// Off followed by the five alert types.
QStringList CallResponseTexts(int lang = LangIndex());

namespace KeySettingText {
inline constexpr Tr Title{"Key Setting", "键设置"};
// Labels of the four lists: Pf1Short, Pf2Short, Pf1Long, Pf2Long; not translated.
inline constexpr std::array<const char*, 4> KeyLabels{"PF1", "PF2", "PF1_1s", "PF2_1s"};
// The function-name table; code = position. Only the first OfferedFunctions are offered.
inline const TrList FunctionNames{
    {"None", "无"},
    {"Squelch Off", "静噪关闭"},
    {"Monitor", "监听"},
    {"Current Channel Power Inquiry", "当前信道功率查询"},
    {"Scan", "扫描"},
    {"Reverse", "倒频"},
    {"Talk Around", "脱网"},
    {"Check Power", "电量检测"},
    {"Call", "呼叫"},
    {"Interference Channel Momentarily Delete", "干扰信道临时删除"},
    {"Compander", "压扩"},
    {"Temporary Delete", "临时删除"},
    {"Keylock And Back-up", "键盘锁定并备份"},
    {"Instantaneously Monitor", "瞬时监听"},
    {"Keylock", "键盘锁定"},
    {"Scan+Temporary Delete", "扫描+临时删除"},
};
inline constexpr int OfferedFunctions = 10;
} // namespace KeySettingText

// The list every key offers: function names 0 .. 9.
QStringList KeyFunctionTexts(int lang = LangIndex());

namespace ScanInfoText {
inline constexpr Tr Title{"Scan Information", "扫描信息"};
inline constexpr Tr Priority{"Priority", "优先扫描"};
inline constexpr Tr LookBackA{"Look Back Time A[s]", "回查时间A[秒]"};
inline constexpr Tr LookBackB{"Look Back Time B[s]", "回查时间B[秒]"};
inline constexpr Tr RevertChannel{"Revert Channel", "返回信道"};
inline constexpr Tr DropoutDelay{"Dropout Delay Time[s]", "信号消失延迟时间[秒]"};
inline constexpr Tr TxDwell{"TX Dwell Time[s]", "发射驻留时间[秒]"};
// Shown with " 1" .. " 8" appended, one label per group.
inline constexpr Tr PriorityChannel{"Priority Channel", "优先信道"};
// Code = position.
inline const TrList PriorityModes{{"None", "无"}, {"Fixd", "固定"}, {"Selected", "选定"}};
inline const TrList RevertChannels{{"Selected", "选定信道"},
                                   {"Selected+Talk Back", "选定信道+回话"},
                                   {"Priority", "优先信道"},
                                   {"Priority+Talk Back", "优先信道+回话"}};
} // namespace ScanInfoText

// The label of the priority-channel list of a group: "Priority Channel 3".
QString PriorityChannelLabel(int group, int lang = LangIndex());
// The four scan time lists: 1.0 .. 5.0 seconds in steps of 0.5, code = tenths.
QStringList ScanTimeTexts();

namespace EmbMessageText {
inline constexpr Tr Title{"Embedded Message", "嵌入信息"};
} // namespace EmbMessageText

} // namespace zrp
