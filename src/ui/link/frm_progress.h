#pragma once

#include "core/link/clone_engine.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace zrp::ui {

// The modal progress window of a read or write of the image. Only the end of
// the transfer closes it: the user cannot dismiss it while the radio is busy.
class FrmProgress : public QDialog {
    Q_OBJECT
public:
    FrmProgress(CloneEngine::Operation op, QWidget* parent = nullptr);

    // The bar at `value`, and the value followed by "%" beside the caption.
    void SetProgressValue(int value);
    // The transfer is over: the window closes.
    void transferEnded();

public slots:
    void reject() override;

private:
    QProgressBar* bar_;
    QLabel* percent_;
    bool ended_ = false;
};

} // namespace zrp::ui
