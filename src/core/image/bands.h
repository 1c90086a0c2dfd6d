#pragma once

#include <QString>
#include <QStringList>

namespace zrp {

inline const QString Band136 = QStringLiteral("136 - 174 MHz");
inline const QString Band200 = QStringLiteral("200 - 260 MHz");
inline const QString Band400 = QStringLiteral("400 - 480 MHz");

// The band list in code order.
QStringList BandTexts();
// 0 "136 - 174 MHz", 1 "200 - 260 MHz", 2 "400 - 480 MHz", any other text 0.
int BandCode(const QString& bandText);
// The text of a code; any code other than 0 and 1 is "400 - 480 MHz".
QString BandTextOf(int code);
// The limits in MHz read from the text itself: its first three characters and
// the three from position 7.
double BandLowOf(const QString& bandText);
double BandHighOf(const QString& bandText);

} // namespace zrp
