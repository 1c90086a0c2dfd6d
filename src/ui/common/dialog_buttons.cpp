#include "ui/common/dialog_buttons.h"

#include "core/lang/lang.h"

#include <QBoxLayout>
#include <QPushButton>

namespace zrp::ui {

QPushButton* AddDialogButton(QBoxLayout* row, QWidget* window, const char* objectName,
                             const Tr& caption) {
    auto* button = new QPushButton(Caption(caption), window);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace zrp::ui
