/*
 * Shows a radio's information in a dialog: text boxes and lists filled from a RadioInfo, laid out
 * in a main form and a sales frame, with Help and Close buttons. The fields can be edited, but
 * their contents are never read back and the RadioInfo is only read, so Close just accepts the
 * dialog.
 */
#include "ui/link/frm_emg.h"

#include "core/image/bands.h"
#include "core/image/fixed_text.h"
#include "core/image/radio_info.h"
#include "core/lang/captions_common.h"
#include "core/lang/captions_link.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/help.h"
#include "ui/common/text_field.h"
#include "ui/common/window_names.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {

constexpr int HelpContext = 3800;
// The area code box takes at most four characters.
constexpr int AreaCodeLength = 4;

// Each text box is named Text1_ followed by its index and shows the value after ShownText.
QLineEdit* textBox(QWidget* parent, int index, const QString& value) {
    auto* box = new QLineEdit(ShownText(value), parent);
    box->setObjectName(QStringLiteral("Text1_%1").arg(index));
    InstallTextFieldFilter(box);
    return box;
}

// Each list is named Combo1_ followed by its index. shown is the entry selected at the start, and
// -1 selects none.
QComboBox* list(QWidget* parent, int index, const QStringList& entries, int shown) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("Combo1_%1").arg(index));
    box->addItems(entries);
    box->setCurrentIndex(shown);
    return box;
}

} // namespace

FrmEMG::FrmEMG(const RadioInfo& info, QWidget* parent) : QDialog(parent) {
    setObjectName(WindowName::FrmEMG);
    setWindowTitle(Caption(RadioInfoText::Title));
    namespace T = RadioInfoText;

    auto* areaCode = textBox(this, 0, info.AreaCode);
    areaCode->setMaxLength(AreaCodeLength);
    // A band outside BandTexts falls back to entry 0; a Band of -1, or one equal to the number of
    // entries, shows the first band.
    const int band = info.Band >= 0 && info.Band < BandTexts().size() ? info.Band : 0;

    // Created in the order they are read in, which is the order Tab takes.
    auto* form = new QFormLayout;
    form->addRow(Caption(T::AreaCode), areaCode);
    // The radio type list holds a single entry, the model, and shows it selected.
    form->addRow(Caption(T::RadioType), list(this, 0, {info.Model}, 0));
    form->addRow(Caption(T::Frequency), list(this, 1, BandTexts(), band));
    form->addRow(Caption(T::SerialNumber), textBox(this, 1, info.SerialNo));
    form->addRow(Caption(T::ProductDate), textBox(this, 2, info.ProductDate));
    form->addRow(Caption(T::MaintDate), textBox(this, 3, info.MaintDate));
    // The maintenance reason is the only multi-line field. Its name, Text1_4, fills the gap in
    // numbering between the maintenance date and the version.
    auto* reason = new QPlainTextEdit(ShownText(info.MaintReason), this);
    reason->setObjectName(QStringLiteral("Text1_4"));
    reason->setTabChangesFocus(true); // Tab moves on, as in every other field
    InstallTextFieldFilter(reason);
    form->addRow(Caption(T::MaintReasonLine1) + QLatin1Char('\n') + Caption(T::MaintReasonLine2),
                 reason);
    form->addRow(Caption(T::Version), textBox(this, 5, info.Version));
    form->addRow(Caption(T::MakerCode), textBox(this, 6, info.MakerCode));
    form->addRow(Caption(T::UserCode), textBox(this, 7, info.UserCode));

    auto* sales = new QGroupBox(Caption(T::SalesFrame), this);
    sales->setObjectName(QStringLiteral("Frame1"));
    auto* salesForm = new QFormLayout(sales);
    salesForm->addRow(Caption(T::DealerCode), textBox(sales, 8, info.DealerCode));
    salesForm->addRow(Caption(T::StockDate), textBox(sales, 9, info.StockDate));
    salesForm->addRow(Caption(T::SellDate), textBox(sales, 10, info.SellDate));
    salesForm->addRow(Caption(T::Seller), textBox(sales, 11, info.Seller));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    connect(AddDialogButton(buttons, this, "CommandHelp", ButtonText::Help), &QPushButton::clicked,
            this, [] { openHelp(HelpContext); });
    connect(AddDialogButton(buttons, this, "CommandClose", ButtonText::Close),
            &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sales);
    layout->addLayout(buttons);
}

} // namespace zrp::ui
