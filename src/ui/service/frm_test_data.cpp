/*
 * Runs the Test Data dialog, which edits a private copy of the document's test values through
 * digit-only fields. The constructor copies doc.TestData into buffer_ and shows it. Load replaces
 * buffer_ from a file and shows it again; Save first takes the fields into buffer_ and then writes
 * it. OK takes the fields and assigns buffer_ to the document inside a DocumentEdit, while Cancel
 * leaves the document unchanged. The session keeps the last file path and the FM radio choice from
 * one opening to the next.
 */
#include "ui/service/frm_test_data.h"

#include "core/app/prompter.h"
#include "core/features/test_data_fields.h"
#include "core/image/document.h"
#include "core/lang/captions_common.h"
#include "core/lang/captions_service.h"
#include "core/lang/captions_undo.h"
#include "core/lang/messages.h"
#include "core/service/test_data.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/text_field.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {

// A field takes digits only and selects its whole text when entered. Runs
// before the common text-field filter, which handles Enter and the clipboard.
class DigitFieldFilter : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows a key press. Only single-character presses that are printable
    // non-digits are swallowed, so editing keys still reach the field.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the cursor. (A field
            // being destroyed still reports events, no longer as a line edit.)
            if (auto* field = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, field, &QLineEdit::selectAll);
            // Returning false lets the field still take the focus normally.
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Keys with no text, such as arrows or modifiers, and multi-character input pass through
        // unfiltered.
        if (typed.size() != 1) return false;
        const char16_t c = typed[0].unicode();
        // Codes below 32 and DEL are control characters, for example Backspace (8) and Enter (13).
        // They are not swallowed.
        const bool control = c < 32 || c == 127;
        return !control && !(c >= '0' && c <= '9');
    }
};

} // namespace

FrmTestData::FrmTestData(Document& doc, TestDataSession& session, QWidget* parent)
    : QDialog(parent), doc_(doc), session_(session), buffer_(doc.TestData),
      fmRadio_(new QCheckBox(this)) {
    setWindowTitle(Caption(TestDataText::Title));
    auto* grid = new QGridLayout;
    constexpr int Rows = 6;
    for (int i = 0; i < TestDataFieldCount; ++i) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // The filter is created with the field as its parent, so it is deleted with the field.
        field->installEventFilter(new DigitFieldFilter(field));
        InstallTextFieldFilter(field);
        // Every edit passes through NormalizedTestDataField. Setting the normalized text emits
        // textChanged again, which stops once the normalizer returns the text unchanged.
        connect(field, &QLineEdit::textChanged, this, [field, i](const QString& text) {
            const QString normalized = NormalizedTestDataField(i, text);
            if (normalized != text) field->setText(normalized);
        });
        // Six rows per pair of grid columns, label then field. For example, field 7 goes to row 7
        // % 6 = 1 and column 7 / 6 * 2 = 2, with its line edit in column 3.
        const int column = i / Rows * 2;
        grid->addWidget(new QLabel(QLatin1String(TestDataText::FieldLabels[std::size_t(i)]), this),
                        i % Rows, column, Qt::AlignRight);
        grid->addWidget(field, i % Rows, column + 1);
        fields_[std::size_t(i)] = field;
    }
    fmRadio_->setObjectName(QStringLiteral("Check1"));
    fmRadio_->setText(Caption(TestDataText::FmRadio));
    // The check box starts from the session's earlier choice, not from the document.
    fmRadio_->setChecked(session_.fmRadio);

    auto* buttons = new QHBoxLayout;
    connect(AddDialogButton(buttons, this, "CommandLoad", TestDataText::Load),
            &QPushButton::clicked, this, &FrmTestData::loadFile);
    connect(AddDialogButton(buttons, this, "CommandSave", TestDataText::Save),
            &QPushButton::clicked, this, &FrmTestData::saveFile);
    buttons->addStretch();
    connect(AddDialogButton(buttons, this, "Command1", ButtonText::Ok), &QPushButton::clicked, this,
            &FrmTestData::accept);
    connect(AddDialogButton(buttons, this, "Command2", ButtonText::Cancel), &QPushButton::clicked,
            this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(fmRadio_);
    layout->addLayout(buttons);
    showBuffer();
}

void FrmTestData::showBuffer() {
    for (int i = 0; i < TestDataFieldCount; ++i)
        fields_[std::size_t(i)]->setText(QString::number(buffer_[std::size_t(i)]));
}

void FrmTestData::takeFields() {
    for (int i = 0; i < TestDataFieldCount; ++i)
        buffer_[std::size_t(i)] = int16_t(fields_[std::size_t(i)]->text().toInt());
}

QString FrmTestData::chooseFile(bool save) {
    // A Qt dialog rather than the native one. Save proposes the last used path; Load accepts only
    // existing files. The function returns an empty string when the dialog is cancelled or nothing
    // is selected.
    QFileDialog dialog(this, TitleOf(Caption(save ? TestDataText::Save : TestDataText::Load)));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(Caption(TestDataText::FileFilterLabel) + QStringLiteral(" (*.ted)"));
    // A name typed without an extension gets .ted appended.
    dialog.setDefaultSuffix(QStringLiteral("ted"));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (!session_.lastFilePath.isEmpty()) dialog.selectFile(session_.lastFilePath);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void FrmTestData::loadFile() {
    const QString path = chooseFile(false);
    if (path.isEmpty()) return;
    QString refusal;
    QString failure;
    // A refusal is a complete message of its own. Without a refusal, the failure text is shown as
    // the detail under the generic file error.
    const std::optional<TestDataValues> values = ReadTestDataFile(path, &refusal, &failure);
    if (!values) {
        if (refusal.isEmpty())
            doc_.prompter().message(Caption(Msg::FileError), Icon::Critical, {}, failure);
        else
            doc_.prompter().message(refusal, Icon::Critical);
        return;
    }
    // Only the dialog's buffer changes; the document gets the values only on OK.
    buffer_ = *values;
    session_.lastFilePath = path;
    showBuffer();
}

void FrmTestData::saveFile() {
    // The fields are taken first, so Save writes what is on screen, including edits not yet
    // confirmed with OK.
    takeFields();
    const QString path = chooseFile(true);
    if (path.isEmpty()) return;
    if (QString failure; !WriteTestDataFile(path, buffer_, &failure)) {
        doc_.prompter().message(Caption(Msg::FileError), Icon::Critical, {}, failure);
        return;
    }
    // The path is remembered only after a successful write.
    session_.lastFilePath = path;
}

void FrmTestData::accept() {
    session_.fmRadio = fmRadio_->isChecked();
    takeFields();
    // The edit object lives until the function returns, so the assignment below is recorded under
    // the window's edit name.
    const DocumentEdit edit(doc_, WindowEditName(TestDataText::Title));
    doc_.TestData = buffer_;
    QDialog::accept();
}

} // namespace zrp::ui
