#pragma once

#include "core/lang/lang.h"

#include <QList>
#include <QString>
#include <QStringList>

// The scan information window (FrmScanInfo): the revert list of each priority
// mode, which lists each mode enables, the scan time lists and the
// priority-channel lists built from the existing channels.
namespace zrp {

struct RadioImage;

enum PriorityModeCode { PriorityNone = 0, PriorityFixed = 1, PrioritySelected = 2 };

// The revert codes the revert list offers in a mode, in list order: "None"
// offers 0, 1; "Fixd" 0..3; "Selected" 2, 3. A mode without an entry offers
// all four, so the stored revert code stays visible.
QList<int> RevertCodes(int mode);
QStringList RevertEntries(int mode, int lang = LangIndex());
// The position the stored revert code selects after a change to `mode`: the
// talk-back choice survives while the selected/priority part follows the mode.
// -1 when the code has no entry.
int RevertEntryOfCode(int mode, int code);

// What a mode enables; a mode without an entry enables what "None" does.
struct ScanEnabling {
    bool lookBack = false;
    bool priorityChannels = false;
};
ScanEnabling ScanEnablingOf(int mode);

// After the lists were rebuilt from the channels, a priority-channel list is
// usable only with a selection and the mode "Fixd".
bool PriorityChannelListEnabled(int mode, bool hasSelection);

// The four time lists: the position of a code in tenths of a second (20 is
// "2.0"), -1 when it has none; and the code of a shown time.
int ScanTimeEntryOfCode(int code);
int ScanTimeCodeOfEntry(const QString& shownSeconds);

// The rows 1..16 of the channels that exist in group 1..8, ascending.
QList<int> PriorityChannelRows(const RadioImage& image, int group);

} // namespace zrp
