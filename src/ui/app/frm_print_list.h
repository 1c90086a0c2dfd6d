#pragma once

#include "print/print_layout.h"

#include <QDialog>
#include <QList>

class QCheckBox;

namespace zrp {
class Document;
}

namespace zrp::ui {

class FileChooser;

// The print window (FrmPrintList): the parts of the document to print, then
// Print, Print Preview or Save as PDF, all through the one printed layout.
class FrmPrintList : public QDialog {
    Q_OBJECT
public:
    FrmPrintList(Document& doc, FileChooser& files, QWidget* parent = nullptr);

    // The parts whose boxes are ticked, in print order.
    QList<PrintPart> chosenParts() const;
    // Save as PDF: asks for the file (preset with the data file's name); false
    // when cancelled or the file could not be written ("file error." then).
    bool saveAsPdf();

private:
    void print();
    void preview();

    Document& doc_;
    FileChooser& files_;
    QList<std::pair<PrintPart, QCheckBox*>> boxes_;
};

} // namespace zrp::ui
