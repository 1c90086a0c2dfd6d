/*
 * Builds the radio information shown before any radio has been read, partly from the given day.
 */
#include "core/image/radio_info.h"

#include <QLocale>

namespace zrp {

RadioInfo RadioInfo::startValues(const QDate& today) {
    const QString shortDate = QLocale::system().toString(today, QLocale::ShortFormat);
    RadioInfo info;
    info.Model = QStringLiteral("ZE614T");
    info.Band = 3;
    info.AreaCode = QStringLiteral("0595");
    // The serial number is the day as yyyyMMdd followed by a fixed eight-digit count. The maker
    // code starts with the two-digit month, and the three dates use the system short format.
    info.SerialNo = today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("00000001");
    info.ProductDate = shortDate;
    info.MakerCode = today.toString(QStringLiteral("MM")) + QStringLiteral("-1-E-1");
    info.UserCode = QStringLiteral("001A");
    info.MaintDate = shortDate;
    info.StockDate = shortDate;
    info.SellDate = shortDate;
    info.Version = QStringLiteral("V2.01");
    return info;
}

} // namespace zrp
