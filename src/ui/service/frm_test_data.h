#pragma once

#include "core/features/test_data_fields.h"
#include "core/image/radio_image.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;

namespace zrp {
class Document;
}

namespace zrp::ui {

// "Test Data" (modal): edits the tuning values 0..10 in a buffer of its own,
// loads and saves them as a companion file, and hands them to the document
// only with OK.
class FrmTestData : public QDialog {
    Q_OBJECT
public:
    // `session`: the choices kept from one opening to the next.
    FrmTestData(Document& doc, TestDataSession& session, QWidget* parent = nullptr);

    // The field of value 0..10 ("Text1_0" .. "Text1_10").
    QLineEdit* field(int index) const { return fields_[std::size_t(index)]; }

    void accept() override;

private:
    void loadFile();
    void saveFile();
    void showBuffer();
    void takeFields();
    // The file dialog of Load and Save; empty when cancelled.
    QString chooseFile(bool save);

    Document& doc_;
    TestDataSession& session_;
    TestDataValues buffer_;
    std::array<QLineEdit*, TestDataFieldCount> fields_;
    QCheckBox* fmRadio_;
};

} // namespace zrp::ui
