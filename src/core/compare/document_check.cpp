/*
 * Runs every consistency check over a document and collects the findings in document order:
 * counts, channels, function setup, keys, scan, texts, then test data. A private Checker holds
 * references to the document and its image and appends each finding to one list; the section
 * methods only read the document. Errors mark bytes that no field can mean, and warnings mark
 * codes outside what the editors offer. The free functions then format findings as lines and
 * escape stored texts for display.
 */
#include "core/compare/document_check.h"

#include "core/compare/channel_fields.h"
#include "core/features/function_setup.h"
#include "core/features/key_setting.h"
#include "core/features/scan_info.h"
#include "core/features/test_data_fields.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/lang/captions_compare.h"
#include "core/lang/captions_features.h"
#include "core/lang/captions_main.h"
#include "core/lang/captions_service.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace zrp {

namespace {

using Severity = Finding::Severity;

// Builds a place from its parts, e.g. "Channel 12" and "RxTone" give "Channel 12, RxTone".
QString joined(const QString& place, const QString& part) {
    return place + QStringLiteral(", ") + part;
}

// The values each function setup control offers; the lists' own rules say
// which entry shows a code, these say which codes an entry stores.
struct OfferedRange {
    OptFeatId id;
    int low, high;
};
// Ids missing from this table are treated by functionSetup as check boxes offering 0..1.
constexpr OfferedRange OptFeatRanges[] = {
    {OptFeatId::TotTime, 0, 40},     {OptFeatId::TotWarning, 5, 10},
    {OptFeatId::SquelchLevel, 0, 9}, {OptFeatId::MicSensitivity, 0, 1},
    {OptFeatId::VoicePrompt, 0, 2},  {OptFeatId::PttIdSignal, 0, 1},
    {OptFeatId::PttIdType, 0, 2},    {OptFeatId::VoxLevel, 1, 9},
    {OptFeatId::VoxDelay, 0, 27},    {OptFeatId::CallResponse, 0, 5},
};

// Used once per check: run() returns findings_ as it stands, so a second run() on the same object
// would repeat every finding.
class Checker {
public:
    explicit Checker(const Document& doc) : doc_(doc), image_(doc.Image) {}

    // The order of these calls is the order of the findings that CheckDocument promises.
    QList<Finding> run() {
        counts();
        channels();
        functionSetup();
        keys();
        scan();
        texts();
        testData();
        return findings_;
    }

private:
    void add(Severity severity, const QString& place, const QString& reason) {
        findings_.append({severity, place, reason});
    }
    void error(const QString& place, const QString& reason) { add(Severity::Error, place, reason); }
    void warning(const QString& place, const QString& reason) {
        add(Severity::Warning, place, reason);
    }
    void notOffered(const QString& place, int code) {
        warning(place, Caption(CheckText::NotOffered).arg(code));
    }

    // Both ends are allowed: 0 and exactly `limit` pass, and -1 or limit+1 is an error.
    void count(const Tr& place, int value, int limit) {
        if (value < 0 || value > limit)
            error(Caption(place), Caption(CheckText::CountOutside).arg(value).arg(limit));
    }

    void counts() {
        count(CheckText::ChannelList, image_.ChannelCount, MaxChannels);
        count(CheckText::DtmfMemories, image_.DtmfMemCount, MaxDtmfMem);
        count(CheckText::SpareList, image_.SpareCount, MaxSpare);
        count(CheckText::FleetList, image_.FleetListCount, MaxFleet);
    }

    void channels() {
        std::map<int, int> uses; // channel number -> records, in number order
        // A number outside 1..MaxChannels is reported and its fields are skipped, since the number
        // names no channel to check them under.
        for (int p = 1; p <= image_.channelCount(); ++p) {
            const ChannelRecord& r = image_.channel(p);
            const int no = r.ChannelNo;
            if (no < 1 || no > MaxChannels) {
                error(ChannelPlace(no), Caption(CheckText::ChannelNumberOutside).arg(no));
                continue;
            }
            // Only the first record of a number has its fields checked; later ones are just
            // counted. Three records of number 5 give one "twice" error carrying 3, reported after
            // the loop in number order.
            if (++uses[no] == 1) channel(r);
        }
        for (const auto& [no, records] : uses)
            if (records > 1)
                error(ChannelPlace(no), Caption(CheckText::ChannelNumberTwice).arg(records));
    }

    void channel(const ChannelRecord& r) {
        const QString place = ChannelPlace(r.ChannelNo);
        for (const ShownChannelField& field : ShownChannelFields()) {
            const QString at = joined(place, Caption(*field.caption));
            switch (field.code) {
            case ChannelField::RxFreq:
                frequency(at, r.RxFreq, FreqKind::Rx);
                break;
            case ChannelField::TxFreq:
                frequency(at, r.TxFreq, FreqKind::Tx);
                break;
            case ChannelField::RxTone:
                tone(at, r.RxTone);
                break;
            case ChannelField::TxTone:
                tone(at, r.TxTone);
                break;
            default:
                // Every field past the frequencies and tones has a member pointer. A value outside
                // low..high is a warning, e.g. OptSignal 3 against 0..2.
                if (const int value = r.*field.number; value < field.low || value > field.high)
                    notOffered(at, value);
            }
        }
    }

    void frequency(const QString& place, const FixedText<8>& code, FreqKind kind) {
        const QString text = code.text();
        // A TX frequency is optional: the no-TX code or a field that shows as empty means there is
        // none, so nothing is checked.
        if (kind == FreqKind::Tx && (text == NoTxFreqCode || code.shown().isEmpty())) return;
        const bool digits =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits) {
            error(place, Caption(kind == FreqKind::Rx ? CheckText::NotFrequencyCode
                                                      : CheckText::NotTxFrequencyCode)
                             .arg(EscapedText(text)));
            return;
        }
        // Dereferenced without a test, which relies on the digits-only check above.
        const double mhz = *FreqCodeValue(text);
        const double high = UpperFreqLimit(doc_, kind);
        // The lower limit is the band's low for both kinds; only the upper limit depends on RX or
        // TX.
        if (mhz < doc_.BandLow || mhz > high)
            warning(place, Caption(CheckText::FrequencyOutsideBand)
                               .arg(FormatFreq(mhz), PlainNumber(doc_.BandLow), PlainNumber(high)));
    }

    void tone(const QString& place, const FixedText<4>& code) {
        const int index = ToneIndexOfCode(code.text());
        // Round trip: the code must map to an index and that index must give back exactly the same
        // code, so a spelling that merely resolves to a tone is still an error.
        if (index < 0 || ToneCodeOfIndex(index) != code.text())
            error(place, Caption(CheckText::NotToneCode).arg(EscapedText(code.text())));
    }

    void functionSetup() {
        const QString title = Caption(FunctionSetupText::Title);
        for (const OptFeatId id : OptFeatIds()) {
            // A text control with no range of its own is checked by texts() for control characters
            // instead.
            if (OptFeatControlOf(id) == OptFeatControl::Text) continue; // texts() checks them
            const Tr* caption = OptFeatCaption(id);
            const QString place = joined(
                title, caption ? Caption(*caption) : QLatin1String(FunctionSetupText::PttIdLabel));
            const int code = OptFeatCode(doc_, id);
            const auto range = std::find_if(std::begin(OptFeatRanges), std::end(OptFeatRanges),
                                            [id](const OfferedRange& r) { return r.id == id; });
            const int low = range == std::end(OptFeatRanges) ? 0 : range->low;
            // Not in OptFeatRanges means a check box, so only 0 and 1 are offered.
            const int high = range == std::end(OptFeatRanges) ? 1 : range->high; // a box
            if (code < low || code > high) notOffered(place, code);
        }
    }

    void keys() {
        const QString title = Caption(KeySettingText::Title);
        for (int key = 0; key < KeyCount; ++key) {
            const int code = KeyCode(image_.KeyAssign, key);
            // A code is offered when it maps to an entry of the key function list; -1 means it
            // maps to none.
            if (KeyEntryOfCode(code) < 0)
                notOffered(
                    joined(title, QLatin1String(KeySettingText::KeyLabels[std::size_t(key)])),
                    code);
        }
    }

    void scan() {
        const QString title = Caption(ScanInfoText::Title);
        const ScanInfoRecord& s = image_.ScanInfo;
        if (s.PriorityMode < PriorityNone || s.PriorityMode > PrioritySelected)
            notOffered(joined(title, Caption(ScanInfoText::Priority)), s.PriorityMode);
        const std::pair<const Tr*, int16_t> times[] = {
            {&ScanInfoText::LookBackA, s.LookBackA},
            {&ScanInfoText::LookBackB, s.LookBackB},
            {&ScanInfoText::DropoutDelay, s.DropoutDelay},
            {&ScanInfoText::TxDwell, s.TxDwell}};
        for (const auto& [caption, code] : times)
            if (ScanTimeEntryOfCode(code) < 0) notOffered(joined(title, Caption(*caption)), code);
        // The revert codes checked are those offered under fixed priority.
        if (!RevertCodes(PriorityFixed).contains(s.RevertChannel))
            notOffered(joined(title, Caption(ScanInfoText::RevertChannel)), s.RevertChannel);
        for (int g = 1; g <= GroupCount; ++g) {
            const int row = s.PriorityChannel[std::size_t(g - 1)];
            // A group's priority row is fine when it is "none" or a row that PriorityChannelRows
            // lists for that group; otherwise a warning carries the row and the group.
            if (row == NoPriorityChannel || PriorityChannelRows(image_, g).contains(row)) continue;
            warning(joined(title, PriorityChannelLabel(g)),
                    Caption(CheckText::PriorityChannelMissing).arg(row).arg(g));
        }
    }

    // Control characters in a stored text; the NUL that ends a short text and
    // whatever pads the field after it are its normal form.
    template <std::size_t N> void text(const QString& place, const FixedText<N>& field) {
        const QByteArray bytes = field.raw();
        const qsizetype end = bytes.indexOf('\0');
        // Only bytes before the first NUL are checked, or the whole field when there is none.
        for (qsizetype i = 0; i < (end < 0 ? bytes.size() : end); ++i) {
            const auto c = uint8_t(bytes[i]);
            if (c < 0x20 || c == 0x7F) {
                // Reports the first control character only, as two upper-case hex digits and a
                // 1-based position; a tab as the third byte gives "09" and 3.
                error(place, Caption(CheckText::ControlCharacter)
                                 .arg(QString::number(c, 16).rightJustified(2, u'0').toUpper())
                                 .arg(i + 1));
                return;
            }
        }
    }

    void texts() {
        text(joined(Caption(ModelDialogText::Title), Caption(ModelDialogText::Model)),
             image_.ModelTag);
        const QString setup = Caption(FunctionSetupText::Title);
        text(joined(setup, Caption(FunctionSetupText::BeginOfTx)), image_.OptFeatures.BotId);
        text(joined(setup, Caption(FunctionSetupText::EndOfTx)), image_.OptFeatures.EotId);
        const QString dtmf = Caption(CheckText::DtmfSetup);
        text(joined(dtmf, QStringLiteral("IdCode")), image_.DtmfSetup.IdCode);
        text(joined(dtmf, QStringLiteral("StunCode")), image_.DtmfSetup.StunCode);
        // Memories and spare entries are numbered from 1 in the place, while the arrays are
        // indexed from 0.
        for (int p = 1; p <= image_.dtmfMemCount(); ++p)
            text(Caption(CheckText::DtmfMemory).arg(p), image_.DtmfMem[std::size_t(p - 1)].Digits);
        for (int p = 1; p <= image_.spareCount(); ++p) {
            const QString place = Caption(CheckText::SpareEntry).arg(p);
            text(joined(place, QStringLiteral("Text1")),
                 image_.SpareList[std::size_t(p - 1)].Text1);
            text(joined(place, QStringLiteral("Text2")),
                 image_.SpareList[std::size_t(p - 1)].Text2);
        }
        const QString message = Caption(EmbMessageText::Title);
        text(joined(message, Caption(CheckText::MessageLine).arg(1)),
             image_.EmbMessage.EmbMsgLine1);
        text(joined(message, Caption(CheckText::MessageLine).arg(2)),
             image_.EmbMessage.EmbMsgLine2);
    }

    void testData() {
        // Test data is checked only when the document has it enabled.
        if (!doc_.TestDataEnabled) return;
        const QString title = Caption(TestDataText::Title);
        for (int i = 0; i < TestDataFieldCount; ++i) {
            const int value = doc_.TestData[std::size_t(i)];
            // Each field has its own upper bound from TestDataFieldMax; the lower bound is always
            // 0.
            if (value < 0 || value > TestDataFieldMax(i))
                notOffered(joined(title, QLatin1String(TestDataText::FieldLabels[std::size_t(i)])),
                           value);
        }
    }

    const Document& doc_;
    const RadioImage& image_;
    QList<Finding> findings_;
};

} // namespace

QList<Finding> CheckDocument(const Document& doc) {
    // A fresh Checker per call, so findings never carry over between documents.
    return Checker(doc).run();
}

bool HasErrors(const QList<Finding>& findings) {
    // Warnings alone, or an empty list, give false.
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Error; });
}

QString SeverityWord(Finding::Severity severity) {
    // These two English words do not go through Caption, so they stay the same whatever the
    // language.
    return severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString SeverityCaption(Finding::Severity severity) {
    return Caption(severity == Severity::Error ? CheckText::Error : CheckText::Warning);
}

QString FindingLine(const Finding& finding) {
    return SeverityWord(finding.severity) + QStringLiteral(": ") + finding.place +
           QStringLiteral(": ") + finding.reason;
}

QString EscapedText(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        // Non-ASCII characters pass unchanged; only C0 controls and DEL become \xNN, e.g. a tab
        // becomes \x09, and a quote becomes \".
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            escaped += QStringLiteral("\\x") +
                       QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        else if (c == u'"' || c == u'\\')
            escaped += QLatin1Char('\\') + c;
        else
            escaped += c;
    }
    return escaped;
}

QString QuotedText(const QString& text) {
    return QLatin1Char('"') + EscapedText(text) + QLatin1Char('"');
}

} // namespace zrp
