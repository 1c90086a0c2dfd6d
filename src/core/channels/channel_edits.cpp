/*
 * Builds the display names and merge keys of undoable channel edits. FieldCaption picks the
 * caption the channel edit dialog uses for a field. ChannelPlace and ChannelEditName compose the
 * step's text in the current language from it. ChannelEditMergeKey gives a key built only from
 * numbers, so it does not depend on the language.
 */
#include "core/channels/channel_edits.h"

#include "core/lang/captions_channels.h"
#include "core/lang/captions_undo.h"

namespace zrp {

namespace {
// The caption the channel edit dialog gives the field.
const Tr& FieldCaption(ChannelField code) {
    // The list and check lambdas index the dialog's label tables by position, so each case's index
    // must match the order of those tables.
    const auto list = [](int index) -> const Tr& {
        return ChannelEditText::ListLabels.entries[std::size_t(index)];
    };
    const auto check = [](int index) -> const Tr& {
        return ChannelEditText::CheckLabels.entries[std::size_t(index)];
    };
    switch (code) {
    case ChannelField::RxFreq:
        return ChannelEditText::RxFrequency;
    case ChannelField::TxFreq:
        return ChannelEditText::TxFrequency;
    case ChannelField::RxTone:
        return list(0);
    case ChannelField::TxTone:
        return list(1);
    case ChannelField::OptSignal:
        return list(2);
    case ChannelField::SpUnmute:
        return list(3);
    case ChannelField::TxPower:
        return list(4);
    case ChannelField::Spacing:
        return list(5);
    case ChannelField::BusyLockout:
        return list(6);
    case ChannelField::PttId:
        return list(7);
    case ChannelField::AutodialMemory:
        return list(8);
    case ChannelField::ScanAdd:
    // ScanAdd and ScanAddFlag share one caption, but their merge keys still differ because the key
    // uses the enum value.
    case ChannelField::ScanAddFlag:
        return check(0);
    case ChannelField::Reverse:
        return check(1);
    case ChannelField::TalkAround:
        return check(2);
    case ChannelField::CustomCtcss:
        return ChannelEditText::DefineCtcss;
    case ChannelField::ChSpare2:
    case ChannelField::ChSpare3:
        break;
    }
    // The spare fields have no caption of their own.
    return ChannelEditText::Title;
}
} // namespace

QString ChannelPlace(int channelNo) {
    return Caption(ChannelEditText::Channel) + QLatin1Char(' ') + QString::number(channelNo);
}

QString ChannelEditName(int channelNo, ChannelField code) {
    return Caption(UndoText::EditChannelField)
        .arg(ChannelPlace(channelNo), Caption(FieldCaption(code)));
}

QString ChannelEditMergeKey(int channelNo, ChannelField code) {
    // For example, channel 12 and RxFreq (1) give "channel 12 field 1".
    return QStringLiteral("channel %1 field %2").arg(channelNo).arg(int(code));
}

} // namespace zrp
