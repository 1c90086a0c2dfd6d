#pragma once

#include <QDialog>

class QLineEdit;

namespace zrp {
class CloneEngine;
}

namespace zrp::ui {

// The programming password of this run: shown masked, at most 4 characters.
// OK hands the entry to the clone engine, which compares it with the radio's
// before every read or write; Cancel keeps the previous entry.
class FrmPassWord : public QDialog {
    Q_OBJECT
public:
    explicit FrmPassWord(CloneEngine& engine, QWidget* parent = nullptr);

private:
    void acceptEntry();

    CloneEngine& engine_;
    QLineEdit* text_;
};

} // namespace zrp::ui
