#pragma once

#include "core/link/clone_engine.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace zrp::ui {

// The modal progress window of a read or write of the image. Only the end of
// the transfer closes it; its Cancel button (and Escape) asks for the transfer
// to stop, which then ends it as a declined retry does.
class FrmProgress : public QDialog {
    Q_OBJECT
public:
    FrmProgress(CloneEngine::Operation op, QWidget* parent = nullptr);

    // The bar at `value`, and the value followed by "%" beside the caption.
    void SetProgressValue(int value);
    // The step of a job of several transfers (backup, write, verify...).
    void setStep(const QString& text);
    // The transfer is over: the window closes.
    void transferEnded();

public slots:
    void reject() override;

signals:
    void cancelRequested();

private:
    QProgressBar* bar_;
    QLabel* percent_;
    QLabel* step_;
    bool ended_ = false;
};

} // namespace zrp::ui
