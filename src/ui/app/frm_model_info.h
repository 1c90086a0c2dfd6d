#pragma once

#include <QDialog>
#include <functional>

class QComboBox;

namespace zrp {
class Document;
}

namespace zrp::ui {

// "Model Information": the model and the band of the document. Choosing
// another band (after the warning) makes a new document of that band.
class FrmModelInfo : public QDialog {
    Q_OBJECT
public:
    // `loadNewDoc` is the main window's new-document routine.
    FrmModelInfo(Document& doc, std::function<void()> loadNewDoc, QWidget* parent = nullptr);

private:
    void accept() override;

    Document& doc_;
    std::function<void()> loadNewDoc_;
    QComboBox* models_;
    QComboBox* bands_;
};

} // namespace zrp::ui
