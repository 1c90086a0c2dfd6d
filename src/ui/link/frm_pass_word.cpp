/*
 * Builds the modal password dialog: a masked field prefilled from the clone engine's current
 * entry, with OK and Cancel. Only OK writes the text back to the engine, through acceptEntry;
 * Cancel closes the dialog without touching the engine.
 */
#include "ui/link/frm_pass_word.h"

#include "core/lang/captions_common.h"
#include "core/lang/captions_link.h"
#include "core/link/clone_engine.h"
#include "core/link/memory_map.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/text_field.h"
#include "ui/common/window_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrp::ui {

FrmPassWord::FrmPassWord(CloneEngine& engine, QWidget* parent)
    : QDialog(parent), engine_(engine), text_(new QLineEdit(this)) {
    setObjectName(WindowName::FrmPassWord);
    setWindowTitle(Caption(PasswordText::Title));
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setEchoMode(QLineEdit::Password);
    text_->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*'
    // Caps the entry at PasswordSize characters, so a longer paste is cut short before it can
    // reach the engine.
    text_->setMaxLength(PasswordSize);
    // Prefilled with the previous entry, so reopening the dialog and pressing OK keeps it
    // unchanged.
    text_->setText(engine_.enteredPassword());
    InstallTextFieldFilter(text_);
    auto* label = new QLabel(Caption(PasswordText::Password), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(text_);

    auto* field = new QHBoxLayout;
    field->addWidget(label);
    field->addSpacing(4); // the label stands a little left of the field
    field->addWidget(text_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    connect(AddDialogButton(buttons, this, "CommandOK", ButtonText::Ok), &QPushButton::clicked,
            this, &FrmPassWord::acceptEntry);
    connect(AddDialogButton(buttons, this, "CommandCancel", ButtonText::Cancel),
            &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addLayout(buttons);
}

void FrmPassWord::acceptEntry() {
    // The text is stored before accept(), so the engine already holds the new entry when the
    // dialog reports its result.
    engine_.setEnteredPassword(text_->text());
    accept();
}

} // namespace zrp::ui
