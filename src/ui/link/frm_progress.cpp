/*
 * Builds the modal progress window of an image read or write: a bar, a percentage label, and an
 * optional step line above them. The transfer's owner pushes values through SetProgressValue and
 * setStep, and closes the window with transferEnded. Cancel, Escape and the close request only
 * emit cancelRequested, so the window stays up until the transfer ends.
 */
#include "ui/link/frm_progress.h"

#include "core/lang/captions_link.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/window_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrp::ui {

FrmProgress::FrmProgress(CloneEngine::Operation op, QWidget* parent)
    : QDialog(parent), bar_(new QProgressBar(this)), percent_(new QLabel(this)),
      step_(new QLabel(this)) {
    setObjectName(WindowName::FrmProgress);
    setWindowTitle(Caption(op == CloneEngine::Operation::WriteImage ? ProgressText::WriteTitle
                                                                    : ProgressText::ReadTitle));
    // No close or help button in the title bar, so Cancel is the way to ask for a stop.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    // The range 0..100 matches the percent text, so SetProgressValue takes a percentage.
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    percent_->setObjectName(QStringLiteral("Label2"));
    auto* caption = new QLabel(Caption(ProgressText::Completion), this);
    caption->setObjectName(QStringLiteral("Label1"));

    auto* line = new QHBoxLayout;
    line->addStretch();
    line->addWidget(caption);
    line->addSpacing(10); // the caption ends just left of the percentage
    line->addWidget(percent_);
    line->addStretch();
    step_->setObjectName(QStringLiteral("LabelStep"));
    // The step line stays hidden until setStep gives it text.
    step_->setVisible(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* cancel = AddDialogButton(buttons, this, "CommandCancel", ProgressText::Cancel);
    cancel->setAutoDefault(true);
    connect(cancel, &QPushButton::clicked, this, &FrmProgress::cancelRequested);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(step_);
    layout->addWidget(bar_);
    layout->addLayout(line);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    // Starts at 0% so the label is never blank.
    SetProgressValue(0);
}

void FrmProgress::SetProgressValue(int value) {
    bar_->setValue(value);
    percent_->setText(QString::number(value) + QLatin1Char('%'));
}

void FrmProgress::setStep(const QString& text) {
    step_->setText(text);
    // An empty step hides the line again and frees its space.
    step_->setVisible(!text.isEmpty());
}

void FrmProgress::transferEnded() {
    // Lets reject() really close the window once the transfer is over.
    ended_ = true;
    accept();
}

void FrmProgress::reject() {
    // Escape and the window's close stop the transfer as Cancel does; only
    // the end of the transfer closes the window.
    if (ended_) return QDialog::reject();
    emit cancelRequested();
}

} // namespace zrp::ui
