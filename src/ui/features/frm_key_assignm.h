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

    // Shows the four keys. A code without an entry shows no selection.
    void SetShowData();

private:
    // What showing the keys stores (StoreShownKeyFunctions), then the keys.
    void showDocument();

    Document& doc_;
    QComboBox* lists_[KeyCount];
};

} // namespace zrp::ui
