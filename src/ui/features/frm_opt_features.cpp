/*
 * Builds the Function Setup window from one table of controls and ties each control to one option
 * field through controls_, which is keyed by OptFeatId. The constructor creates a list, check box
 * or text field for each table entry, as OptFeatControlOf decides, and puts it in the form of its
 * section. A user change opens a DocumentEdit, reads the control back through valueOf and stores
 * it with SaveOptFeat. showDocument and showRecord go the other way: each option's shown value
 * passes through display, and then the VOX and PTT ID enabling is made to match the record. The
 * PTT ID texts are stored only by commitText, when editing finishes or when the window closes.
 */
#include "ui/features/frm_opt_features.h"

#include "core/image/document.h"
#include "core/lang/captions_features.h"
#include "core/lang/captions_undo.h"
#include "ui/common/text_field.h"
#include "ui/features/editor_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {

using namespace FunctionSetupText;

// Indexes the five forms the constructor builds, so the order of the enumerators is the index into
// that array: Section::Call is 4, the last of forms[5].
enum class Section { General, PttId, Vox, Mode, Call };

// One row of the window: the option it edits, the object name its control gets, its caption and
// the form it goes into.
struct ControlEntry {
    OptFeatId id;
    const char* name;
    const Tr* caption; // nullptr: the fixed "PTT ID" label
    Section section;
    bool hidden = false; // kept and saved, never shown
};

// In the order the window lays them out.
const ControlEntry Controls[] = {
    {OptFeatId::TotTime, "ComboTotTime", &TotTime, Section::General},
    {OptFeatId::TotWarning, "ComboTotWarning", &TotWarning, Section::General},
    {OptFeatId::SquelchLevel, "ComboSquelchLevel", &SquelchLevel, Section::General},
    {OptFeatId::MicSensitivity, "ComboMicSensitivity", &MicSensitivity, Section::General, true},
    {OptFeatId::VoicePrompt, "ComboVoicePrompt", &VoicePrompt, Section::General},
    {OptFeatId::BatterySave, "CheckBatterySave", &BatterySave, Section::General},
    {OptFeatId::Beep, "CheckBeep", &Beep, Section::General},
    {OptFeatId::ScramblerActivation, "CheckScramblerActivation", &ScramblerActivation,
     Section::General, true},
    {OptFeatId::ScramblerBackup, "CheckScramblerBackup", &ScramblerBackup, Section::General, true},
    {OptFeatId::AlertLocked, "CheckAlertLocked", &AlertLocked, Section::General},
    {OptFeatId::FunctionLocked, "CheckFunctionLocked", &FunctionLocked, Section::General},
    {OptFeatId::ResetAllowed, "CheckResetAllowed", &ResetAllowed, Section::General},
    {OptFeatId::PttIdSignal, "ComboPttIdSignal", nullptr, Section::PttId},
    {OptFeatId::PttIdType, "ComboPttIdType", &PttIdType, Section::PttId},
    {OptFeatId::BotId, "TextBotId", &BeginOfTx, Section::PttId},
    {OptFeatId::EotId, "TextEotId", &EndOfTx, Section::PttId},
    {OptFeatId::VoxFunction, "CheckVoxFunction", &VoxFunction, Section::Vox},
    {OptFeatId::VoxLevel, "ComboVoxLevel", &VoxLevel, Section::Vox},
    {OptFeatId::VoxDelay, "ComboVoxDelay", &VoxDelay, Section::Vox},
    {OptFeatId::CancelOperation, "CheckCancelOperation", &CancelOperation, Section::Vox},
    {OptFeatId::VoxProceedTone, "CheckVoxProceedTone", &VoxProceedTone, Section::Vox},
    {OptFeatId::FrequencyShow, "CheckFrequencyShow", &FrequencyShow, Section::Mode},
    {OptFeatId::CloneMode, "CheckCloneMode", &CloneMode, Section::Mode},
    {OptFeatId::SquelchTailElim, "CheckSquelchTailElim", &SquelchTailElim, Section::Mode},
    {OptFeatId::Compander, "CheckCompander", &Compander, Section::Mode},
    {OptFeatId::BandExtension, "CheckBandExtension", &BandExtension, Section::Mode},
    {OptFeatId::CallResponse, "ComboCallResponse", &CallResponse, Section::Call},
};

// A PTT ID holds DTMF digits only: 0-9, *, # and A-D (a-d typed become upper
// case). Runs before the common text-field filter, which handles the rest.
class PttIdKeyFilter : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key. Key presses whose text is not exactly one character pass
    // through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() != 1) return false;
        const std::optional<QChar> passed = PttIdChar(typed[0]);
        // A character that PttIdChar refuses is swallowed and never reaches the field.
        if (!passed) return true;
        // An accepted character that needs no change goes on to the field unchanged.
        if (*passed == typed[0]) return false;
        // A character that PttIdChar maps to another one, such as a lowercase letter, is replaced:
        // the mapped character is inserted at the cursor and the typed key is consumed.
        static_cast<QLineEdit*>(watched)->insert(QString(*passed));
        return true;
    }
};

} // namespace

// All five forms are created first, so that each table entry can go to the form of its section.
// The General form goes straight into the window layout; the other four go into group boxes.
FrmOptFeatures::FrmOptFeatures(Document& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setWindowTitle(Caption(Title));
    QFormLayout* forms[5];
    for (QFormLayout*& form : forms) {
        form = new QFormLayout;
        form->setLabelAlignment(Qt::AlignRight |
                                Qt::AlignVCenter); // each label ends at its control
    }
    // The PTT ID group has a fixed caption and an object name. It gets its controls like the other
    // groups and is hidden once the loop has filled it.
    QGroupBox* pttGroup = new QGroupBox(QLatin1String(PttIdLabel), this);
    pttGroup->setObjectName(QStringLiteral("FramePttId"));
    pttGroup->setLayout(forms[int(Section::PttId)]);
    QGroupBox* voxGroup = new QGroupBox(Caption(VoxGroup), this);
    voxGroup->setLayout(forms[int(Section::Vox)]);
    QGroupBox* modeGroup = new QGroupBox(Caption(ModeGroup), this);
    modeGroup->setLayout(forms[int(Section::Mode)]);
    QGroupBox* callGroup = new QGroupBox(Caption(CallGroup), this);
    callGroup->setLayout(forms[int(Section::Call)]);

    for (const ControlEntry& entry : Controls) {
        const OptFeatId id = entry.id;
        // Only the PTT ID signal entry has a null caption, so it falls back to the fixed PTT ID
        // label.
        const QString caption = entry.caption ? Caption(*entry.caption) : QLatin1String(PttIdLabel);
        QFormLayout* form = forms[int(entry.section)];
        QWidget* control = nullptr;
        QLabel* label = nullptr;
        // The kind of control comes from OptFeatControlOf, not from the table, so the Combo, Check
        // or Text prefix of a table name does not decide it.
        switch (OptFeatControlOf(id)) {
        case OptFeatControl::List: {
            auto* list = new QComboBox(this);
            list->addItems(OptFeatEntries(id));
            MoveFocusOnEnter(list);
            // activated is emitted only for a choice the user makes, never for the setCurrentIndex
            // in display, so showing the record never stores anything. The edit lives until the
            // end of the lambda, so SaveOptFeat runs inside it. A PTT ID type choice also
            // re-enables the ID texts.
            connect(list, &QComboBox::activated, this, [this, id](int index) {
                const DocumentEdit edit = userEdit(id);
                SaveOptFeat(id);
                if (id == OptFeatId::PttIdType) ShowPttIdType(index);
            });
            control = list;
            label = new QLabel(caption, this);
            break;
        }
        case OptFeatControl::Box: {
            auto* check = new QCheckBox(caption, this);
            // clicked, unlike a state change, is not emitted by setCheckState in display, so only
            // a user click stores.
            connect(check, &QCheckBox::clicked, this, [this, check, id] {
                check->setTristate(false); // an undetermined code is replaced by the choice
                const DocumentEdit edit = userEdit(id);
                SaveOptFeat(id);
                // The four VOX controls follow the box at once, in the same edit as the store.
                if (id == OptFeatId::VoxFunction) EnableVOX(check->isChecked() ? 1 : 0);
            });
            control = check;
            break;
        }
        case OptFeatControl::Text: {
            auto* field = new QLineEdit(this);
            // The length limit is taken from the size of the BotId field and is applied to every
            // text control, the end-of-transmission one included.
            field->setMaxLength(int(decltype(OptFeaturesRecord::BotId)::size()));
            // The filter has the field as its parent, so it is deleted along with the field.
            field->installEventFilter(new PttIdKeyFilter(field));
            InstallTextFieldFilter(field);
            // editingFinished comes on Return or when the focus leaves. commitText then stores
            // only text the user has modified.
            connect(field, &QLineEdit::editingFinished, this, [this, id] { commitText(id); });
            control = field;
            label = new QLabel(caption, this);
            break;
        }
        }
        control->setObjectName(QLatin1String(entry.name));
        // A check box shows its caption itself, so it gets a row without a label.
        if (label)
            form->addRow(label, control);
        else
            form->addRow(control);
        // A hidden control and its label still belong to the form and to controls_, so display
        // fills them like the others.
        if (entry.hidden) {
            control->hide();
            if (label) label->hide();
        }
        // controls_ is the only way from an id to its widget. list, box and text cast what it
        // holds, so each id must be asked for with the kind of control OptFeatControlOf gives it.
        controls_.insert(id, control);
    }
    // The whole PTT ID section stays hidden even though its controls are built and showRecord
    // fills them.
    pttGroup->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(forms[int(Section::General)]);
    layout->addWidget(pttGroup);
    layout->addWidget(voxGroup);
    layout->addWidget(modeGroup);
    layout->addWidget(callGroup);
    layout->addLayout(CloseHelpRow(this, HelpContext));
    // Shows the record once now, and again each time the document reports a restored state. It
    // goes through showDocument so that StoreShownOptFeats runs first each time.
    showDocument();
    connect(&doc_, &Document::stateRestored, this, &FrmOptFeatures::showDocument);
}

// These three accessors give null for an id without a control. The static_cast is not checked, so
// the caller must use the accessor that matches the id's kind.
QComboBox* FrmOptFeatures::list(OptFeatId id) const {
    return static_cast<QComboBox*>(controls_.value(id));
}
QCheckBox* FrmOptFeatures::box(OptFeatId id) const {
    return static_cast<QCheckBox*>(controls_.value(id));
}
QLineEdit* FrmOptFeatures::text(OptFeatId id) const {
    return static_cast<QLineEdit*>(controls_.value(id));
}

void FrmOptFeatures::showDocument() {
    StoreShownOptFeats(doc_);
    showRecord();
}

void FrmOptFeatures::showRecord() {
    // An undone read may bring another band.
    box(OptFeatId::BandExtension)->setVisible(BandExtensionOffered(doc_));
    // Every option passes through display, hidden ones included, so their controls carry the
    // record's values.
    for (const OptFeatId id : OptFeatIds())
        display(id, ShownOptFeat(doc_, id));
    // The VOX field is passed unchanged. Only the value 1 enables the four VOX controls; 0 or any
    // other code disables them.
    EnableVOX(doc_.Image.OptFeatures.VoxFunction);
    // Takes the index that display has just set, not the record. A type code that has no entry
    // reaches PttIdTextsOf as -1.
    ShowPttIdType(list(OptFeatId::PttIdType)->currentIndex());
}

// For a list, an index of -1 leaves no entry selected. For a box, an index below 0 shows partly
// checked, 1 shows checked, and any other value shows unchecked; a code of 2, for example, shows
// unchecked.
void FrmOptFeatures::display(OptFeatId id, const OptFeatValue& value) {
    switch (OptFeatControlOf(id)) {
    case OptFeatControl::List:
        list(id)->setCurrentIndex(value.index);
        break;
    case OptFeatControl::Box:
        // setCheckState makes the box three-state for an undetermined code.
        box(id)->setTristate(value.index < 0);
        box(id)->setCheckState(value.index < 0    ? Qt::PartiallyChecked
                               : value.index == 1 ? Qt::Checked
                                                  : Qt::Unchecked);
        break;
    case OptFeatControl::Text:
        text(id)->setText(value.text);
        break;
    }
}

// Undoes what display does. A list gives its index and its entry text, and a box gives 1, 0 or -1
// for partly checked. A text field falls out of the switch to the last return, which gives -1 and
// only its text.
OptFeatValue FrmOptFeatures::valueOf(OptFeatId id) const {
    switch (OptFeatControlOf(id)) {
    case OptFeatControl::List:
        return {list(id)->currentIndex(), list(id)->currentText()};
    case OptFeatControl::Box:
        switch (box(id)->checkState()) {
        case Qt::Checked:
            return {1, {}};
        case Qt::Unchecked:
            return {0, {}};
        default:
            return {-1, {}};
        }
    case OptFeatControl::Text:
        break;
    }
    return {-1, text(id)->text()};
}

// The call is qualified with zrp:: because this member has the same name as the core function and
// hides it.
void FrmOptFeatures::SaveOptFeat(OptFeatId id) {
    zrp::SaveOptFeat(doc_, id, valueOf(id));
}

// Each option gets its own edit name from its numeric id; an id of 5 gives "function 5".
DocumentEdit FrmOptFeatures::userEdit(OptFeatId id) {
    return DocumentEdit(doc_, WindowEditName(Title), QStringLiteral("function %1").arg(int(id)));
}

// Looks the four controls up through controls_ without a cast, so it works whatever kind each one
// is. Only the enabled state changes.
void FrmOptFeatures::EnableVOX(int show) {
    for (const OptFeatId id : {OptFeatId::VoxLevel, OptFeatId::VoxDelay, OptFeatId::CancelOperation,
                               OptFeatId::VoxProceedTone})
        controls_.value(id)->setEnabled(show == 1);
}

// PttIdTextsOf decides for each type which of the two texts are used. A disabled text keeps its
// contents.
void FrmOptFeatures::ShowPttIdType(int type) {
    const PttIdTexts enabled = PttIdTextsOf(type);
    text(OptFeatId::BotId)->setEnabled(enabled.begin);
    text(OptFeatId::EotId)->setEnabled(enabled.end);
}

// isModified is set only by typing, not by setText in display, so a re-shown record is never
// written back. Clearing it after the store stops a later editingFinished or the close from
// storing the same text again.
void FrmOptFeatures::commitText(OptFeatId id) {
    if (!text(id)->isModified()) return;
    const DocumentEdit edit = userEdit(id);
    SaveOptFeat(id);
    text(id)->setModified(false);
}

void FrmOptFeatures::closeEvent(QCloseEvent* event) {
    // A PTT ID still being typed is kept, however the window is closed.
    commitText(OptFeatId::BotId);
    commitText(OptFeatId::EotId);
    // Both texts are committed before the base handler runs, so their stores land in the document
    // before the window goes.
    QWidget::closeEvent(event);
}

} // namespace zrp::ui
