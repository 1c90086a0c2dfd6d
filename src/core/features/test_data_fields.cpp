/*
 * Rounds a test-data field's text to a whole number held within 0 and the field's largest value:
 * "12.6" gives "13", and "2000" in field 5 gives "1024".
 */
#include "core/features/test_data_fields.h"

#include "core/image/codecs.h"

#include <cmath>

namespace zrp {

int TestDataFieldMax(int field) {
    return field == 5 || field == 8 ? 1024 : 255;
}

QString NormalizedTestDataField(int field, const QString& text) {
    if (!IsNumeric(text)) return QStringLiteral("0");
    const double value = std::round(NumericValue(text));
    return QString::number(qBound(0.0, value, double(TestDataFieldMax(field))));
}

} // namespace zrp
