/*
 * Lists the document's printable parts as ticked boxes and sends the ticked ones to a printer, a
 * print preview or a PDF file. boxes_ pairs each part with its box in the order PrintableParts
 * gives. chosenParts() reads the ticks back in that order each time output is made, so unticking
 * between two outputs changes only the later one.
 */
#include "ui/app/frm_print_list.h"

#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/lang/captions_common.h"
#include "core/lang/captions_main.h"
#include "core/lang/messages.h"
#include "ui/app/file_chooser.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/window_names.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrp::ui {

FrmPrintList::FrmPrintList(Document& doc, FileChooser& files, QWidget* parent)
    : QDialog(parent), doc_(doc), files_(files) {
    setObjectName(WindowName::FrmPrintList);
    setWindowTitle(Caption(MainText::PrintListTitle));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Caption(PrintText::Parts), this));
    for (const PrintPart part : PrintableParts(doc_)) {
        auto* box = new QCheckBox(PrintPartTitle(part), this);
        // The name comes from the part's numeric value, e.g. part 2 gives "CheckPart2", so the
        // names stay distinct as long as the parts do.
        box->setObjectName(QStringLiteral("CheckPart%1").arg(int(part)));
        box->setChecked(true);
        layout->addWidget(box);
        boxes_.append({part, box});
    }
    auto* buttons = new QHBoxLayout;
    connect(AddDialogButton(buttons, this, "CommandPrint", PrintText::Print), &QPushButton::clicked,
            this, &FrmPrintList::print);
    connect(AddDialogButton(buttons, this, "CommandPreview", PrintText::Preview),
            &QPushButton::clicked, this, &FrmPrintList::preview);
    connect(AddDialogButton(buttons, this, "CommandPdf", PrintText::SavePdf), &QPushButton::clicked,
            this, &FrmPrintList::saveAsPdf);
    buttons->addStretch();
    connect(AddDialogButton(buttons, this, "CommandClose", ButtonText::Close),
            &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(buttons);
}

QList<PrintPart> FrmPrintList::chosenParts() const {
    QList<PrintPart> parts;
    for (const auto& [part, box] : boxes_)
        if (box->isChecked()) parts.append(part);
    return parts;
}

void FrmPrintList::print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // A cancelled printer dialog prints nothing, and the ticks are read only after the dialog is
    // accepted.
    if (dialog.exec() == QDialog::Accepted) PrintDocument(doc_, chosenParts(), printer);
}

void FrmPrintList::preview() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, this);
    // The preview asks for its pages through paintRequested, which can come more than once, so the
    // chosen parts are read again on each request.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* shown) { PrintDocument(doc_, chosenParts(), *shown); });
    dialog.exec();
}

bool FrmPrintList::saveAsPdf() {
    const QString path =
        files_.saveFileName(this, Caption(PrintText::PdfFilterLabel) + QStringLiteral(" (*.pdf)"),
                            PresetBeside(doc_.CurFilePath, QStringLiteral("pdf")));
    // An empty path means the file dialog was cancelled, so false is returned without any message.
    if (path.isEmpty()) return false;
    QString failure;
    if (SavePdf(doc_, chosenParts(), path, &failure)) return true;
    doc_.prompter().message(Caption(Msg::FileError), Icon::Critical, {}, failure);
    return false;
}

} // namespace zrp::ui
