/*
 * Sets up a QLineEdit for numbers: the shared text-field filter, a length cap, and a validator
 * that takes only digits, or digits and points when allowPoint is set.
 */
#include "ui/channels/number_field.h"

#include "ui/common/text_field.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace zrp::ui {

void MakeNumberField(QLineEdit* field, int maxLength, bool allowPoint) {
    InstallTextFieldFilter(field);
    field->setMaxLength(maxLength);
    const QRegularExpression characters(allowPoint ? QStringLiteral("[0-9.]*")
                                                   : QStringLiteral("[0-9]*"));
    field->setValidator(new QRegularExpressionValidator(characters, field));
}

} // namespace zrp::ui
