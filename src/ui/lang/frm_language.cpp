/*
 * Offers the program's languages in a list and, on OK, switches LangIndex when the user picks a
 * different one. English is always in the list; Chinese is added only when StartLangIndex is
 * Chinese. The current language is preselected by its caption. accept turns the shown caption back
 * into a language index and emits languageChosen with the old index before closing; Cancel changes
 * nothing.
 */
#include "ui/lang/frm_language.h"

#include "core/lang/captions_main.h"
#include "ui/common/captions.h"
#include "ui/common/text_field.h"
#include "ui/common/window_names.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrp::ui {

FrmLanguage::FrmLanguage(QWidget* parent) : QDialog(parent), list_(new QComboBox) {
    setObjectName(WindowName::FrmLanguage);
    setWindowTitle(Caption(LanguageDialogText::Title));
    list_->setObjectName(QStringLiteral("Combo1"));
    list_->addItem(Caption(LanguageDialogText::English));
    // Whether Chinese is offered depends on the language the program started in, not on the
    // current one.
    if (StartLangIndex() == LangChinese) list_->addItem(Caption(LanguageDialogText::Chinese));
    list_->setCurrentText(Caption(LangIndex() == LangChinese ? LanguageDialogText::Chinese
                                                             : LanguageDialogText::English));
    MoveFocusOnEnter(list_);

    auto* label = new QLabel(Caption(LanguageDialogText::Label));
    label->setObjectName(QStringLiteral("Label1"));
    auto* ok = new QPushButton;
    ok->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton;
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(ok, &QPushButton::clicked, this, &FrmLanguage::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    SetOkCancelCaptions(this);
}

void FrmLanguage::accept() {
    const QString shown = list_->currentText();
    // A text that names neither language keeps the current one.
    int chosen = LangIndex();
    if (shown == Caption(LanguageDialogText::English))
        chosen = LangEnglish;
    else if (shown == Caption(LanguageDialogText::Chinese))
        chosen = LangChinese;
    // previous is read before setLangIndex so that the signal carries the language in use before
    // the change.
    const int previous = LangIndex();
    if (chosen != previous) {
        setLangIndex(chosen);
        emit languageChosen(previous);
    }
    // The dialog closes as accepted even when the language did not change, and then no signal is
    // sent.
    QDialog::accept();
}

} // namespace zrp::ui
