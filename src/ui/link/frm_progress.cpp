#include "ui/link/frm_progress.h"

#include "core/lang/captions_link.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zrp::ui {

FrmProgress::FrmProgress(CloneEngine::Operation op, QWidget* parent)
    : QDialog(parent), bar_(new QProgressBar(this)), percent_(new QLabel(this)) {
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowTitle(Caption(op == CloneEngine::Operation::WriteImage ? ProgressText::WriteTitle
                                                                    : ProgressText::ReadTitle));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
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
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addLayout(line);
    setMinimumWidth(320);
    SetProgressValue(0);
}

void FrmProgress::SetProgressValue(int value) {
    bar_->setValue(value);
    percent_->setText(QString::number(value) + QLatin1Char('%'));
}

void FrmProgress::transferEnded() {
    ended_ = true;
    accept();
}

void FrmProgress::reject() {
    // Neither Escape nor the window's close may hide a transfer that is still
    // running (closing a dialog rejects it, and is refused while it stays up).
    if (ended_) QDialog::reject();
}

} // namespace zrp::ui
