#pragma once

#include "core/features/key_setting.h"

#include <QWidget>

class QComboBox;

namespace zrp {
class Document;
}

namespace zrp::ui {

// "Key Setting": the function of each programmable key, short press and held
// one second. A choice is stored at once.
class FrmKeyAssignm : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContext = 3400;
    // F1 on list k (0..3) opens FirstListHelpContext + k.
    static constexpr int FirstListHelpContext = 3401;

    explicit FrmKeyAssignm(Document& doc, QWidget* parent = nullptr);

    // Shows the four keys; a shown entry is stored back like a choice, so a
    // stored 255 ("None") becomes 0. A code without an entry shows no
    // selection and stays until the user picks an entry.
    void SetShowData();

private:
    Document& doc_;
    QComboBox* lists_[KeyCount];
};

} // namespace zrp::ui
