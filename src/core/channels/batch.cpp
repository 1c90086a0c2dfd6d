/*
 * Keeps the batch item flags in "BatchFun.ini" and applies a batch edit to a channel range of a
 * Document. LoadBatchItemFlags and SaveBatchItemFlags move the flag bytes between the file and
 * BatchItemSettings, which writes the file back on every change. ApplyBatchEdit first turns the
 * window's texts into one Normalised set of numbers, then optionally deletes the channels outside
 * the range, then walks the channel numbers first..last. For each channel, d = no - first drives
 * every stepped frequency and tone. All changes happen under one DocumentEdit; priority channels
 * are rechecked and windows are told only at the end.
 */
#include "core/channels/batch.h"

#include "core/app/program_folder.h"
#include "core/app/settings.h"
#include "core/channels/channel_ops.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/lang/captions_undo.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace zrp {

namespace {

const QString BatchFunFile = QStringLiteral("BatchFun.ini");

} // namespace

BatchItemFlags BatchItemFlags::defaults() {
    // One byte per BatchItem in enum order, 1 for on and 0 for off.
    return {{1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0}};
}

BatchItemFlags LoadBatchItemFlags() {
    BatchItemFlags flags = BatchItemFlags::defaults();
    const QString path = writableFile(BatchFunFile);
    const FileRead file = readRegularFile(path, BatchItemCount);
    // A missing file is written with the defaults at once so that later runs find it; a failed
    // write is ignored and the defaults are still returned.
    if (file.outcome == FileRead::Missing) {
        SaveBatchItemFlags(flags);
        return flags;
    }
    warnIfRefused(path, file);
    // Only a successful read of exactly BatchItemCount bytes replaces the defaults; a shorter file
    // leaves every flag at its default rather than mixing file bytes with default bytes.
    if (file && file.bytes.size() == BatchItemCount)
        std::copy(file.bytes.begin(), file.bytes.end(), flags.bytes.begin());
    return flags;
}

bool SaveBatchItemFlags(const BatchItemFlags& flags) {
    return writeFileAtomically(
        writableFile(BatchFunFile),
        QByteArray(reinterpret_cast<const char*>(flags.bytes.data()), BatchItemCount));
}

void BatchItemSettings::InitBatchEdit() {
    flags_ = LoadBatchItemFlags();
}

void BatchItemSettings::SetBatchItem(BatchItem item, bool on) {
    // Works on a copy so that SetBatchItems stays the one place that stores and saves the set.
    BatchItemFlags flags = flags_;
    flags.setOn(item, on);
    SetBatchItems(flags);
}

void BatchItemSettings::SetBatchItems(const BatchItemFlags& flags) {
    flags_ = flags;
    // The save result is ignored: the flags in memory change even when the file could not be
    // written.
    SaveBatchItemFlags(flags);
}

BatchEdit InitialBatchEdit(const Document& doc, const BatchItemFlags& items) {
    BatchEdit edit;
    edit.items = items;
    edit.rxStart = FormatNumber(doc.BandLow, 1, 5);
    edit.txStart = edit.rxStart;
    return edit;
}

QString StepData(const QString& text) {
    // Any non-numeric text, the empty text included, becomes "0", so a blank step leaves every
    // channel on the start value.
    return IsNumeric(text) ? PlainNumber(NumericValue(text)) : QStringLiteral("0");
}

QString DefaultData(const QString& text, const QString& defaultText) {
    return IsNumeric(text) ? text : defaultText;
}

QString TypedStepText(const QString& text) {
    constexpr double MaxStepKHz = 1000;
    // Only values above the limit are clamped; negative or non-numeric text passes through
    // unchanged and is normalised later by StepData.
    return IsNumeric(text) && NumericValue(text) > MaxStepKHz ? PlainNumber(MaxStepKHz) : text;
}

QString TypedChannelText(const QString& text) {
    if (!IsNumeric(text)) return QStringLiteral("1");
    const double value = NumericValue(text);
    // Clamps to 1..MaxChannels and truncates: "12.7" gives "12", "500" gives the MaxChannels text,
    // "-3" and "abc" give "1".
    return QString::number(value > MaxChannels ? MaxChannels : value < 1 ? 1 : int(value));
}

namespace {

// The values of the window after the normalisation the apply starts with.
struct Normalised {
    int first = 1;
    int last = MaxChannels;
    double rxStart = 0, rxStep = 0, txOffset = 0, txStart = 0, txStep = 0;
    int decodeInterval = 0, encodeInterval = 0;
    int16_t customCtcss = CustomCtcssDefault;
};

int ChannelBox(const QString& text) {
    return TypedChannelText(text).toInt();
}

// The range boxes are read only when allChannels is off; a reversed range such as 40..10 is
// swapped to 10..40 instead of being refused.
Normalised Normalise(const Document& doc, const BatchEdit& edit) {
    Normalised n;
    if (!edit.allChannels) {
        n.first = ChannelBox(edit.firstChannel);
        n.last = ChannelBox(edit.lastChannel);
        if (n.last < n.first) std::swap(n.first, n.last);
    }
    // The start frequencies are checked against the band for their kind before any stepping.
    n.rxStart = NumericValue(CheckFreq(doc, edit.rxStart, FreqKind::Rx, false));
    n.txStart = NumericValue(CheckFreq(doc, edit.txStart, FreqKind::Tx, false));
    n.rxStep = NumericValue(StepData(edit.rxStep));
    n.txStep = NumericValue(StepData(edit.txStep));
    n.txOffset = NumericValue(StepData(edit.txOffset));
    const auto interval = [](const QString& text) {
        // Intervals are rounded to the nearest integer, so "2.6" gives 3; non-numeric text gives
        // 0.
        return int(std::lround(NumericValue(DefaultData(text, QStringLiteral("0")))));
    };
    n.decodeInterval = interval(edit.decode.interval);
    n.encodeInterval = interval(edit.encode.interval);
    n.customCtcss = int16_t(CtcssTenths(edit.customCtcss, CustomCtcssDefault));
    return n;
}

// The start value moved by d steps of `stepKHz` in the chosen direction, in MHz.
double Stepped(double startMHz, int d, double stepKHz, StepDirection direction) {
    // Steps are in kHz and starts in MHz, hence the factor 0.001: with d = 3, a 12.5 kHz step and
    // an increasing start of 145.000, the result is 145.0375.
    const double offset = d * stepKHz * 0.001;
    return direction == StepDirection::Increase ? startMHz + offset : startMHz - offset;
}

QString LimitedFreqCode(const Document& doc, double mhz, FreqKind kind) {
    return FreqToCode(doc, CheckFreq(doc, FormatFreq(mhz), kind, false));
}

QString ToneCode(const BatchToneValues& tone, int interval, int d, const RandomIndex& random) {
    int index = 0;
    if (tone.random) {
        // Each channel draws its own tone, independently of d and the interval.
        index = random(ToneCount);
    } else {
        const int moved = d * interval;
        index = tone.startIndex + (tone.direction == StepDirection::Increase ? moved : -moved);
    }
    // The double modulo also wraps negative indices: with startIndex 2, interval 1, decreasing and
    // d = 5, index is -3, which becomes ToneCount - 3.
    return ToneCodeOfIndex((index % ToneCount + ToneCount) % ToneCount);
}

void DeleteOutside(Document& doc, int first, int last) {
    int p = 1;
    // channelCount is read again on each pass because DeleteChannel shrinks it; p advances only
    // past a record that is kept.
    while (p <= doc.Image.channelCount()) {
        const int no = doc.Image.channel(p).ChannelNo;
        if (no < first || no > last)
            DeleteChannel(doc, p); // the next record moved into position p
        else
            ++p;
    }
}

void SetTxFreq(Document& doc, ChannelRecord& r, const BatchEdit& edit, const Normalised& n, int d) {
    switch (edit.txMode) {
    case TxFreqMode::SameAsRx:
        // The RX range may reach beyond what the channel may transmit on.
        if (const auto rx = FreqCodeValue(r.RxFreq.text()))
            r.TxFreq.setPadded(LimitedFreqCode(doc, *rx, FreqKind::Tx));
        else
            r.TxFreq = r.RxFreq;
        break;
    case TxFreqMode::Offset: {
        // An RX field without a frequency value falls back to the band's lower limit before the
        // offset is applied.
        const double rx = FreqCodeValue(r.RxFreq.text()).value_or(doc.BandLow);
        const double tx = edit.offsetPlus ? rx + n.txOffset : rx - n.txOffset;
        r.TxFreq.setPadded(LimitedFreqCode(doc, tx, FreqKind::Tx));
        break;
    }
    case TxFreqMode::StartFrequency:
        // Stepped by d from its own start and step, independently of the RX settings.
        r.TxFreq.setPadded(
            LimitedFreqCode(doc, Stepped(n.txStart, d, n.txStep, edit.txDirection), FreqKind::Tx));
        break;
    }
}

} // namespace

void ApplyBatchEdit(Document& doc, const BatchEdit& edit, const RandomIndex& random) {
    // An empty RandomIndex falls back to a bounded draw from the global generator.
    const RandomIndex draw =
        random ? random : [](int bound) { return QRandomGenerator::global()->bounded(bound); };
    const Normalised n = Normalise(doc, edit);
    // The caption counts the whole range, so 10..40 gives 31 even when some of those channels are
    // left untouched.
    const DocumentEdit step(doc, Caption(UndoText::BatchEdit).arg(n.last - n.first + 1));
    const auto on = [&edit](BatchItem item) { return edit.items.isOn(item); };

    // Deleting before the loop lets FindChannel below see the positions after compaction.
    if (!edit.allChannels && edit.clearOutside) DeleteOutside(doc, n.first, n.last);

    for (int no = n.first; no <= n.last; ++no) {
        const int d = no - n.first;
        // p is 0 while the channel number has no record.
        int p = doc.FindChannel(no);
        if (on(BatchItem::RxFreq)) {
            const QString rx =
                CheckFreq(doc, FormatFreq(Stepped(n.rxStart, d, n.rxStep, edit.rxDirection)),
                          FreqKind::Rx, false);
            if (p == 0)
                p = CreateChannel(doc, GroupOfChannel(no), RowOfChannel(no), rx);
            else
                doc.Image.channel(p).RxFreq.setPadded(FreqToCode(doc, rx));
        }
        if (p == 0) continue; // only the RX item creates channels
        ChannelRecord& r = doc.Image.channel(p);
        // Later items read fields set by earlier ones: SetTxFreq uses the RX just written, and
        // encodeSameAsDecode copies the decode tone of this pass or the existing one.
        if (on(BatchItem::TxFreq)) SetTxFreq(doc, r, edit, n, d);
        if (on(BatchItem::DecodeTone))
            r.RxTone.setPadded(ToneCode(edit.decode, n.decodeInterval, d, draw));
        if (on(BatchItem::EncodeTone)) {
            if (edit.encodeSameAsDecode)
                r.TxTone = r.RxTone;
            else
                r.TxTone.setPadded(ToneCode(edit.encode, n.encodeInterval, d, draw));
        }
        if (on(BatchItem::TxPower)) r.TxPower = int16_t(edit.txPower);
        if (on(BatchItem::Spacing)) r.Spacing = int16_t(edit.spacing);
        if (on(BatchItem::ScanAdd)) r.ScanAdd = edit.scanAdd ? 1 : 0;
        if (on(BatchItem::TalkAround)) r.TalkAround = edit.talkAround ? 1 : 0;
        if (on(BatchItem::Reverse)) r.Reverse = edit.reverse ? 1 : 0;
        if (on(BatchItem::BusyLockout)) {
            r.BusyLockout = int16_t(edit.busyLockout);
            // Gets TxTone when Reverse is set and RxTone otherwise; Reverse may have been changed
            // a line above, so this step must stay after it.
            ClearRepeaterLockoutWithoutTone(r, r.Reverse ? r.TxTone : r.RxTone);
        }
        if (on(BatchItem::CustomCtcss)) r.CustomCtcss = n.customCtcss;
    }
    // Rechecked once after the loop rather than per channel.
    doc.RecheckPriorityChannels();
    doc.notifyChannelsChanged();
}

} // namespace zrp
