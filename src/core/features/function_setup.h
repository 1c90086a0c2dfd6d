#pragma once

#include "core/lang/lang.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What the function setup window (FrmOptFeatures) shows for the stored codes of
// OptFeatures and LockFlags, and what each of its controls stores back.
namespace zrp {

class Document;

// The ids by which the window names its controls when it saves them: 1..23 are
// the OptFeatures fields in record order, 24 and 104..106 the lock values.
enum class OptFeatId : int {
    TotTime = 1,
    TotWarning,
    SquelchLevel,
    MicSensitivity,
    VoicePrompt,
    BatterySave,
    Beep,
    ScramblerActivation,
    ScramblerBackup,
    PttIdSignal,
    PttIdType,
    BotId,
    EotId,
    VoxFunction,
    VoxLevel,
    VoxDelay,
    CancelOperation,
    VoxProceedTone,
    FrequencyShow,
    CloneMode,
    SquelchTailElim,
    CallResponse,
    Compander,
    BandExtension,
    AlertLocked = 104,
    FunctionLocked,
    ResetAllowed,
};

// Every id, in the order the window shows them.
const std::array<OptFeatId, 27>& OptFeatIds();

enum class OptFeatControl { List, Box, Text };
OptFeatControl OptFeatControlOf(OptFeatId id);

// The caption of the control of `id`; nullptr for the signalling list, which
// has only the fixed "PTT ID" label.
const Tr* OptFeatCaption(OptFeatId id);
// The controls the window never shows (mic sensitivity, the scrambler boxes and
// the whole PTT ID group): their fields are kept and saved unchanged.
bool OptFeatAlwaysHidden(OptFeatId id);

// What a control holds. A list: the selected position (-1 for none) and the
// shown text. A box: 0 cleared, 1 ticked, -1 undetermined (a stored code that
// is neither). A text: the text.
struct OptFeatValue {
    int index = -1;
    QString text;
    friend bool operator==(const OptFeatValue&, const OptFeatValue&) = default;
};

// The entries of a list control in a language; empty for the other controls.
QStringList OptFeatEntries(OptFeatId id, int lang = LangIndex());

// The stored code a list or box control edits: the lock values as stored (for
// "Alert Locked" AlertUnlock), not as the box shows them.
int OptFeatCode(const Document& doc, OptFeatId id);

// What the control of `id` shows for the document. A stored code that has no
// entry shows no selection (an undetermined box), so that saving the control
// keeps the code until the user picks an entry.
OptFeatValue ShownOptFeat(const Document& doc, OptFeatId id, int lang = LangIndex());

// Stores what the control of `id` holds into its field: a list without a
// selection, an undetermined box or a text that matches no table entry keep
// the code. A change of the band extension re-checks every transmit frequency.
void SaveOptFeat(Document& doc, OptFeatId id, const OptFeatValue& value, int lang = LangIndex());

// What showing the function setup stores, as if every list and box had been
// chosen as it shows: a code shown as another entry takes that entry's code,
// a code without an entry stays. The texts are stored only when edited.
void StoreShownOptFeats(Document& doc, int lang = LangIndex());

// True when `index` lies past the last entry of a list of `entryCount` entries.
bool NotInComboList(int entryCount, int index);

// Which PTT ID texts a PTT ID type enables: 0 "Begin of TX", 1 "End of TX", 2 both.
struct PttIdTexts {
    bool begin = false;
    bool end = false;
};
PttIdTexts PttIdTextsOf(int type);

// The band extension box is offered for every band except "136 - 174 MHz".
bool BandExtensionOffered(const Document& doc);

// A character typed into a PTT ID text: digits, "*", "#" and "A" to "D" pass,
// "a" to "d" become upper case, other printable characters give nothing.
// Control characters pass unchanged.
std::optional<QChar> PttIdChar(QChar typed);

} // namespace zrp
