/*
 * Turns editor texts into the stored values of a channel record, and stored values back into
 * display texts. SaveChannelCell is the editor's entry point: it checks the place, opens one named
 * DocumentEdit, range-checks a frequency, then deletes, updates or creates the record and notifies
 * the document. SetChannelField applies the rules that tie the fields of one channel together, and
 * returns early when a text names no value. CreateChannel and DeleteChannel keep ChannelCount in
 * step with the records and recheck the priority channels after every change to the set of
 * channels.
 */
#include "core/channels/channel_ops.h"

#include "core/channels/channel_captions.h"
#include "core/channels/channel_edits.h"
#include "core/image/codecs.h"
#include "core/image/document.h"

#include <cmath>
#include <limits>
#include <optional>

namespace zrp {

namespace {

// A tone counts as none only when its stored code equals NoToneCode exactly.
bool IsNoTone(const FixedText<4>& tone) {
    return tone.text() == NoToneCode;
}

// The stored value of a list text of the current language, if it is one.
std::optional<int16_t> ListValue(const TrList& list, const QString& text) {
    // The stored value is the text's index in the current language's captions; for example, the
    // third entry gives 2, and an unknown text gives nothing.
    const qsizetype index = Captions(list).indexOf(text);
    return index < 0 ? std::nullopt : std::optional<int16_t>(int16_t(index));
}

// A whole number that fits a 16-bit field.
std::optional<int16_t> IntegerValue(const QString& text) {
    if (!IsNumeric(text)) return std::nullopt;
    // Rounds before the range check, so "3.6" gives 4, while a value outside -32768..32767 gives
    // nothing.
    const double value = std::round(NumericValue(text));
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(value);
}

// An absent value leaves the field untouched; this is how unknown texts keep the old value.
void StoreIfKnown(int16_t& field, std::optional<int16_t> value) {
    if (value) field = *value;
}

// The unmute value of either wording: the list a window shows may still be that
// of the decode state before the change just made.
std::optional<int16_t> UnmuteValue(const QString& text) {
    // The carrier wording is tried first, so a text found in both lists gets its carrier index.
    if (const auto value = ListValue(ChannelCaptions::UnmuteCarrier, text)) return value;
    return ListValue(ChannelCaptions::UnmuteTone, text);
}

QString ListText(const TrList& list, int index) {
    // QStringList::value gives an empty string for an index outside the list, so a stored value
    // the list does not know displays as empty.
    return Captions(list).value(index);
}

// Sets one tone; when the channel had neither tone, the other one follows.
void SetTone(ChannelRecord& r, FixedText<4>& tone, FixedText<4>& other, const QString& name) {
    // A name ToneToCode does not know changes nothing.
    const QString code = ToneToCode(name);
    if (code.isEmpty()) return;
    // Both tones must be tested before either one is written, or the follow rule could never fire.
    const bool bothNone = IsNoTone(r.RxTone) && IsNoTone(r.TxTone);
    tone.setPadded(code);
    if (bothNone) other.setPadded(code);
    // The lockout rule is checked against the new RxTone whenever RxTone changed, whether it was
    // set directly or followed the TX tone.
    const bool decodeToneSet = &tone == &r.RxTone || bothNone;
    if (decodeToneSet) ClearRepeaterLockoutWithoutTone(r, r.RxTone);
}

} // namespace

bool HasDecodeTone(const ChannelRecord& record) {
    return !IsNoTone(record.RxTone);
}

bool HasTxFreq(const ChannelRecord& record) {
    // Blank text and NoTxFreqCode both mean the channel has no transmit frequency.
    const QString tx = record.TxFreq.text().trimmed();
    return !tx.isEmpty() && tx != NoTxFreqCode;
}

void ClearUnknownOptSignals(Document& doc, int group) {
    // Walks list positions, not channel numbers, and picks the group's channels by their
    // ChannelNo; only values above 2 are reset.
    for (int p = 1; p <= doc.Image.channelCount(); ++p) {
        ChannelRecord& record = doc.Image.channel(p);
        if (GroupOfChannel(record.ChannelNo) == group && record.OptSignal > 2) record.OptSignal = 0;
    }
}

void ClearRepeaterLockoutWithoutTone(ChannelRecord& record, const FixedText<4>& tone) {
    // These are the BusyLockout codes in the order of its list: Off 0, Carrier 1, Repeater 2,
    // Option Signalling 3.
    constexpr int16_t RepeaterLockout = 2;
    constexpr int16_t CarrierLockout = 1;
    if (IsNoTone(tone) && record.BusyLockout == RepeaterLockout)
        record.BusyLockout = CarrierLockout;
}

void SaveChannelCell(Document& doc, int group, int row, ChannelField code, const QString& value) {
    // An invalid place returns before the DocumentEdit exists, so no undo step is made.
    if (group < 1 || group > GroupCount || row < 1 || row > ChannelsPerGroup) return;
    const int channelNo = ChannelNumber(group, row);
    // The edit object lives to the end of the function, so all changes below form one step with
    // this name and merge key.
    const DocumentEdit edit(doc, ChannelEditName(channelNo, code),
                            ChannelEditMergeKey(channelNo, code));
    QString text = value;
    if (code == ChannelField::RxFreq || code == ChannelField::TxFreq) {
        // An empty frequency skips the check, so clearing a cell raises no range warning.
        if (!text.isEmpty())
            text = CheckFreq(doc, text, code == ChannelField::RxFreq ? FreqKind::Rx : FreqKind::Tx,
                             true);
    }
    // FindChannel gives the list position, or 0 when the row is empty. A filled row either loses
    // its channel (empty RX) or gets the field set; an empty row gets a channel only for a
    // non-empty RX text.
    if (const int position = doc.FindChannel(channelNo)) {
        if (code == ChannelField::RxFreq && text.isEmpty())
            DeleteChannel(doc, position);
        else
            SetChannelField(doc, position, code, text);
    } else if (code == ChannelField::RxFreq && !text.isEmpty()) {
        CreateChannel(doc, group, row, text);
    }
    // Windows are told in every case after the place check, even when nothing was stored.
    doc.notifyChannelChanged(channelNo);
}

void SaveChannelCell(Document& doc, int group, int row, ChannelField code, int value) {
    // Converts to decimal text so that numbers go through the same parsing as typed text, for
    // example 1 becomes "1".
    SaveChannelCell(doc, group, row, code, QString::number(value));
}

void SetChannelField(Document& doc, int position, ChannelField code, const QString& value) {
    if (position < 1 || position > doc.Image.channelCount()) return;
    ChannelRecord& r = doc.Image.channel(position);
    namespace C = ChannelCaptions;
    switch (code) {
    case ChannelField::RxFreq:
        // A channel always keeps an RX frequency; clearing it deletes the channel instead.
        if (!value.trimmed().isEmpty()) r.RxFreq.setPadded(FreqToCode(doc, value));
        break;
    case ChannelField::TxFreq:
        // Clearing TX also clears the TX tone and Reverse and sets TxFlag to 1; a frequency sets
        // TxFlag to 0.
        if (value.trimmed().isEmpty()) {
            r.TxFreq.setPadded(NoTxFreqCode);
            r.TxFlag = 1;
            r.TxTone.setPadded(NoToneCode);
            r.Reverse = 0;
        } else {
            r.TxFreq.setPadded(FreqToCode(doc, value));
            r.TxFlag = 0;
        }
        break;
    case ChannelField::RxTone:
        SetTone(r, r.RxTone, r.TxTone, value);
        break;
    case ChannelField::TxTone:
        SetTone(r, r.TxTone, r.RxTone, value);
        break;
    case ChannelField::TxPower:
        // Only the first entry (Low) stores 0; any other text stores 1.
        r.TxPower = value == ListText(C::TxPower, 0) ? 0 : 1;
        break;
    case ChannelField::ScanAdd:
        // ScanAdd is stored inverted against its list: the first entry (Add) is 1 and the second
        // is 0.
        r.ScanAdd = value == ListText(C::ScanAdd, 0) ? 1 : 0;
        break;
    case ChannelField::OptSignal:
        if (const auto signal = ListValue(C::OptSignal, value)) {
            r.OptSignal = *signal;
            if (*signal == 0) {
                // Without optional signalling nothing may wait for it.
                if (r.BusyLockout == 3) r.BusyLockout = 0;
                if (r.SpUnmute == 1 || r.SpUnmute == 2) r.SpUnmute = 0;
            }
        }
        // Runs even when the text named no signalling value.
        ClearRepeaterLockoutWithoutTone(r, r.RxTone);
        break;
    case ChannelField::PttId:
        r.PttId = value == ListText(C::PttId, 0) ? 0 : 1;
        break;
    case ChannelField::Spacing:
        r.Spacing = value == ListText(C::Spacing, 0) ? 0 : 1;
        break;
    case ChannelField::SpUnmute:
        StoreIfKnown(r.SpUnmute, UnmuteValue(value));
        break;
    case ChannelField::BusyLockout:
        StoreIfKnown(r.BusyLockout, ListValue(C::BusyLockout, value));
        break;
    case ChannelField::AutodialMemory:
        // Shown as 1..8 but stored as 0..7. "3" stores 2, "2.6" rounds to 3 and stores 2, and "9"
        // or a non-number changes nothing.
        if (const auto memory = IntegerValue(value); memory && *memory >= 1 && *memory <= 8)
            r.AutodialMemory = int16_t(*memory - 1);
        break;
    case ChannelField::ChSpare2:
        StoreIfKnown(r.ChSpare2, IntegerValue(value));
        break;
    case ChannelField::ChSpare3:
        StoreIfKnown(r.ChSpare3, IntegerValue(value));
        break;
    case ChannelField::ScanAddFlag:
        // Writes the raw number into ScanAdd, unlike the ScanAdd case, which maps the list text.
        StoreIfKnown(r.ScanAdd, IntegerValue(value));
        break;
    case ChannelField::Reverse:
        StoreIfKnown(r.Reverse, IntegerValue(value));
        break;
    case ChannelField::TalkAround:
        StoreIfKnown(r.TalkAround, IntegerValue(value));
        break;
    case ChannelField::CustomCtcss:
        // Kept within the valid tone range; a text that is no number keeps the tone.
        r.CustomCtcss = int16_t(CtcssTenths(value, r.CustomCtcss));
        break;
    }
}

ChannelRecord NewChannelRecord(const Document& doc, int channelNo, const QString& rxText) {
    // Fields not set below keep the default values of ChannelRecord.
    ChannelRecord r;
    r.ChannelNo = int16_t(channelNo);
    r.InUse = 1;
    r.RxFreq.setPadded(FreqToCode(doc, rxText));
    r.ChSpare1 = 0;
    // TX starts as the RX text limited to the transmit range and is coded separately.
    r.TxFreq.setPadded(FreqToCode(doc, LimitFreq(doc, rxText, FreqKind::Tx)));
    r.TxFlag = 1;
    r.RxTone.setPadded(NoToneCode);
    r.TxTone.setPadded(NoToneCode);
    // TxPower 1, ScanAdd 1 and Spacing 1 are High, Add and 25K in their lists.
    r.TxPower = 1;
    r.ScanAdd = 1;
    r.Spacing = 1;
    r.CustomCtcss = CustomCtcssDefault;
    return r;
}

int CreateChannel(Document& doc, int group, int row, const QString& rxText) {
    const int count = doc.Image.channelCount();
    // Every refusal returns 0 before anything changes.
    if (group < 1 || group > GroupCount || row < 1 || row > ChannelsPerGroup ||
        rxText.trimmed().isEmpty() || count >= MaxChannels ||
        doc.FindChannel(ChannelNumber(group, row)) != 0)
        return 0;
    // The new record goes at the end of the list, so list order is not channel-number order;
    // callers reach a channel through FindChannel.
    doc.Image.ChannelCount = int16_t(count + 1);
    doc.Image.channel(count + 1) = NewChannelRecord(doc, ChannelNumber(group, row), rxText);
    doc.RecheckPriorityChannels();
    return count + 1;
}

void DeleteChannel(Document& doc, int position) {
    const int count = doc.Image.channelCount();
    if (position < 1 || position > count) return;
    // Closes the gap; for example, with count 5, deleting position 2 copies 3 to 2, 4 to 3 and 5
    // to 4, and the count becomes 4.
    for (int p = position; p < count; ++p)
        doc.Image.channel(p) = doc.Image.channel(p + 1);
    doc.Image.ChannelCount = int16_t(count - 1);
    doc.RecheckPriorityChannels();
}

QString ChannelFieldText(const ChannelRecord& record, ChannelField code) {
    namespace C = ChannelCaptions;
    switch (code) {
    case ChannelField::RxTone:
        return CodeToTone(record.RxTone.text());
    case ChannelField::TxTone:
        return CodeToTone(record.TxTone.text());
    case ChannelField::TxPower:
        return ListText(C::TxPower, record.TxPower);
    case ChannelField::ScanAdd:
        // ScanAdd 1 shows the first entry and 0 the second; any other value shows empty.
        return record.ScanAdd == 1   ? ListText(C::ScanAdd, 0)
               : record.ScanAdd == 0 ? ListText(C::ScanAdd, 1)
                                     : QString();
    case ChannelField::OptSignal:
        return ListText(C::OptSignal, record.OptSignal);
    case ChannelField::PttId:
        return ListText(C::PttId, record.PttId);
    case ChannelField::Spacing:
        return ListText(C::Spacing, record.Spacing);
    case ChannelField::SpUnmute:
        // The same stored number shows in the tone wording when there is a decode tone, and in the
        // carrier wording when there is none, which is why UnmuteValue accepts both.
        return ListText(HasDecodeTone(record) ? C::UnmuteTone : C::UnmuteCarrier, record.SpUnmute);
    case ChannelField::BusyLockout:
        return ListText(C::BusyLockout, record.BusyLockout);
    case ChannelField::AutodialMemory:
        // Stored 0..7 shows as 1..8.
        return QString::number(record.AutodialMemory + 1);
    case ChannelField::CustomCtcss:
        return FormatNumber(record.CustomCtcss / 10.0, 1, 1);
    // The frequencies, the spare fields, ScanAddFlag, Reverse and TalkAround have no display text
    // here.
    default:
        return {};
    }
}

} // namespace zrp
