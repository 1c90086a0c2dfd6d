/*
 * Builds the Scan Information window: a priority mode list, a revert list, four scan time lists
 * driven by a table of member pointers, and one priority-channel list per group. Each list writes
 * straight into doc_.Image.ScanInfo inside a DocumentEdit named after the list. showRecord copies
 * the record back into the lists when the window opens and after each restored state. The mode
 * drives the rest: modeChanged refills the revert list and enables the look-back and channel lists
 * for that mode. While the window is open, the document's reshowPriorityChannels hook calls
 * ReshowByCh; the hook is cleared on close and on destruction.
 */
#include "ui/features/frm_scan_info.h"

#include "core/features/scan_info.h"
#include "core/image/document.h"
#include "core/lang/captions_features.h"
#include "core/lang/captions_undo.h"
#include "ui/common/text_field.h"
#include "ui/features/editor_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {

using namespace ScanInfoText;

constexpr int ModeHelpContext = 3501;
// The list of group g gets FirstGroupHelpContext + g - 1, so group 3 gets 3509.
constexpr int FirstGroupHelpContext = 3507;

// field points to the int16_t member of ScanInfoRecord that the list edits, so one lambda can
// serve all four time lists.
struct TimeListEntry {
    const char* name;
    const Tr& label;
    int16_t ScanInfoRecord::*field;
    int helpContext;
};
// Row order matters. The constructor puts the revert list before row 2, and modeChanged takes rows
// 0 and 1 as the look-back lists.
const TimeListEntry TimeLists[] = {
    {"ComboLookBackA", LookBackA, &ScanInfoRecord::LookBackA, 3502},
    {"ComboLookBackB", LookBackB, &ScanInfoRecord::LookBackB, 3503},
    {"ComboDropoutDelay", DropoutDelay, &ScanInfoRecord::DropoutDelay, 3505},
    {"ComboTxDwell", TxDwell, &ScanInfoRecord::TxDwell, 3506},
};
// Its number, 3504, falls between the look-back and dropout contexts, which matches where the
// revert list sits.
constexpr int RevertHelpContext = 3504;

QComboBox* newList(QWidget* parent, const QString& name, int helpContext) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    MoveFocusOnEnter(list);
    HelpOnF1(list, helpContext);
    return list;
}

} // namespace

FrmScanInfo::FrmScanInfo(Document& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setWindowTitle(Caption(Title));
    auto* settings = new QFormLayout;
    mode_ = newList(this, QStringLiteral("ComboPriority"), ModeHelpContext);
    mode_->addItems(Captions(PriorityModes));
    // modeChanged stores the mode and then rebuilds and stores the revert choice, all within this
    // one edit.
    connect(mode_, &QComboBox::activated, this, [this](int index) {
        const DocumentEdit edit = userEdit(mode_);
        modeChanged(index);
    });
    settings->addRow(new QLabel(Caption(Priority), this), mode_);

    // The loop is bounded by times_.size(), which is four; TimeLists must have at least that many
    // rows.
    for (std::size_t i = 0; i < times_.size(); ++i) {
        const TimeListEntry& entry = TimeLists[i];
        QComboBox* list = newList(this, QLatin1String(entry.name), entry.helpContext);
        list->addItems(ScanTimeTexts());
        times_[i] = {list, entry.field};
        connect(list, &QComboBox::activated, this, [this, list, field = entry.field] {
            const DocumentEdit edit = userEdit(list);
            // The stored code is looked up from the entry's text, not from its index.
            doc_.Image.ScanInfo.*field = int16_t(ScanTimeCodeOfEntry(list->currentText()));
        });
        if (i == 2) { // the revert list sits between the look-back and delay times
            revert_ = newList(this, QStringLiteral("ComboRevert"), RevertHelpContext);
            connect(revert_, &QComboBox::activated, this, [this] {
                const DocumentEdit edit = userEdit(revert_);
                revertChosen();
            });
            // The revert row is added before the dropout delay row, so it shows between that row
            // and the look-back rows.
            settings->addRow(new QLabel(Caption(RevertChannel), this), revert_);
        }
        settings->addRow(new QLabel(Caption(entry.label), this), list);
    }

    auto* groups = new QFormLayout;
    for (QFormLayout* form : {settings, groups})
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter); // each label ends at its list
    // channels_ holds eight lists indexed by g - 1, so GroupCount must not be more than eight.
    for (int g = 1; g <= GroupCount; ++g) {
        QComboBox* list = newList(this, QStringLiteral("ComboPriorityChannel%1").arg(g),
                                  FirstGroupHelpContext + g - 1);
        connect(list, &QComboBox::activated, this, [this, list, g] {
            const DocumentEdit edit = userEdit(list);
            const int index = list->currentIndex();
            // With no selection the group gets NoPriorityChannel. Otherwise it gets the row number
            // shown in the entry, so choosing 12 stores 12.
            doc_.Image.ScanInfo.PriorityChannel[std::size_t(g - 1)] =
                index < 0 ? NoPriorityChannel : int16_t(list->currentText().toInt());
        });
        groups->addRow(new QLabel(PriorityChannelLabel(g), this), list);
        channels_[std::size_t(g - 1)] = list;
    }

    auto* columns = new QHBoxLayout;
    columns->addLayout(settings);
    columns->addSpacing(24);
    columns->addLayout(groups);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(CloseHelpRow(this, HelpContext));

    showRecord();
    connect(&doc_, &Document::stateRestored, this, &FrmScanInfo::showRecord);
    // The document calls back into this window through the hook until releaseChannelHook clears
    // it.
    doc_.reshowPriorityChannels = [this] { ReshowByCh(); };
}

// Clearing the hook here too means a window that is deleted without being closed leaves no hook
// pointing at freed memory.
FrmScanInfo::~FrmScanInfo() {
    releaseChannelHook();
}

// Closing a widget does not have to delete it, so the hook is cleared here as well as in the
// destructor.
void FrmScanInfo::closeEvent(QCloseEvent* event) {
    // From now on the channel operations re-validate the priority channels themselves.
    releaseChannelHook();
    QWidget::closeEvent(event);
}

void FrmScanInfo::releaseChannelHook() {
    doc_.reshowPriorityChannels = nullptr;
}

// The channel lists are filled before modeChanged runs, so its enabling applies to lists that are
// already filled.
void FrmScanInfo::showRecord() {
    ScanInfoRecord& scan = doc_.Image.ScanInfo;
    for (int g = 1; g <= GroupCount; ++g)
        fillPriorityChannels(g);
    const int mode = scan.PriorityMode;
    // A mode outside the list's range shows no selection. modeChanged(-1) then keeps the stored
    // mode and builds the revert list from it.
    mode_->setCurrentIndex(mode >= 0 && mode < mode_->count() ? mode : -1);
    modeChanged(mode_->currentIndex());
    // A code without an entry shows no selection and stays.
    for (const TimeList& time : times_)
        time.list->setCurrentIndex(ScanTimeEntryOfCode(scan.*time.field));
}

DocumentEdit FrmScanInfo::userEdit(const QComboBox* list) {
    return DocumentEdit(doc_, WindowEditName(Title), list->objectName());
}

// An index of -1 leaves PriorityMode unchanged. The revert list is always rebuilt from the mode
// now stored.
void FrmScanInfo::modeChanged(int index) {
    ScanInfoRecord& scan = doc_.Image.ScanInfo;
    if (index >= 0) scan.PriorityMode = int16_t(index);
    const int mode = scan.PriorityMode;
    revert_->clear();
    revert_->addItems(RevertEntries(mode));
    revert_->setCurrentIndex(RevertEntryOfCode(mode, scan.RevertChannel));
    // Writes back the code of the revert entry now selected. When no entry matched, RevertChannel
    // stays as it was.
    revertChosen();

    // The dropout delay and transmit dwell lists do not depend on the mode; only the two look-back
    // lists and the channel lists are switched.
    const ScanEnabling enabling = ScanEnablingOf(mode);
    times_[0].list->setEnabled(enabling.lookBack); // look-back A and B
    times_[1].list->setEnabled(enabling.lookBack);
    for (QComboBox* list : channels_)
        list->setEnabled(enabling.priorityChannels);
}

// RevertCodes is indexed by the list's own index, so the list must have been filled from
// RevertEntries of the same mode, as modeChanged does.
void FrmScanInfo::revertChosen() {
    ScanInfoRecord& scan = doc_.Image.ScanInfo;
    if (const int index = revert_->currentIndex(); index >= 0)
        scan.RevertChannel = int16_t(RevertCodes(scan.PriorityMode)[index]);
}

void FrmScanInfo::fillPriorityChannels(int group) {
    QComboBox* list = channels_[std::size_t(group - 1)];
    list->clear();
    // Each entry is a channel row number as text, and that text is what the group's lambda stores.
    for (const int row : PriorityChannelRows(doc_.Image, group))
        list->addItem(QString::number(row));
    // A found position is its own code; none found leaves the code as it is.
    list->setCurrentIndex(list->findText(
        QString::number(doc_.Image.ScanInfo.PriorityChannel[std::size_t(group - 1)])));
}

// Each group's list is refilled, and its enabling also depends on whether the stored position was
// found.
void FrmScanInfo::ReshowByCh() {
    for (int g = 1; g <= GroupCount; ++g) {
        fillPriorityChannels(g);
        QComboBox* list = channels_[std::size_t(g - 1)];
        // Unlike modeChanged, a list whose stored channel is gone can get a different enabled
        // state through PriorityChannelListEnabled.
        list->setEnabled(PriorityChannelListEnabled(doc_.Image.ScanInfo.PriorityMode,
                                                    list->currentIndex() >= 0));
    }
}

} // namespace zrp::ui
