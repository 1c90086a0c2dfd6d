/*
 * One combo box per key, each listing the same function texts. Picking an entry writes that key's
 * function into the document inside a DocumentEdit, and the lists are set from the document at
 * start and on every stateRestored.
 */
#include "ui/features/frm_key_assignm.h"

#include "core/features/key_setting.h"
#include "core/image/document.h"
#include "core/lang/captions_features.h"
#include "core/lang/captions_undo.h"
#include "ui/common/text_field.h"
#include "ui/features/editor_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zrp::ui {

FrmKeyAssignm::FrmKeyAssignm(Document& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setWindowTitle(Caption(KeySettingText::Title));
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QStringList functions = KeyFunctionTexts();
    for (int key = 0; key < KeyCount; ++key) {
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("Combo%1").arg(key + 1));
        list->addItems(functions);
        MoveFocusOnEnter(list);
        HelpOnF1(list, FirstListHelpContext + key);
        // activated fires only on a user's choice, not on setCurrentIndex, so refilling the lists
        // writes nothing back.
        connect(list, &QComboBox::activated, this, [this, key](int index) {
            const DocumentEdit edit(doc_, WindowEditName(KeySettingText::Title),
                                    QStringLiteral("key %1").arg(key));
            SaveKeyFunction(doc_, key, index);
        });
        // The label is taken from a fixed per-key table, indexed by the key number.
        form->addRow(new QLabel(QLatin1String(KeySettingText::KeyLabels[std::size_t(key)]), this),
                     list);
        lists_[key] = list;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(CloseHelpRow(this, HelpContext));
    showDocument();
    connect(&doc_, &Document::stateRestored, this, &FrmKeyAssignm::showDocument);
}

void FrmKeyAssignm::showDocument() {
    // StoreShownKeyFunctions runs on the document before the lists are set from it.
    StoreShownKeyFunctions(doc_);
    SetShowData();
}

void FrmKeyAssignm::SetShowData() {
    // Each list shows the entry KeyEntryOfCode gives for that key's code in KeyAssign.
    for (int key = 0; key < KeyCount; ++key)
        lists_[key]->setCurrentIndex(KeyEntryOfCode(KeyCode(doc_.Image.KeyAssign, key)));
}

} // namespace zrp::ui
