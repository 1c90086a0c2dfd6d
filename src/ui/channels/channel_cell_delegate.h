#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

namespace zrp::ui {

// Creates the channel table's in-cell editors under the names the table has
// always used: the frequency box "Text1" (columns 1 and 2), the tone list
// "Combo1" (3 and 4), "Combo2" power (5), "Combo4" scan add (6) and PTT ID (8),
// "Combo5" optional signalling (7), "Combo3" spacing (9). At most one is open.
class ChannelCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The open editor and the cell it edits; null and invalid when none is open.
    QWidget* openEditor() const { return editor_; }
    QModelIndex openIndex() const { return editor_ ? QModelIndex(index_) : QModelIndex(); }

    // Commits the open editor to its cell and puts it away; with `commit`
    // false it is only put away.
    void closeOpenEditor(bool commit);

    // The entries of a column's list in the current language; none for the
    // columns that are not lists.
    static QStringList listItems(int column);

signals:
    // Enter or Tab in the open editor: the table moves on instead of the view.
    void enterPressed(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Object name of a column's editor.
    static QString editorName(int column);

    mutable QPointer<QWidget> editor_;
    mutable QPersistentModelIndex index_;
    // Set while a commit runs: a message box shown by it takes the focus, and
    // that focus loss must not commit the same editor a second time.
    mutable bool committing_ = false;
};

} // namespace zrp::ui
