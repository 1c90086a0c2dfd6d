/*
 * Declares the records whose fields mirror the data file, the lengths of their lists, and one
 * visitor walk per record that names each field in order. Packing, unpacking, offset lookup and
 * the dump all follow these walks rather than the struct layout, so in-memory padding never
 * reaches the file. Each record compares field by field through a defaulted operator==, so a whole
 * image compares in one expression. The count fields beside the arrays give the number of leading
 * live entries, and the clamped accessors keep that number inside its array.
 */
#pragma once

#include "core/image/fixed_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

// The radio image: the whole document as one fixed-size record. Its packed form
// (image_packing.h) is the 8235-byte data file. Field names are those of the file
// format; forEachField lists every record's fields once, in file order, for the
// packing, the comparison helpers and the JSON dump.
namespace zrp {

// These are the array lengths of the lists below. Changing one changes the packed size and every
// later offset, so DataFileSize and the offset comments must follow.
constexpr int MaxChannels = 128;
constexpr int MaxDtmfMem = 8;
constexpr int MaxSpare = 16;
constexpr int MaxFleet = 8;
// 16 channels in each of 8 groups gives the 128 channel slots.
constexpr int ChannelsPerGroup = 16;
constexpr int GroupCount = 8;
// This value in ScanInfo.PriorityChannel marks a group with no priority row; the start values fill
// every group with it.
constexpr int16_t NoPriorityChannel = 255;

// Offsets are within the record. The last field ends at 58, which must equal ChannelRecordSize.
struct ChannelRecord {          // 58 bytes in the file
    int16_t ChannelNo = 0;      //  0
    int16_t InUse = 0;          //  2
    // Frequencies and tones are kept as their file text, not as numbers.
    FixedText<8> RxFreq;        //  4
    FixedText<8> TxFreq;        // 12
    int16_t ChSpare1 = 0;       // 20
    int16_t TxFlag = 0;         // 22
    FixedText<4> RxTone;        // 24
    FixedText<4> TxTone;        // 28
    int16_t OptSignal = 0;      // 32
    int16_t SpUnmute = 0;       // 34
    int16_t TxPower = 0;        // 36
    int16_t Spacing = 0;        // 38
    int16_t BusyLockout = 0;    // 40
    int16_t PttId = 0;          // 42
    int16_t AutodialMemory = 0; // 44
    int16_t ChSpare2 = 0;       // 46
    int16_t ScanAdd = 0;        // 48
    int16_t ChSpare3 = 0;       // 50
    int16_t Reverse = 0;        // 52
    int16_t TalkAround = 0;     // 54
    int16_t CustomCtcss = 0;    // 56
    friend bool operator==(const ChannelRecord&, const ChannelRecord&) = default;
};

// 11 shorts take 22 bytes, the two 16-byte texts end at 54, and 10 more shorts end at 74.
struct OptFeaturesRecord { // 74 bytes
    int16_t TotTime = 0, TotWarning = 0, SquelchLevel = 0, MicSensitivity = 0, VoicePrompt = 0,
            BatterySave = 0, Beep = 0, ScramblerActivation = 0, ScramblerBackup = 0,
            PttIdSignal = 0, PttIdType = 0; // offsets 0..20
    FixedText<16> BotId;                    // 22
    FixedText<16> EotId;                    // 38
    int16_t VoxFunction = 0, VoxLevel = 0, VoxDelay = 0, CancelOperation = 0, VoxProceedTone = 0,
            FrequencyShow = 0, CloneMode = 0, SquelchTailElim = 0, CallResponse = 0,
            Compander = 0; // offsets 54..72
    friend bool operator==(const OptFeaturesRecord&, const OptFeaturesRecord&) = default;
};

struct KeyAssignRecord { // 8 bytes
    int16_t Pf1Short = 0, Pf2Short = 0, Pf1Long = 0, Pf2Long = 0;
    friend bool operator==(const KeyAssignRecord&, const KeyAssignRecord&) = default;
};

// PriorityMode is at 0, the eight group entries at 2..17, then LookBackA at 18 through TxDwell at
// 26.
struct ScanInfoRecord { // 28 bytes
    int16_t PriorityMode = 0;
    std::array<int16_t, GroupCount> PriorityChannel{}; // index g-1 holds group g
    int16_t LookBackA = 0, LookBackB = 0, RevertChannel = 0, DropoutDelay = 0, TxDwell = 0;
    friend bool operator==(const ScanInfoRecord&, const ScanInfoRecord&) = default;
};

// Offsets: IdCode at 12, GroupCode at 22, StunCode at 32, StunType at 42.
struct DtmfSetupRecord { // 44 bytes
    int16_t DtmfSpeed = 0, FirstDigitTime = 0, FirstDigitDelay = 0, StarHashTone = 0,
            DCodeAssign = 0, DtmfSideTone = 0;
    FixedText<10> IdCode;
    int16_t GroupCode = 0, AutoResetTimer = 0, CallAlert = 0, Transpond = 0, ClearToTranspond = 0;
    FixedText<10> StunCode;
    int16_t StunType = 0;
    friend bool operator==(const DtmfSetupRecord&, const DtmfSetupRecord&) = default;
};

struct FleetSetupRecord { // 18 bytes, packed without alignment gaps
    int16_t OwnFleet = 0;
    // In the file OwnId sits at 2 and DataTxDelay at 8. The struct in memory may lay them out
    // differently, so only the field-by-field packers give the file form, never the struct's own
    // bytes.
    int32_t OwnId = 0;
    int16_t FleetBaudRate = 0;
    int32_t DataTxDelay = 0;
    int32_t MsgModeTimer = 0;
    int16_t PttIdSideTone = 0;
    friend bool operator==(const FleetSetupRecord&, const FleetSetupRecord&) = default;
};

// No is at 0 and Digits at 2..17.
struct DtmfMemRecord { // 18 bytes
    int16_t No = 0;
    FixedText<16> Digits;
    friend bool operator==(const DtmfMemRecord&, const DtmfMemRecord&) = default;
};

// Key at 0, Text1 at 2, Text2 at 10, Value1 at 18, Value2 at 20.
struct SpareRecord { // 22 bytes
    int16_t Key = 0;
    FixedText<8> Text1;
    FixedText<8> Text2;
    int16_t Value1 = 0, Value2 = 0;
    friend bool operator==(const SpareRecord&, const SpareRecord&) = default;
};

struct EmbMessageRecord { // 64 bytes
    FixedText<32> EmbMsgLine1;
    FixedText<32> EmbMsgLine2;
    friend bool operator==(const EmbMessageRecord&, const EmbMessageRecord&) = default;
};

// No at 0, Fleet at 2, Id at 4.
struct FleetListRecord { // 8 bytes
    int16_t No = 0;
    int16_t Fleet = 0;
    int32_t Id = 0;
    friend bool operator==(const FleetListRecord&, const FleetListRecord&) = default;
};

struct RadioImage {                                  // file offset
    int16_t ChannelCount = 0;                        //    0
    // Record 128 starts at 2 + 58 * 127 = 7368 and ends at 7426, where ModelTag begins.
    std::array<ChannelRecord, MaxChannels> Channels; //    2, record k at 2 + 58 (k - 1)
    FixedText<5> ModelTag;                           // 7426
    int16_t BandIndex = 0;                           // 7431
    OptFeaturesRecord OptFeatures;                   // 7433
    KeyAssignRecord KeyAssign;                       // 7507
    ScanInfoRecord ScanInfo;                         // 7515
    DtmfSetupRecord DtmfSetup;                       // 7543
    FleetSetupRecord FleetSetup;                     // 7587
    int16_t DtmfMemCount = 0;                        // 7605
    std::array<DtmfMemRecord, MaxDtmfMem> DtmfMem;   // 7607
    int16_t SpareCount = 0;                          // 7751
    std::array<SpareRecord, MaxSpare> SpareList;     // 7753
    EmbMessageRecord EmbMessage;                     // 8105
    int16_t FleetListCount = 0;                      // 8169
    std::array<FleetListRecord, MaxFleet> FleetList; // 8171
                                                     // 8235 end
    // 1-based access, as the channel list is numbered.
    ChannelRecord& channel(int position) { return Channels[std::size_t(position - 1)]; }
    // position must be 1..128; 0 or a higher value indexes outside the array, which std::array's
    // operator[] does not check.
    const ChannelRecord& channel(int position) const { return Channels[std::size_t(position - 1)]; }
    // The count fields limited to their arrays: only a foreign file can hold more.
    int channelCount() const { return std::clamp<int>(ChannelCount, 0, MaxChannels); }
    // For example, a stored count of 12 reads as 8 and -1 reads as 0. The stored field keeps its
    // value and is packed as it is.
    int dtmfMemCount() const { return std::clamp<int>(DtmfMemCount, 0, MaxDtmfMem); }
    int spareCount() const { return std::clamp<int>(SpareCount, 0, MaxSpare); }
    int fleetListCount() const { return std::clamp<int>(FleetListCount, 0, MaxFleet); }

    // The comparison includes the slots past the counts, so leftovers there count as a difference.
    friend bool operator==(const RadioImage&, const RadioImage&) = default;
};

// This record is not part of the 8235-byte image; its own walk packs to LockFileSize. These
// defaults, with FunctionLock 1, are the start values assigned by ResetToStartValues.
struct LockFlagsRecord { // the 8-byte lock side file
    int16_t AlertUnlock = 0;
    int16_t FunctionLock = 1;
    int16_t BandExtension = 0;
    int16_t ResetAllowed = 0;
    friend bool operator==(const LockFlagsRecord&, const LockFlagsRecord&) = default;
};

using TestDataValues = std::array<int16_t, 16>;

// ---- field lists, in file order ----

template <class V> void forEachField(ChannelRecord& r, V&& v) {
    // The comma operator evaluates left to right, so the visitor sees fields in file order. A
    // struct field left out of its list is neither packed nor unpacked, yet operator== still
    // compares it.
    v("ChannelNo", r.ChannelNo), v("InUse", r.InUse), v("RxFreq", r.RxFreq), v("TxFreq", r.TxFreq),
        v("ChSpare1", r.ChSpare1), v("TxFlag", r.TxFlag), v("RxTone", r.RxTone),
        v("TxTone", r.TxTone), v("OptSignal", r.OptSignal), v("SpUnmute", r.SpUnmute),
        v("TxPower", r.TxPower), v("Spacing", r.Spacing), v("BusyLockout", r.BusyLockout),
        v("PttId", r.PttId), v("AutodialMemory", r.AutodialMemory), v("ChSpare2", r.ChSpare2),
        v("ScanAdd", r.ScanAdd), v("ChSpare3", r.ChSpare3), v("Reverse", r.Reverse),
        v("TalkAround", r.TalkAround), v("CustomCtcss", r.CustomCtcss);
}

template <class V> void forEachField(OptFeaturesRecord& r, V&& v) {
    v("TotTime", r.TotTime), v("TotWarning", r.TotWarning), v("SquelchLevel", r.SquelchLevel),
        v("MicSensitivity", r.MicSensitivity), v("VoicePrompt", r.VoicePrompt),
        v("BatterySave", r.BatterySave), v("Beep", r.Beep),
        v("ScramblerActivation", r.ScramblerActivation), v("ScramblerBackup", r.ScramblerBackup),
        v("PttIdSignal", r.PttIdSignal), v("PttIdType", r.PttIdType), v("BotId", r.BotId),
        v("EotId", r.EotId), v("VoxFunction", r.VoxFunction), v("VoxLevel", r.VoxLevel),
        v("VoxDelay", r.VoxDelay), v("CancelOperation", r.CancelOperation),
        v("VoxProceedTone", r.VoxProceedTone), v("FrequencyShow", r.FrequencyShow),
        v("CloneMode", r.CloneMode), v("SquelchTailElim", r.SquelchTailElim),
        v("CallResponse", r.CallResponse), v("Compander", r.Compander);
}

template <class V> void forEachField(KeyAssignRecord& r, V&& v) {
    v("Pf1Short", r.Pf1Short), v("Pf2Short", r.Pf2Short), v("Pf1Long", r.Pf1Long),
        v("Pf2Long", r.Pf2Long);
}

template <class V> void forEachField(ScanInfoRecord& r, V&& v) {
    v("PriorityMode", r.PriorityMode), v("PriorityChannel", r.PriorityChannel),
        v("LookBackA", r.LookBackA), v("LookBackB", r.LookBackB),
        v("RevertChannel", r.RevertChannel), v("DropoutDelay", r.DropoutDelay),
        v("TxDwell", r.TxDwell);
}

template <class V> void forEachField(DtmfSetupRecord& r, V&& v) {
    v("DtmfSpeed", r.DtmfSpeed), v("FirstDigitTime", r.FirstDigitTime),
        v("FirstDigitDelay", r.FirstDigitDelay), v("StarHashTone", r.StarHashTone),
        v("DCodeAssign", r.DCodeAssign), v("DtmfSideTone", r.DtmfSideTone), v("IdCode", r.IdCode),
        v("GroupCode", r.GroupCode), v("AutoResetTimer", r.AutoResetTimer),
        v("CallAlert", r.CallAlert), v("Transpond", r.Transpond),
        v("ClearToTranspond", r.ClearToTranspond), v("StunCode", r.StunCode),
        v("StunType", r.StunType);
}

template <class V> void forEachField(FleetSetupRecord& r, V&& v) {
    v("OwnFleet", r.OwnFleet), v("OwnId", r.OwnId), v("FleetBaudRate", r.FleetBaudRate),
        v("DataTxDelay", r.DataTxDelay), v("MsgModeTimer", r.MsgModeTimer),
        v("PttIdSideTone", r.PttIdSideTone);
}

template <class V> void forEachField(DtmfMemRecord& r, V&& v) {
    v("No", r.No), v("Digits", r.Digits);
}

template <class V> void forEachField(SpareRecord& r, V&& v) {
    v("Key", r.Key), v("Text1", r.Text1), v("Text2", r.Text2), v("Value1", r.Value1),
        v("Value2", r.Value2);
}

template <class V> void forEachField(EmbMessageRecord& r, V&& v) {
    v("EmbMsgLine1", r.EmbMsgLine1), v("EmbMsgLine2", r.EmbMsgLine2);
}

template <class V> void forEachField(FleetListRecord& r, V&& v) {
    v("No", r.No), v("Fleet", r.Fleet), v("Id", r.Id);
}

template <class V> void forEachField(LockFlagsRecord& r, V&& v) {
    v("AlertUnlock", r.AlertUnlock), v("FunctionLock", r.FunctionLock),
        v("BandExtension", r.BandExtension), v("ResetAllowed", r.ResetAllowed);
}

// Arrays and nested records are passed whole; the visitor recurses into them itself, as Packer,
// Unpacker and OffsetFinder do.
template <class V> void forEachField(RadioImage& r, V&& v) {
    v("ChannelCount", r.ChannelCount), v("Channels", r.Channels), v("ModelTag", r.ModelTag),
        v("BandIndex", r.BandIndex), v("OptFeatures", r.OptFeatures), v("KeyAssign", r.KeyAssign),
        v("ScanInfo", r.ScanInfo), v("DtmfSetup", r.DtmfSetup), v("FleetSetup", r.FleetSetup),
        v("DtmfMemCount", r.DtmfMemCount), v("DtmfMem", r.DtmfMem), v("SpareCount", r.SpareCount),
        v("SpareList", r.SpareList), v("EmbMessage", r.EmbMessage),
        v("FleetListCount", r.FleetListCount), v("FleetList", r.FleetList);
}

// Read-only walk over the same lists.
template <class R, class V> void forEachField(const R& r, V&& v) {
    // The const_cast only lets one mutable list serve const records too. Each field reaches the
    // visitor through std::as_const, so nothing is written. A non-const record takes the overloads
    // above instead, as the better match.
    forEachField(const_cast<R&>(r),
                 [&v](const char* name, auto& field) { v(name, std::as_const(field)); });
}

} // namespace zrp
