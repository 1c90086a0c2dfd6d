#pragma once

#include "core/channels/channel_edits.h"
#include "core/lang/lang.h"

#include <QList>
#include <QString>

// The channel fields the channel windows show, as the check and the comparison
// name them: in the order of the channel edit dialog, with the dialog's
// captions and the values its lists offer.
namespace zrp {

class Document;

struct ShownChannelField {
    const char* name; // the record field, as forEachField names it
    ChannelField code;
    const Tr* caption;
    int16_t ChannelRecord::*number; // the numeric field; nullptr for the texts
    int low = 0, high = 0;          // the values the editors offer
};

const QList<ShownChannelField>& ShownChannelFields();

// The field as the channel windows show it: frequencies "000.00000" (no TX
// frequency: the none text), tones and lists by their entry, the check boxes
// "On" / "Off". Empty for a value that has no entry.
QString ShownChannelFieldText(const Document& doc, const ChannelRecord& record,
                              const ShownChannelField& field);

} // namespace zrp
