/*
 * Converts between the forms the image stores and the texts shown and typed: 8-digit frequency
 * codes and "000.00000" texts, 4-digit hex tone codes and the 284-entry tone list, and
 * user-defined CTCSS tones in 0.1 Hz. Typed numbers pass IsNumeric and NumericValue. Frequencies
 * are then limited to the band held by the Document, whose prompter shows a message only when a
 * caller asks to warn.
 */
#include "core/image/codecs.h"

#include "core/app/prompter.h"
#include "core/image/bands.h"
#include "core/image/document.h"
#include "core/lang/messages.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zrp {

// ---- numbers ----

bool IsNumeric(const QString& text) {
    // Accepts "12", "+12.", ".5" and " -3.25 "; rejects ".", "1e3" and "1,5".
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    return number.match(text).hasMatch();
}

double NumericValue(const QString& text) {
    // QString::toDouble reads the C locale, so "." is the separator everywhere.
    return IsNumeric(text) ? text.trimmed().toDouble() : 0.0;
}

QString FormatNumber(double value, int integerDigits, int decimals) {
    QString digits = QString::number(std::abs(value), 'f', decimals);
    const qsizetype point = decimals > 0 ? digits.indexOf(QLatin1Char('.')) : digits.size();
    // Pads on the left: (5.5, 3, 5) gives "5.50000" with the point at 1, so two zeros make
    // "005.50000". With no decimals the whole text counts as integer digits.
    if (point < integerDigits) digits.prepend(QString(integerDigits - point, QLatin1Char('0')));
    // A value that rounds to zero shows no sign.
    const bool negative = value < 0 && digits.toDouble() != 0;
    return negative ? QLatin1Char('-') + digits : digits;
}

QString PlainNumber(double value) {
    return QString::number(value, 'g', 15);
}

// ---- frequencies ----

QString FormatFreq(double mhz) {
    return FormatNumber(mhz, 3, 5);
}

QString FreqToCode(const Document& doc, const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    // A text that is not a number falls back to the lower band limit, so 400 gives "40000000".
    const double mhz = IsNumeric(text) ? NumericValue(text) : doc.BandLow;
    return FormatFreq(mhz).remove(QLatin1Char('.'));
}

std::optional<double> FreqCodeValue(const QString& code) {
    const QString digits = code.trimmed();
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    // Puts the point after the third digit: "43812500" reads as "438.12500", that is 438.125.
    return (digits.left(3) + QLatin1Char('.') + digits.mid(3)).toDouble();
}

QString CodeToFreq(const Document& doc, const QString& code, bool warn) {
    const QString trimmed = code.trimmed();
    // The no-transmit marker is tested before the digit check, because it is not digits and would
    // otherwise warn.
    if (trimmed.isEmpty() || trimmed == NoTxFreqCode) return {};
    if (const auto mhz = FreqCodeValue(trimmed)) return FormatFreq(*mhz);
    if (warn) doc.prompter().message(QString::fromLatin1(Msg::NotNumeric), Icon::None);
    return PlainNumber(doc.BandLow);
}

double UpperFreqLimit(const Document& doc, FreqKind kind) {
    constexpr double ExtendedTop = 520;
    // Receiving always gets the extended top. Transmitting gets it only when the band extension
    // flag is 1, and in either case only in the 400 MHz band.
    const bool extended = kind == FreqKind::Rx || doc.LockFlags.BandExtension == 1;
    return doc.BandText == Band400 && extended ? ExtendedTop : doc.BandHigh;
}

QString CheckFreq(const Document& doc, const QString& text, FreqKind kind, bool warn) {
    double mhz = doc.BandLow;
    bool inRange = false;
    if (IsNumeric(text)) {
        const double entered = NumericValue(text);
        // The text is in range exactly when the clamp leaves it unchanged. For example, "490" for
        // transmitting in the 400 - 480 band without the extension gives 480 and, when warn is
        // set, a warning. A text that is not a number keeps the lower limit and also counts as out
        // of range.
        mhz = std::clamp(entered, doc.BandLow, UpperFreqLimit(doc, kind));
        inRange = mhz == entered;
    }
    if (!inRange && warn) doc.prompter().message(Caption(Msg::OutOfRange), Icon::Warning);
    return FormatFreq(mhz);
}

QString LimitFreq(const Document& doc, const QString& text, FreqKind kind) {
    return CheckFreq(doc, text, kind, false);
}

void RecheckTxFrequencies(Document& doc) {
    for (int p = 1; p <= doc.Image.channelCount(); ++p) {
        FixedText<8>& tx = doc.Image.channel(p).TxFreq;
        // Codes that are not all digits, such as "FFFFFFFF", are left alone. Every other code goes
        // from code to MHz to text, is limited without a message and is turned back into a code
        // padded into the 8-character field.
        if (const auto mhz = FreqCodeValue(tx.text()))
            tx.setPadded(FreqToCode(doc, LimitFreq(doc, FormatFreq(*mhz), FreqKind::Tx)));
    }
    doc.notifyChannelsChanged();
}

// ---- tones ----

namespace {

constexpr int CtcssCount = 50;
constexpr int DcsCount = 116;
constexpr int FirstNormalDcs = 1 + CtcssCount + 1; // after none, the CTCSS tones and "Define"
constexpr int FirstInvertedDcs = FirstNormalDcs + DcsCount;

constexpr const char* CtcssTones[CtcssCount] = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
    "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5",
    "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

constexpr const char* DcsCodes[DcsCount] = {
    "017", "023", "025", "026", "031", "032", "036", "043", "047", "050", "051", "053", "054",
    "055", "065", "071", "072", "073", "074", "114", "115", "116", "122", "125", "131", "132",
    "134", "135", "143", "145", "152", "155", "156", "162", "165", "172", "174", "205", "212",
    "217", "223", "225", "226", "243", "244", "245", "246", "251", "252", "254", "255", "261",
    "263", "265", "266", "271", "274", "305", "306", "311", "315", "325", "331", "332", "343",
    "345", "346", "351", "356", "364", "365", "371", "411", "412", "413", "423", "425", "431",
    "432", "445", "446", "452", "454", "455", "462", "464", "465", "466", "503", "506", "516",
    "523", "526", "532", "534", "546", "565", "606", "612", "624", "627", "631", "632", "645",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754", "765"};

// Entries 1..283 of the tone list; entry 0 depends on the language.
const QStringList& ToneNames() {
    // Built once on first use. Entry 0 is left out because it depends on the language and so
    // cannot be cached.
    static const QStringList names = [] {
        QStringList list;
        for (const char* tone : CtcssTones)
            list << QString::fromLatin1(tone);
        list << QStringLiteral("Define");
        // Every DCS code appears twice: first with "N" for the normal block, then with "I" for the
        // inverted one.
        for (const char* suffix : {"N", "I"})
            for (const char* code : DcsCodes)
                list << QLatin1Char('D') + QString::fromLatin1(code) + QString::fromLatin1(suffix);
        return list;
    }();
    return names;
}

QString HexCode(int number) {
    // Gives four upper-case hex digits, zero-padded on the left, so 0x132 gives "0132".
    return QString::number(number, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

QStringList ToneList() {
    return QStringList{Caption(NoneText)} + ToneNames();
}

QString ToneCodeOfIndex(int index) {
    if (index == 0) return NoToneCode;
    // Each block counts from its first entry: index 1 gives "0100", 51 ("Define") gives "0132", 52
    // gives "0200", 168 gives "0300" and 283 gives "0373".
    if (index >= 1 && index < FirstNormalDcs) return HexCode(0x100 + index - 1);
    if (index >= FirstNormalDcs && index < FirstInvertedDcs)
        return HexCode(0x200 + index - FirstNormalDcs);
    if (index >= FirstInvertedDcs && index < ToneCount)
        return HexCode(0x300 + index - FirstInvertedDcs);
    return {};
}

int ToneIndexOfCode(const QString& code) {
    const QString trimmed = code.trimmed();
    if (trimmed.compare(NoToneCode, Qt::CaseInsensitive) == 0) return 0;
    bool ok = false;
    const int position = trimmed.mid(2).toInt(&ok, 16);
    // Only four-character codes with hex digits after the first two pass. The first two characters
    // give the type, matched below.
    if (trimmed.size() != 4 || !ok || position < 0) return -1;
    const QString type = trimmed.left(2);
    // "0273" gives 52 + 0x73 = 167, the last normal DCS entry. A position of 116 or more names no
    // entry.
    if (type == QLatin1String("02")) return position < DcsCount ? FirstNormalDcs + position : -1;
    if (type == QLatin1String("03")) return position < DcsCount ? FirstInvertedDcs + position : -1;
    // Every other type reads as CTCSS, as the radio's own codes begin "01".
    return position <= CtcssCount ? 1 + position : -1;
}

QString ToneToCode(const QString& name) {
    if (name.isEmpty()) return {};
    if (name == Caption(NoneText)) return NoToneCode;
    const qsizetype position = ToneNames().indexOf(name);
    // Position p in ToneNames is tone list entry p + 1, because ToneNames lacks entry 0.
    return position < 0 ? QString() : ToneCodeOfIndex(int(position) + 1);
}

QString CodeToTone(const QString& code) {
    const int index = ToneIndexOfCode(code);
    if (index < 0) return {};
    return index == 0 ? Caption(NoneText) : ToneNames().at(index - 1);
}

// ---- user-defined CTCSS ----

namespace {
constexpr double CtcssLowHz = 67.0;
constexpr double CtcssHighHz = 250.3;
} // namespace

QString CtcssText(const QString& text, double fallbackHz) {
    // The fallback is used as given. A number outside the limits is pulled in: "50" gives "67.0"
    // and "300" gives "250.3".
    const double hz =
        IsNumeric(text) ? std::clamp(NumericValue(text), CtcssLowHz, CtcssHighHz) : fallbackHz;
    return FormatNumber(hz, 1, 1);
}

int CtcssTenths(const QString& text, int fallbackTenths) {
    // Goes through the shown text so the stored value matches what is shown: "88.54" gives "88.5"
    // and then 885.
    return int(std::lround(NumericValue(CtcssText(text, fallbackTenths / 10.0)) * 10));
}

int CtcssFromRadio(uint8_t high, uint8_t low, int fallback) {
    // Each byte holds two decimal digits, one per nibble. A nibble above 9 means the bytes do not
    // hold such a tone.
    const auto decimalPair = [](uint8_t byte) { return (byte >> 4) <= 9 && (byte & 0x0F) <= 9; };
    if (!decimalPair(high) || !decimalPair(low)) return fallback;
    const auto pairValue = [](uint8_t byte) { return (byte >> 4) * 10 + (byte & 0x0F); };
    // A high byte of 0x08 and a low byte of 0x85 give 8 * 100 + 85 = 885, that is 88.5 Hz.
    const int tenths = pairValue(high) * 100 + pairValue(low);
    const double hz = tenths / 10.0;
    // A readable value outside the CTCSS range gives the fixed default, not the caller's fallback.
    return hz < CtcssLowHz || hz > CtcssHighHz ? CustomCtcssDefault : tenths;
}

} // namespace zrp
