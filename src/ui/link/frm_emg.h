#pragma once

#include <QDialog>

namespace zrp {
struct RadioInfo;
}

namespace zrp::ui {

// The radio's factory and sales record as last read, for display. The boxes
// take typing, but nothing typed is stored anywhere.
class FrmEMG : public QDialog {
    Q_OBJECT
public:
    explicit FrmEMG(const RadioInfo& info, QWidget* parent = nullptr);
};

} // namespace zrp::ui
