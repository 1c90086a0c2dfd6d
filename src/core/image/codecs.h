#pragma once

#include "core/lang/lang.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Conversions between the stored forms of frequencies and tones and the texts a
// user sees and types, and the range check of entered frequencies. Numbers are
// always read and written with "." whatever the user's locale says.
namespace zrp {

class Document;

// ---- numbers ----

// What a user would take for a number: optional sign, digits with at most one
// ".", at least one digit; blanks around it are allowed.
bool IsNumeric(const QString& text);
// The value of a numeric text; 0 for any other text.
double NumericValue(const QString& text);
// The value with `decimals` decimals and at least `integerDigits` digits before
// the point: (438.125, 3, 5) gives "438.12500", (88.5, 1, 1) gives "88.5".
QString FormatNumber(double value, int integerDigits, int decimals);
// The shortest plain text of a value: 400 gives "400", 12.5 gives "12.5".
QString PlainNumber(double value);

// ---- frequencies ----

enum class FreqKind { Rx = 1, Tx = 2 };

inline const QString NoTxFreqCode = QStringLiteral("FFFFFFFF");

// A frequency in MHz as it is shown: "000.00000".
QString FormatFreq(double mhz);
// Display text to the 8-digit code: the value with five decimals and the point
// removed ("438.125" gives "43812500"). Empty gives empty; a text that is not a
// number gives the code of the lower band limit.
QString FreqToCode(const Document& doc, const QString& text);
// Code to display text: empty or "FFFFFFFF" give empty, digits give "000.00000";
// anything else gives the lower band limit as a plain number, after "Not IsNumeric"
// when `warn` (a display refresh stays quiet).
QString CodeToFreq(const Document& doc, const QString& code, bool warn);
// The frequency of a code in MHz, when the code holds digits.
std::optional<double> FreqCodeValue(const QString& code);
// The highest frequency the range check lets pass: 520 MHz in the 400 MHz band
// for receiving, and for transmitting with the band extension on; else the band's top.
double UpperFreqLimit(const Document& doc, FreqKind kind);
// An entered frequency limited to the band, formatted "000.00000". Out of range
// and non-numeric texts (which give the lower limit) show "Frequency is out of
// range." when `warn` is set.
QString CheckFreq(const Document& doc, const QString& text, FreqKind kind, bool warn);
// The same limiting without a message.
QString LimitFreq(const Document& doc, const QString& text, FreqKind kind);
// Limits every stored transmit frequency to the current transmit range (after
// the band extension changed) and tells the open windows.
void RecheckTxFrequencies(Document& doc);

// ---- tones ----

inline constexpr Tr NoneText{"None", "无"};
inline const QString NoToneCode = QStringLiteral("FFFF");
constexpr int ToneCount = 284;
constexpr int DefineToneIndex = 51; // the channel's own user-defined CTCSS tone

// The 284 tone names in list order: the none text of the current language, 50
// CTCSS tones, "Define", 116 normal and 116 inverted DCS codes.
QStringList ToneList();
// The code of list entry 0..283 ("FFFF", "0100".."0132", "0200".., "0300"..);
// empty outside the list.
QString ToneCodeOfIndex(int index);
// The list entry of a code, -1 for a code that names no entry.
int ToneIndexOfCode(const QString& code);
// Tone name to code: empty gives empty, the none text "FFFF"; a name that is not
// in the list gives empty.
QString ToneToCode(const QString& name);
// Tone code to name: "FFFF" gives the none text; a code that names no entry gives empty.
QString CodeToTone(const QString& code);

// ---- user-defined CTCSS ----

constexpr int CustomCtcssDefault = 885; // 0.1 Hz units

// A user-defined CTCSS text in Hz limited to 67.0 .. 250.3, formatted "#0.0";
// a text that is not a number gives the fallback.
QString CtcssText(const QString& text, double fallbackHz);
// The same text as stored, in 0.1 Hz; a text that is not a number gives the fallback.
int CtcssTenths(const QString& text, int fallbackTenths);
// The tone in 0.1 Hz from the two bytes the radio stores it in (four decimal
// digits); a value outside 67.0 .. 250.3 Hz gives 88.5 Hz, bytes that are not
// decimal digit pairs give the caller's fallback.
int CtcssFromRadio(uint8_t high, uint8_t low, int fallback);

} // namespace zrp
