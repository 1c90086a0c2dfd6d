#pragma once

#include <QList>
#include <QString>

// What differs between two documents, or between a document and what a radio
// holds, in the user's terms: the place and field as the editors caption them
// and both values as the editors show them. Bytes that no editor shows are
// named by their file offset or radio address, in hex pairs.
namespace zrp {

class Document;
class RadioBuf;

struct Difference {
    QString place; // "Channel 3", "Function Setup", "Data File"
    QString field; // "RX Frequency", "added", "offset 7468-7469"
    QString a;     // the old value, empty for an added or removed channel
    QString b;     // the new value
    friend bool operator==(const Difference&, const Difference&) = default;
};

// Two whole documents, `a` the old and `b` the new: the image, the lock values
// and, when either document carries them, the test data. Channels are matched
// by number ("Channel 9: added" / "removed"), so the order of their records
// makes no difference; the slots past the last channel are compared by offset.
QList<Difference> DiffDocuments(const Document& a, const Document& b);

enum class RadioSide { Old, New };

// A document against a radio's whole memory, within what a write of the
// document carries: 000-A5F with the identity bytes as the radio reports them
// (and the test-data block when the document carries test data). A radio just
// written from the document compares equal. The radio is the new side unless
// said otherwise.
QList<Difference> DiffWithRadio(const Document& file, const RadioBuf& radioMemory,
                                RadioSide radioSide = RadioSide::New);

// The radio-wide settings a window edits, each field with the window's caption
// and its value as the window shows it (what a comparison names and a print lists).
enum class SettingsPart { FunctionSetup, Keys, Scan, EmbeddedMessage };
struct ShownSetting {
    QString caption;
    QString text;
};
QString SettingsPartTitle(SettingsPart part);
QList<ShownSetting> ShownSettings(const Document& doc, SettingsPart part);

// "Channel 3: RX Frequency 438.12500 -> 438.13750", "Channel 9: added".
QString DifferenceLine(const Difference& difference);

} // namespace zrp
