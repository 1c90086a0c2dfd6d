/*
 * Shows the document's model and band in two lists and applies a changed choice on OK. accept()
 * compares the choice with the document. An unchanged pair closes at once. A changed pair first
 * needs the prompter's warning to be confirmed. Only then are the new values written into the
 * document, the image record and the band limits, and the new-document routine called.
 */
#include "ui/app/frm_model_info.h"

#include "core/app/prompter.h"
#include "core/image/bands.h"
#include "core/image/document.h"
#include "core/lang/captions_main.h"
#include "core/lang/messages.h"
#include "ui/common/captions.h"
#include "ui/common/text_field.h"
#include "ui/common/window_names.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zrp::ui {

FrmModelInfo::FrmModelInfo(Document& doc, std::function<void()> loadNewDoc, QWidget* parent)
    : QDialog(parent), doc_(doc), loadNewDoc_(std::move(loadNewDoc)), models_(new QComboBox),
      bands_(new QComboBox) {
    setObjectName(WindowName::FrmModelInfo);
    setWindowTitle(Caption(ModelDialogText::Title));
    models_->setObjectName(QStringLiteral("Combo1"));
    bands_->setObjectName(QStringLiteral("Combo2"));
    models_->addItem(doc.ModelName); // the one model this program knows
    bands_->addItems(BandTexts());
    // For this non-editable list, setCurrentText selects the stored band only if it is one of
    // BandTexts(). Otherwise the list keeps its first entry.
    bands_->setCurrentText(doc.BandText);
    MoveFocusOnEnter(models_);
    MoveFocusOnEnter(bands_);

    auto* form = new QFormLayout;
    auto* modelLabel = new QLabel(Caption(ModelDialogText::Model));
    modelLabel->setObjectName(QStringLiteral("Label1"));
    auto* bandLabel = new QLabel(Caption(ModelDialogText::Frequency));
    bandLabel->setObjectName(QStringLiteral("Label2"));
    form->addRow(modelLabel, models_);
    form->addRow(bandLabel, bands_);

    auto* ok = new QPushButton;
    ok->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton;
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(ok, &QPushButton::clicked, this, &FrmModelInfo::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    SetOkCancelCaptions(this);
}

void FrmModelInfo::accept() {
    const QString model = models_->currentText();
    const QString band = bands_->currentText();
    if (model == doc_.ModelName && band == doc_.BandText) {
        QDialog::accept();
        return;
    }
    if (doc_.prompter().ask(Caption(Msg::BandChange), Icon::Warning, Buttons::OkCancel,
                            Caption(Msg::WarningTitle)) != Answer::Ok) {
        // Cancelling the warning rejects the whole dialog, not just the message, so the document
        // keeps its old model and band.
        reject();
        return;
    }
    doc_.ModelName = model;
    doc_.BandText = band;
    // The image record and band limits take the new values before loadNewDoc_ runs, so the new
    // document is built for the chosen band.
    setModelRecord(doc_.Image, doc_.ModelTagText, doc_.BandText);
    doc_.UpdateBandLimits();
    loadNewDoc_();
    QDialog::accept();
}

} // namespace zrp::ui
