/*
 * Translates between the stored 16-bit codes of the OptFeatures record and LockFlags and what each
 * function setup control holds. Each id is classed as list, box or text; codeField and textField
 * locate the stored field, listEntryOfCode turns a code into a list position, and listCodeOfEntry
 * turns a chosen entry back into a code. ShownOptFeat and SaveOptFeat run the two directions, and
 * StoreShownOptFeats chains them over every list and box. A code with no entry shows unselected
 * and so is kept on save.
 */
#include "core/features/function_setup.h"

#include "core/image/bands.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/lang/captions_features.h"

#include <type_traits>

namespace zrp {

namespace {

using namespace FunctionSetupText;

// A TOT code counts 15-second steps: code 4 shows as the entry "60", and "60" is stored back as 4.
constexpr int TotStepSeconds = 15;
// Call response codes up to this one select their own position; a larger one, such as 7, shows the
// first entry.
constexpr int LastCallResponse = 5;

// The 16-bit field a box or list id edits.
template <class Doc> auto* codeField(Doc& doc, OptFeatId id) {
    using Field = std::conditional_t<std::is_const_v<Doc>, const int16_t, int16_t>;
    auto& locks = doc.LockFlags;
    switch (id) {
    case OptFeatId::BandExtension:
        return &locks.BandExtension;
    case OptFeatId::AlertLocked:
        return &locks.AlertUnlock;
    case OptFeatId::FunctionLocked:
        return &locks.FunctionLock;
    case OptFeatId::ResetAllowed:
        return &locks.ResetAllowed;
    default:
        break;
    }
    // Ids 1..23 number the record's fields in order.
    Field* found = nullptr;
    int number = 0;
    // number counts every field of the record, the text ones too, so each int16_t field keeps its
    // id; BotId and EotId are not int16_t and give nullptr.
    forEachField(doc.Image.OptFeatures, [&](const char*, auto& field) {
        ++number;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, int16_t>)
            if (number == int(id)) found = &field;
    });
    return found;
}

template <class Doc> auto& textField(Doc& doc, OptFeatId id) {
    // Any id other than BotId gives EotId; in this file only the two text ids reach here.
    return id == OptFeatId::BotId ? doc.Image.OptFeatures.BotId : doc.Image.OptFeatures.EotId;
}

// The lists whose code is the position of the shown text in a caption table.
const TrList* matchedTable(OptFeatId id) {
    switch (id) {
    case OptFeatId::MicSensitivity:
        return &MicSensitivities;
    case OptFeatId::VoicePrompt:
        return &VoicePrompts;
    case OptFeatId::PttIdSignal:
        return &PttIdSignals;
    case OptFeatId::PttIdType:
        return &PttIdTypes;
    default:
        return nullptr;
    }
}

// -1, no selection, for any code outside 0..entryCount-1.
int positionIfListed(int code, int entryCount) {
    return code >= 0 && code < entryCount ? code : -1;
}

int listEntryOfCode(OptFeatId id, int code, const QStringList& entries) {
    const int count = int(entries.size());
    switch (id) {
    case OptFeatId::TotTime:
        // Code 0 or less selects the first entry; otherwise the entry reading code times 15, or -1
        // when no entry reads that.
        return code < 1 ? 0 : int(entries.indexOf(QString::number(code * TotStepSeconds)));
    case OptFeatId::TotWarning: {
        const int index = int(entries.indexOf(QString::number(code)));
        // An unlisted warning time falls back to the first entry, so saving it stores that entry's
        // number instead of keeping the code.
        return index < 0 ? 0 : index;
    }
    case OptFeatId::SquelchLevel:
        // -1 when no entry reads the code, which keeps the code on save.
        return int(entries.indexOf(QString::number(code)));
    // A negative code is not past the end and gives -1 through positionIfListed.
    case OptFeatId::PttIdSignal:
    case OptFeatId::PttIdType:
        // A code past the end shows the first entry and is stored as 0.
        return NotInComboList(count, code) ? 0 : positionIfListed(code, count);
    case OptFeatId::VoxLevel:
        // VOX level codes start at 1: code 1 selects position 0, code 0 gives -1.
        return positionIfListed(code - 1, count);
    case OptFeatId::CallResponse:
        return positionIfListed(code > LastCallResponse ? 0 : code, count);
    default: // mic sensitivity, voice prompt, VOX delay: position = code
        return positionIfListed(code, count);
    }
}

std::optional<int> listCodeOfEntry(OptFeatId id, const OptFeatValue& value, int lang) {
    // No selection yields no code, so the caller keeps the stored one.
    if (value.index < 0) return std::nullopt;
    if (const TrList* table = matchedTable(id)) {
        // Found by text rather than by the control's index; a text missing from this language's
        // table keeps the code.
        const int position = int(table->texts(lang).indexOf(value.text));
        return position < 0 ? std::nullopt : std::optional<int>(position);
    }
    switch (id) {
    case OptFeatId::TotTime:
        // Entry 0 stores 0; any other stores its seconds divided by 15, e.g. "60" gives 4.
        return value.index == 0 ? 0 : value.text.toInt() / TotStepSeconds;
    case OptFeatId::TotWarning:
    case OptFeatId::SquelchLevel:
    case OptFeatId::VoxLevel:
        // The number the text reads; a non-numeric text gives 0 through QString::toInt.
        return value.text.toInt();
    default: // VOX delay, call response: the position
        return value.index;
    }
}

int boxOfCode(OptFeatId id, int code) {
    // AlertLocked shows the inverse of AlertUnlock: stored 0 ticks it, 1 clears it. Any other
    // state, e.g. from code 5, is -1.
    const int state = id == OptFeatId::AlertLocked ? 1 - code : code;
    return state == 0 || state == 1 ? state : -1;
}

} // namespace

// Window order differs from the enum: the lock boxes follow the scrambler boxes and BandExtension
// comes last.
const std::array<OptFeatId, 27>& OptFeatIds() {
    using enum OptFeatId;
    static const std::array<OptFeatId, 27> ids{
        TotTime,         TotWarning,    SquelchLevel,   MicSensitivity,
        VoicePrompt,     BatterySave,   Beep,           ScramblerActivation,
        ScramblerBackup, AlertLocked,   FunctionLocked, ResetAllowed,
        PttIdSignal,     PttIdType,     BotId,          EotId,
        VoxFunction,     VoxLevel,      VoxDelay,       CancelOperation,
        VoxProceedTone,  FrequencyShow, CloneMode,      SquelchTailElim,
        Compander,       CallResponse,  BandExtension};
    return ids;
}

// Ten ids are lists, BotId and EotId are texts, every other id is a box.
OptFeatControl OptFeatControlOf(OptFeatId id) {
    switch (id) {
    case OptFeatId::TotTime:
    case OptFeatId::TotWarning:
    case OptFeatId::SquelchLevel:
    case OptFeatId::MicSensitivity:
    case OptFeatId::VoicePrompt:
    case OptFeatId::PttIdSignal:
    case OptFeatId::PttIdType:
    case OptFeatId::VoxLevel:
    case OptFeatId::VoxDelay:
    case OptFeatId::CallResponse:
        return OptFeatControl::List;
    case OptFeatId::BotId:
    case OptFeatId::EotId:
        return OptFeatControl::Text;
    default:
        return OptFeatControl::Box;
    }
}

// BotId and EotId take the BeginOfTx and EndOfTx captions; PttIdSignal falls through to nullptr.
const Tr* OptFeatCaption(OptFeatId id) {
    using enum OptFeatId;
    switch (id) {
    case TotTime:
        return &FunctionSetupText::TotTime;
    case TotWarning:
        return &FunctionSetupText::TotWarning;
    case SquelchLevel:
        return &FunctionSetupText::SquelchLevel;
    case MicSensitivity:
        return &FunctionSetupText::MicSensitivity;
    case VoicePrompt:
        return &FunctionSetupText::VoicePrompt;
    case BatterySave:
        return &FunctionSetupText::BatterySave;
    case Beep:
        return &FunctionSetupText::Beep;
    case ScramblerActivation:
        return &FunctionSetupText::ScramblerActivation;
    case ScramblerBackup:
        return &FunctionSetupText::ScramblerBackup;
    case PttIdType:
        return &FunctionSetupText::PttIdType;
    case BotId:
        return &BeginOfTx;
    case EotId:
        return &EndOfTx;
    case VoxFunction:
        return &FunctionSetupText::VoxFunction;
    case VoxLevel:
        return &FunctionSetupText::VoxLevel;
    case VoxDelay:
        return &FunctionSetupText::VoxDelay;
    case CancelOperation:
        return &FunctionSetupText::CancelOperation;
    case VoxProceedTone:
        return &FunctionSetupText::VoxProceedTone;
    case FrequencyShow:
        return &FunctionSetupText::FrequencyShow;
    case CloneMode:
        return &FunctionSetupText::CloneMode;
    case SquelchTailElim:
        return &FunctionSetupText::SquelchTailElim;
    case CallResponse:
        return &FunctionSetupText::CallResponse;
    case Compander:
        return &FunctionSetupText::Compander;
    case BandExtension:
        return &FunctionSetupText::BandExtension;
    case AlertLocked:
        return &FunctionSetupText::AlertLocked;
    case FunctionLocked:
        return &FunctionSetupText::FunctionLocked;
    case ResetAllowed:
        return &FunctionSetupText::ResetAllowed;
    case PttIdSignal:
        break;
    }
    return nullptr;
}

bool OptFeatAlwaysHidden(OptFeatId id) {
    using enum OptFeatId;
    switch (id) {
    case MicSensitivity:
    case ScramblerActivation:
    case ScramblerBackup:
    case PttIdSignal:
    case PttIdType:
    case BotId:
    case EotId:
        return true;
    default:
        return false;
    }
}

// The TOT warning, squelch, VOX level and VOX delay entries take no language; boxes and texts get
// an empty list.
QStringList OptFeatEntries(OptFeatId id, int lang) {
    switch (id) {
    case OptFeatId::TotTime:
        return TotTimeTexts(lang);
    case OptFeatId::TotWarning:
        return TotWarningTexts();
    case OptFeatId::SquelchLevel:
        return SquelchLevelTexts();
    case OptFeatId::MicSensitivity:
        return MicSensitivities.texts(lang);
    case OptFeatId::VoicePrompt:
        return VoicePromptTexts(lang);
    case OptFeatId::PttIdSignal:
        return PttIdSignals.texts(lang);
    case OptFeatId::PttIdType:
        return PttIdTypes.texts(lang);
    case OptFeatId::VoxLevel:
        return VoxLevelTexts();
    case OptFeatId::VoxDelay:
        return VoxDelayTexts();
    case OptFeatId::CallResponse:
        return CallResponseTexts(lang);
    default:
        return {};
    }
}

// Only list and box ids have a field for codeField to find.
int OptFeatCode(const Document& doc, OptFeatId id) {
    return *codeField(doc, id);
}

OptFeatValue ShownOptFeat(const Document& doc, OptFeatId id, int lang) {
    switch (OptFeatControlOf(id)) {
    case OptFeatControl::Text:
        // A text control has no position, so its index is -1.
        return {-1, textField(doc, id).shown()};
    case OptFeatControl::Box:
        return {boxOfCode(id, *codeField(doc, id)), {}};
    case OptFeatControl::List:
        break;
    }
    // Only lists reach here: the entries in this language, then the stored code's position among
    // them.
    const QStringList entries = OptFeatEntries(id, lang);
    const int index = listEntryOfCode(id, *codeField(doc, id), entries);
    return {index, index < 0 ? QString() : entries[index]};
}

void SaveOptFeat(Document& doc, OptFeatId id, const OptFeatValue& value, int lang) {
    int code = 0;
    switch (OptFeatControlOf(id)) {
    case OptFeatControl::Text:
        textField(doc, id).setPadded(value.text);
        return;
    case OptFeatControl::Box:
        // An undetermined box (-1) keeps the stored code.
        if (value.index != 0 && value.index != 1) return;
        // Undoes the inversion of boxOfCode, so ticking AlertLocked stores AlertUnlock 0.
        code = id == OptFeatId::AlertLocked ? 1 - value.index : value.index;
        break;
    case OptFeatControl::List:
        if (const auto listed = listCodeOfEntry(id, value, lang))
            code = *listed;
        else
            return;
        break;
    }
    int16_t& field = *codeField(doc, id);
    // Compared before the write, so the recheck runs only when the band extension really changes.
    const bool changed = field != code;
    field = int16_t(code);
    if (id == OptFeatId::BandExtension && changed) RecheckTxFrequencies(doc);
}

void StoreShownOptFeats(Document& doc, int lang) {
    // All as shown before any is stored: a stored value changes nothing another shows.
    QList<std::pair<OptFeatId, OptFeatValue>> shown;
    // Texts are left out, so they are rewritten only when edited. A box stores back exactly the
    // code it shows, so only list codes change here: CallResponse 7 becomes 0, an unlisted TOT
    // warning becomes the first entry's number, an unlisted squelch code stays.
    for (const OptFeatId id : OptFeatIds())
        if (OptFeatControlOf(id) != OptFeatControl::Text)
            shown.append({id, ShownOptFeat(doc, id, lang)});
    for (const auto& [id, value] : std::as_const(shown))
        SaveOptFeat(doc, id, value, lang);
}

bool NotInComboList(int entryCount, int index) {
    // With entryCount 0, every index from 0 up counts as past the end.
    return index > entryCount - 1;
}

PttIdTexts PttIdTextsOf(int type) {
    // Any other type enables neither text.
    return {type == 0 || type == 2, type == 1 || type == 2};
}

bool BandExtensionOffered(const Document& doc) {
    return doc.BandText != Band136;
}

std::optional<QChar> PttIdChar(QChar typed) {
    const char16_t c = typed.unicode();
    // Control characters below 32 and DEL pass unchanged.
    if (c < 32 || c == 127) return typed;
    if ((c >= '0' && c <= '9') || c == '*' || c == '#' || (c >= 'A' && c <= 'D')) return typed;
    // 'b' becomes 'B'; anything else, non-ASCII letters included, gives nullopt.
    if (c >= 'a' && c <= 'd') return QChar(char16_t(c - 'a' + 'A'));
    return std::nullopt;
}

} // namespace zrp
