#pragma once

#include <QDate>
#include <QString>

namespace zrp {

// The radio's factory and sales record, read from the radio for display only.
struct RadioInfo {
    QString Model;
    int Band = 3;
    QString AreaCode;
    QString SerialNo;
    QString ProductDate;
    QString MakerCode;
    QString UserCode;
    QString MaintDate;
    QString DealerCode;
    QString StockDate;
    QString SellDate;
    QString Seller;
    QString MaintReason;
    QString Version;

    // The values shown before any radio was read, dated `today`.
    static RadioInfo startValues(const QDate& today);
};

} // namespace zrp
