#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

// The batch channel edit without its window: which items take part (kept in
// "BatchFun.ini" in the program folder) and the operation that fills a range of
// channels from the window's values.
namespace zrp {

class Document;

// The items in file order; byte i of "BatchFun.ini" is item i. Items the window
// does not offer keep their byte and have no effect.
enum class BatchItem : int {
    RxFreq,
    TxFreq,
    DecodeTone,
    EncodeTone,
    TxPower,
    OptSignal,
    PttId,
    Spacing,
    BusyLockout,
    ReverseTalkAround,
    SignallingRelation,
    Call1,
    Call2,
    ScanAdd,
    Scrambler,
    TxInhibit,
    TalkAround,
    Reverse,
    Whisper,
    Compander,
    CustomCtcss,
};
constexpr int BatchItemCount = 21;

struct BatchItemFlags {
    std::array<uint8_t, BatchItemCount> bytes; // 1 on, 0 off

    static BatchItemFlags defaults();
    bool isOn(BatchItem item) const { return bytes[std::size_t(item)] == 1; }
    void setOn(BatchItem item, bool on) { bytes[std::size_t(item)] = on ? 1 : 0; }
    friend bool operator==(const BatchItemFlags&, const BatchItemFlags&) = default;
};

// The flags of "BatchFun.ini": a missing file is created with the defaults; a
// file that cannot be read or is not 21 bytes long gives the defaults.
BatchItemFlags LoadBatchItemFlags();
// Rewrites the whole file atomically; false when that failed (the caller goes on).
bool SaveBatchItemFlags(const BatchItemFlags& flags);

// The flags of one running program: loaded once at start-up, changed from the
// item page, every change written back to the file.
class BatchItemSettings {
public:
    // Reads the file (InitBatchEdit), creating a missing one.
    void InitBatchEdit();
    const BatchItemFlags& BatchItems() const { return flags_; }
    // Switches one item and rewrites the file.
    void SetBatchItem(BatchItem item, bool on);
    // Sets every item at once and rewrites the file once.
    void SetBatchItems(const BatchItemFlags& flags);

private:
    BatchItemFlags flags_ = BatchItemFlags::defaults();
};

enum class StepDirection { Increase, Decrease };
enum class TxFreqMode { SameAsRx, Offset, StartFrequency };

struct BatchToneValues {
    int startIndex = 0; // entry of the tone list
    bool random = false;
    QString interval = QStringLiteral("0");
    StepDirection direction = StepDirection::Increase;
};

// What the batch window holds, as the user typed and chose it; the apply
// normalises the texts itself.
struct BatchEdit {
    BatchItemFlags items = BatchItemFlags::defaults();

    bool allChannels = true;
    QString firstChannel = QStringLiteral("1");
    QString lastChannel = QStringLiteral("128");
    bool clearOutside = false;

    QString rxStart;                      // MHz
    QString rxStep = QStringLiteral("0"); // kHz
    StepDirection rxDirection = StepDirection::Increase;

    TxFreqMode txMode = TxFreqMode::SameAsRx;
    QString txOffset = QStringLiteral("0.00000"); // MHz
    bool offsetPlus = true;
    QString txStart;                      // MHz
    QString txStep = QStringLiteral("0"); // kHz
    StepDirection txDirection = StepDirection::Increase;

    BatchToneValues decode;
    BatchToneValues encode;
    bool encodeSameAsDecode = true;

    int txPower = 0;     // 0 low, 1 high
    int spacing = 0;     // 0 narrow, 1 wide
    int busyLockout = 0; // 0 off, 1 carrier, 2 repeater
    bool scanAdd = false;
    bool talkAround = false;
    bool reverse = false;
    QString customCtcss = QStringLiteral("88.5"); // Hz
};

// The window's initial values for the current band: both start frequencies at
// the band's lower limit, items from the program-wide flags.
BatchEdit InitialBatchEdit(const Document& doc, const BatchItemFlags& items);

// Normalisation of the value boxes.
// A number as plain text, "0" for any other text (steps and offset).
QString StepData(const QString& text);
// The text when it is a number, else the default (intervals).
QString DefaultData(const QString& text, const QString& defaultText);
// A step above 1000 kHz while typing becomes "1000".
QString TypedStepText(const QString& text);
// A range box while typing: above 128 "128", below 1 or no number "1", else the integer part.
QString TypedChannelText(const QString& text);

// Draws a tone list entry 0 .. bound-1 for the random tone options.
using RandomIndex = std::function<int(int bound)>;

// Fills the chosen range: RX and TX frequencies, tones and fixed values of the
// items that are on; creates channels that get an RX frequency and have no
// record; first deletes the channels outside the range when asked. Frequencies
// are limited to the band without a message. Open windows are told.
void ApplyBatchEdit(Document& doc, const BatchEdit& edit, const RandomIndex& random = {});

} // namespace zrp
