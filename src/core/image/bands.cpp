/*
 * Converts between the three band texts and their codes 0..2 and reads a band's limits from its
 * text, so each text must keep the form "ddd - ddd MHz".
 */
#include "core/image/bands.h"

namespace zrp {

QStringList BandTexts() {
    return {Band136, Band200, Band400};
}

int BandCode(const QString& bandText) {
    if (bandText == Band200) return 1;
    if (bandText == Band400) return 2;
    return 0;
}

QString BandTextOf(int code) {
    switch (code) {
    case 0:
        return Band136;
    case 1:
        return Band200;
    default:
        return Band400;
    }
}

double BandLowOf(const QString& bandText) {
    return bandText.left(3).toDouble();
}
double BandHighOf(const QString& bandText) {
    return bandText.mid(6, 3).toDouble();
}

} // namespace zrp
