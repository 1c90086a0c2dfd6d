/*
 * Turns numeric ranges into list texts, from first through last by step; first above last gives an
 * empty list.
 */
#include "core/lang/captions_common.h"

namespace zrp {

QStringList NumberTexts(int first, int last, int step) {
    QStringList out;
    for (int n = first; n <= last; n += step)
        out << QString::number(n);
    return out;
}

QStringList TenthsTexts(int firstTenths, int lastTenths, int stepTenths) {
    QStringList out;
    // Tenths to text: 25 gives "2.5".
    for (int n = firstTenths; n <= lastTenths; n += stepTenths)
        out << QString::number(n / 10.0, 'f', 1); // QString::number never uses the locale
    return out;
}

} // namespace zrp
