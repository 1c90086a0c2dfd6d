/*
 * Derives the scan information window's list contents and enablings from the priority mode and the
 * image: the revert entries of a mode and the entry a stored code selects, what each mode enables,
 * scan time positions in tenths and the sorted rows of a group's channels.
 */
#include "core/features/scan_info.h"

#include "core/channels/channel_ops.h"
#include "core/image/radio_image.h"
#include "core/lang/captions_features.h"

#include <algorithm>
#include <cmath>

namespace zrp {

QList<int> RevertCodes(int mode) {
    switch (mode) {
    case PriorityNone:
        return {0, 1};
    case PrioritySelected:
        return {2, 3};
    default:
        return {0, 1, 2, 3};
    }
}

QStringList RevertEntries(int mode, int lang) {
    const QStringList all = ScanInfoText::RevertChannels.texts(lang);
    QStringList entries;
    for (const int code : RevertCodes(mode))
        entries << all[code];
    return entries;
}

int RevertEntryOfCode(int mode, int code) {
    const int lastCode = ScanInfoText::RevertChannels.size() - 1;
    if (code < 0 || code > lastCode) return -1;
    // In a two-entry mode the low bit picks the entry: code 0 or 2 gives 0, 1 or 3 gives 1. In the
    // four-entry mode the code is its own position.
    return RevertCodes(mode).size() == 2 ? (code & 1) : code;
}

ScanEnabling ScanEnablingOf(int mode) {
    return {mode == PriorityFixed || mode == PrioritySelected, mode == PriorityFixed};
}

bool PriorityChannelListEnabled(int mode, bool hasSelection) {
    return hasSelection && mode == PriorityFixed;
}

int ScanTimeEntryOfCode(int code) {
    return int(ScanTimeTexts().indexOf(QString::number(code / 10.0, 'f', 1)));
}

int ScanTimeCodeOfEntry(const QString& shownSeconds) {
    // Rounded, so "2.0" gives 20 even where the product is not exactly whole.
    return int(std::lround(shownSeconds.toDouble() * 10));
}

QList<int> PriorityChannelRows(const RadioImage& image, int group) {
    QList<int> rows;
    for (int p = 1; p <= image.channelCount(); ++p) {
        const int no = image.channel(p).ChannelNo;
        if (no >= 1 && GroupOfChannel(no) == group) rows << RowOfChannel(no);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace zrp
