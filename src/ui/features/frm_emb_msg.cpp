/*
 * Shows the two lines of the document's embedded message in two line edits and writes them back
 * one line at a time. Each write runs inside a DocumentEdit named after the window and the line.
 * Both fields are refilled from the document at start and whenever it emits stateRestored.
 */
#include "ui/features/frm_emb_msg.h"

#include "core/features/emb_message.h"
#include "core/image/document.h"
#include "core/lang/captions_features.h"
#include "core/lang/captions_undo.h"
#include "ui/common/content_width.h"
#include "ui/common/text_field.h"
#include "ui/features/editor_window.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {
EmbMsgLine& lineOf(Document& doc, int line) {
    return line == 0 ? doc.Image.EmbMessage.EmbMsgLine1 : doc.Image.EmbMessage.EmbMsgLine2;
}
} // namespace

FrmEmbMsg::FrmEmbMsg(Document& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setWindowTitle(Caption(EmbMessageText::Title));
    auto* layout = new QVBoxLayout(this);
    for (int line = 0; line < 2; ++line) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Text%1").arg(line + 1));
        // Typing stops at EmbMsgLineLength characters, and the text-field filter keeps them to
        // 7-bit input.
        field->setMaxLength(EmbMsgLineLength);
        FitTextField(field, EmbMsgLineLength); // a full line is seen whole
        InstallTextFieldFilter(field);
        // The filter turns Enter into Tab, so editingFinished comes from the focus leaving the
        // field.
        connect(field, &QLineEdit::editingFinished, this, [this, line] { commitLine(line); });
        layout->addWidget(field);
        lines_[line] = field;
    }
    layout->addLayout(CloseHelpRow(this, HelpContext));
    showLines();
    // stateRestored refills both fields so they show what the document holds after it changes
    // state.
    connect(&doc_, &Document::stateRestored, this, &FrmEmbMsg::showLines);
}

void FrmEmbMsg::showLines() {
    for (int line = 0; line < 2; ++line)
        lines_[line]->setText(ShownEmbMsgLine(lineOf(doc_, line)));
}

void FrmEmbMsg::commitLine(int line) {
    // The edit object lives until the function returns, so the store below happens within it.
    const DocumentEdit edit(doc_, WindowEditName(EmbMessageText::Title),
                            QStringLiteral("message line %1").arg(line));
    StoreEmbMsgLine(lineOf(doc_, line), lines_[line]->text());
}

void FrmEmbMsg::closeEvent(QCloseEvent* event) {
    // A line still being typed is kept, however the window is closed.
    commitLine(0);
    commitLine(1);
    QWidget::closeEvent(event);
}

} // namespace zrp::ui
