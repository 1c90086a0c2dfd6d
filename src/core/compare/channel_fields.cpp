/*
 * Builds the one table of channel fields that the channel windows, the document check and the
 * comparison share, and turns a record's field into the text those windows show. The table is
 * built on first use and kept in a function-local static, so its caption pointers and member
 * pointers stay valid for the program's life. Frequencies go through the frequency codec, the two
 * check boxes get On/Off captions, and every other field goes to ChannelFieldText.
 */
#include "core/compare/channel_fields.h"

#include "core/channels/channel_captions.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/lang/captions_channels.h"

namespace zrp {

namespace {
// Entry `index` of the dialog's list labels; there is no bounds check, so the index must lie
// inside that table.
const Tr* listLabel(int index) {
    return &ChannelEditText::ListLabels.entries[std::size_t(index)];
}
const Tr* checkLabel(int index) {
    return &ChannelEditText::CheckLabels.entries[std::size_t(index)];
}
// The lowest and highest values the CustomCtcss editor offers; ShownChannelFields copies them into
// that field's low and high.
constexpr int CustomCtcssLow = 670;
constexpr int CustomCtcssHigh = 2503;
} // namespace

const QList<ShownChannelField>& ShownChannelFields() {
    using C = ChannelRecord;
    using enum ChannelField;
    // The four frequency and tone entries carry no member pointer and a 0..0 range, so a caller
    // must switch on `code` for them before using `number` or the range.
    static const QList<ShownChannelField> fields{
        {"RxFreq", RxFreq, &ChannelEditText::RxFrequency, nullptr},
        {"TxFreq", TxFreq, &ChannelEditText::TxFrequency, nullptr},
        {"RxTone", RxTone, listLabel(0), nullptr},
        {"TxTone", TxTone, listLabel(1), nullptr},
        {"OptSignal", OptSignal, listLabel(2), &C::OptSignal, 0, 2},
        {"SpUnmute", SpUnmute, listLabel(3), &C::SpUnmute, 0, 2},
        {"TxPower", TxPower, listLabel(4), &C::TxPower, 0, 1},
        {"Spacing", Spacing, listLabel(5), &C::Spacing, 0, 1},
        {"BusyLockout", BusyLockout, listLabel(6), &C::BusyLockout, 0, 3},
        {"PttId", PttId, listLabel(7), &C::PttId, 0, 1},
        {"AutodialMemory", AutodialMemory, listLabel(8), &C::AutodialMemory, 0, 7},
        {"ScanAdd", ScanAdd, checkLabel(0), &C::ScanAdd, 0, 1},
        {"Reverse", Reverse, checkLabel(1), &C::Reverse, 0, 1},
        {"TalkAround", TalkAround, checkLabel(2), &C::TalkAround, 0, 1},
        {"CustomCtcss", CustomCtcss, &ChannelEditText::DefineCtcss, &C::CustomCtcss, CustomCtcssLow,
         CustomCtcssHigh},
    };
    return fields;
}

QString ShownChannelFieldText(const Document& doc, const ChannelRecord& record,
                              const ShownChannelField& field) {
    switch (field.code) {
    case ChannelField::RxFreq:
        return CodeToFreq(doc, record.RxFreq.text(), false);
    case ChannelField::TxFreq:
        return HasTxFreq(record) ? CodeToFreq(doc, record.TxFreq.text(), false) : Caption(NoneText);
    case ChannelField::Reverse:
    case ChannelField::TalkAround: {
        // Only 0 and 1 have a caption; any other stored value gives an empty text, which callers
        // read as a value with no entry.
        const int value = record.*field.number;
        return value == 1   ? Caption(ChannelCaptions::On)
               : value == 0 ? Caption(ChannelCaptions::Off)
                            : QString();
    }
    default:
        return ChannelFieldText(record, field.code);
    }
}

} // namespace zrp
