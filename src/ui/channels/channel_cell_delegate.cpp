/*
 * Supplies the channel table's in-place editors. The two frequency columns get a number field, and
 * the others get a drop-down list whose items depend on the column. editor_ and index_ track the
 * editor most recently created; destroyEditor clears the tracking and closeOpenEditor commits or
 * closes it from outside. committing_ stops setModelData from re-entering. The event filter turns
 * Return, Enter and Tab into enterPressed and F1 into the column's help page.
 */
#include "ui/channels/channel_cell_delegate.h"

#include "core/channels/channel_captions.h"
#include "core/image/codecs.h"
#include "ui/channels/channel_table_model.h"
#include "ui/channels/number_field.h"
#include "ui/common/help.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace zrp::ui {

namespace {

bool isFrequencyColumn(int column) {
    return column == ChannelTableModel::RxColumn || column == ChannelTableModel::TxColumn;
}

// Help pages of the cells (F1 in an editor); 0 for the columns without one.
int helpContextOf(int column) {
    // Columns 7 and 8 and any unlisted column return 0. F1 in those editors is still swallowed,
    // but no help opens.
    switch (column) {
    case 1:
        return 3102;
    case 2:
        return 3103;
    case 3:
        return 3104;
    case 4:
        return 3105;
    case 5:
        return 3106;
    case 6:
        return 3109;
    case 9:
        return 3107;
    default:
        return 0;
    }
}

} // namespace

QString ChannelCellDelegate::editorName(int column) {
    // Columns that share a kind of list share a name: both tone columns give "Combo1", and columns
    // 6 and 8 both give "Combo4".
    switch (column) {
    case 1:
    case 2:
        return QStringLiteral("Text1");
    case 3:
    case 4:
        return QStringLiteral("Combo1");
    case 5:
        return QStringLiteral("Combo2");
    case 6:
    case 8:
        return QStringLiteral("Combo4");
    case 7:
        return QStringLiteral("Combo5");
    case 9:
        return QStringLiteral("Combo3");
    default:
        return {};
    }
}

QStringList ChannelCellDelegate::listItems(int column) {
    namespace C = ChannelCaptions;
    switch (column) {
    case 3:
    case 4:
        return ToneList();
    case 5:
        return Captions(C::TxPower);
    case 6:
        return Captions(C::ScanAdd);
    case 7:
        return Captions(C::OptSignal);
    case 8:
        return Captions(C::PttId);
    case 9:
        return Captions(C::Spacing);
    default:
        return {};
    }
}

QWidget* ChannelCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
    const int column = index.column();
    QWidget* editor = nullptr;
    if (isFrequencyColumn(column)) {
        auto* text = new QLineEdit(parent);
        MakeNumberField(text, FrequencyMaxLength);
        text->setAlignment(Qt::AlignCenter);
        editor = text;
    } else {
        auto* list = new QComboBox(parent);
        list->addItems(listItems(column));
        list->setMaxVisibleItems(16);
        // Choosing an entry commits it at once; the list stays over the cell.
        auto* self = const_cast<ChannelCellDelegate*>(this);
        // activated comes only from a user choice, not from setCurrentIndex in setEditorData, so
        // filling the editor does not commit anything.
        connect(list, &QComboBox::activated, self, [self, list] { emit self->commitData(list); });
        editor = list;
    }
    editor->setObjectName(editorName(column));
    editor_ = editor;
    index_ = index;
    return editor;
}

void ChannelCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == editor_) editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void ChannelCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        line->selectAll();
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // Text that is not in the list makes findText return -1, which leaves no selection.
        // setModelData then writes nothing for this list.
        list->setCurrentIndex(list->findText(text));
    }
}

void ChannelCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    // If setModelData is reached again while setData is still running, it returns at once, so one
    // edit is written only once.
    if (committing_) return;
    QScopedValueRollback guard(committing_, true);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text());
    else if (auto* list = qobject_cast<QComboBox*>(editor); list && list->currentIndex() >= 0)
        model->setData(index, list->currentText());
}

void ChannelCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const {
    QRect cell = option.rect;
    // A list keeps its own height; it only takes the cell's place and width.
    if (qobject_cast<QComboBox*>(editor))
        cell.setHeight(std::max(cell.height(), editor->sizeHint().height()));
    editor->setGeometry(cell);
}

void ChannelCellDelegate::closeOpenEditor(bool commit) {
    QWidget* editor = editor_;
    if (!editor) return;
    if (commit) emit commitData(editor);
    // The commit may have closed it already (a refill of the table).
    if (editor_ == editor) emit closeEditor(editor);
}

bool ChannelCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    // While a commit is running, a focus loss skips the base filter, which would otherwise commit
    // and close the editor on its own. The event still reaches the editor.
    if (event->type() == QEvent::FocusOut && committing_) return false;
    if (event->type() == QEvent::KeyPress) {
        auto* editor = qobject_cast<QWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return, Enter and Tab are consumed here, so none of them reaches the base filter's own
        // commit-and-close handling. The receiver of enterPressed decides what happens next.
        if (editor && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)) {
            emit enterPressed(editor);
            return true;
        }
        // F1 is handled only for the tracked editor, because index_ belongs to that editor.
        if (editor && key == Qt::Key_F1 && editor == editor_) {
            if (const int context = helpContextOf(index_.column())) openHelp(context);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace zrp::ui
