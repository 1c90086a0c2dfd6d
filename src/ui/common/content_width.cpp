#include "ui/common/content_width.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace zrp::ui {

int ListWidth(const QWidget* context, const QStringList& entries) {
    const QFontMetrics metrics(context->font());
    int text = 0;
    for (const QString& entry : entries)
        text = std::max(text, metrics.horizontalAdvance(entry));
    QStyleOptionComboBox option;
    option.initFrom(context);
    // As QComboBox measures its own size hint.
    const QSize contents(text, std::max(metrics.height(), 14) + 2);
    return context->style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, contents, context)
        .width();
}

void FitTextField(QLineEdit* field, int characters) {
    const QFontMetrics metrics(field->font());
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    // QLineEdit's own margins around its text: 2 pixels a side, plus the text margins.
    const QMargins margins = field->textMargins();
    const QSize contents(metrics.horizontalAdvance(QString(characters, QLatin1Char('W'))) + 4 +
                             margins.left() + margins.right(),
                         metrics.height());
    field->setMinimumWidth(
        field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, field).width());
}

int TitleBarWidth(const QWidget* window, const QString& title) {
    const int button = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    QFont font = window->font();
    font.setBold(true); // as title bars show it
    // The window's icon and its minimize, maximize and close buttons.
    return QFontMetrics(font).horizontalAdvance(title) + 5 * button;
}

} // namespace zrp::ui
