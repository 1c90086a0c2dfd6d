#pragma once

#include "core/image/radio_image.h"

#include <QString>

// The operations through which every channel editor changes the channel list of
// the working image: they create, delete and update records, keep the fields of
// one channel consistent with each other, and give the display text of stored values.
namespace zrp {

class Document;

// The one numbering of channel fields by which every channel editor names the
// value it commits; 1..9 are also the columns of the channel table.
enum class ChannelField : int {
    RxFreq = 1,     // frequency text
    TxFreq,         // frequency text, empty = no TX
    RxTone,         // tone name
    TxTone,         // tone name
    TxPower,        // "Low" / "High"
    ScanAdd,        // "Add" / "Del"
    OptSignal,      // "None" / "DTMF" / "FleetSync"
    PttId,          // "Off" / "On"
    Spacing,        // "12.5K(Narrow)" / "25K(Wide)"
    SpUnmute,       // one of the unmute texts
    BusyLockout,    // "Off" / "Carrier" / "Repeater" / "Option Signalling"
    AutodialMemory, // "1".."8"
    ChSpare2,       // integer text
    ChSpare3,       // integer text
    ScanAddFlag,    // 0 / 1
    Reverse,        // 0 / 1
    TalkAround,     // 0 / 1
    CustomCtcss,    // number text in Hz
};

// Channel number of a group 1..8 and row 1..16, and back.
inline int ChannelNumber(int group, int row) {
    return (group - 1) * ChannelsPerGroup + row;
}
inline int GroupOfChannel(int channelNo) {
    return (channelNo - 1) / ChannelsPerGroup + 1;
}
inline int RowOfChannel(int channelNo) {
    return (channelNo - 1) % ChannelsPerGroup + 1;
}

bool HasDecodeTone(const ChannelRecord& record);
bool HasTxFreq(const ChannelRecord& record);

// Commits one value of the channel in `row` of `group`, as an editor does: a
// frequency is range-checked with a warning first; an empty RX frequency deletes
// the channel, an RX frequency for an empty row creates it, any other value for
// an empty row is dropped. Open windows are told through the document.
void SaveChannelCell(Document& doc, int group, int row, ChannelField code, const QString& value);
void SaveChannelCell(Document& doc, int group, int row, ChannelField code, int value);

// Stores a value into the record at list position 1..ChannelCount with the
// rules that tie the channel's fields together. A text that names no value of
// the field leaves it as it was.
void SetChannelField(Document& doc, int position, ChannelField code, const QString& value);

// A channel's record with its start values: the RX frequency of the text, TX
// the same limited to the transmit range, no tones, High, Add, 25K, 88.5 Hz.
ChannelRecord NewChannelRecord(const Document& doc, int channelNo, const QString& rxText);

// Appends the channel with its start values and the given RX frequency (TX the
// same, limited to the transmit range); its list position, or 0 when the group
// or row is invalid, the channel exists, the list is full or the text is empty.
int CreateChannel(Document& doc, int group, int row, const QString& rxText);

// Removes the record at a list position; the following records move down.
void DeleteChannel(Document& doc, int position);

// The display text of a stored value, for the codes RxTone, TxTone, TxPower ..
// AutodialMemory and CustomCtcss; empty for a value the field does not know.
QString ChannelFieldText(const ChannelRecord& record, ChannelField code);

// Only "None", "DTMF" and "FleetSync" exist: a signalling code above them (a
// file may hold one) becomes none in the channels of `group`, as showing the
// group in the channel table stores it.
void ClearUnknownOptSignals(Document& doc, int group);

// A repeater lockout needs a tone: with none it falls back to carrier lockout.
void ClearRepeaterLockoutWithoutTone(ChannelRecord& record, const FixedText<4>& tone);

} // namespace zrp
