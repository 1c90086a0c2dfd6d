#pragma once

#include "core/channels/batch.h"

#include <QDialog>
#include <QMap>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace zrp {
class Document;
}

namespace zrp::ui {

// The modal batch channel edit: fills a range of channels in one step. One
// page holds the values, the other the items that take part (kept in
// "BatchFun.ini" at every change). Every caption is read by number from the
// language text file.
//
// Controls keep their form names; members of a control array carry their
// index: "Text2_0" .. "Text2_6", "Combo1_0", "Check2_22", "Option3_1", ...
class FrmCHBatch : public QDialog {
    Q_OBJECT
public:
    explicit FrmCHBatch(Document& doc, QWidget* parent = nullptr);
    ~FrmCHBatch() override;

    // Fills the lists.
    void InitShowList();
    // Every caption in the current language.
    void ChangShowByLanguage();
    // The initial values and the item ticks from the flags.
    void SetShowData();
    // Shows the value controls of the items that are on.
    void ShowBatchFun();
    // Applies the values to the chosen range of channels.
    void Apply();

private:
    struct Item {
        BatchItem item;
        QCheckBox* check;  // on the item page
        QWidget* controls; // on the value page
    };

    QLineEdit* addField(const QString& name, int maxLength, bool allowPoint);
    QRadioButton* addOption(const QString& name, QButtonGroup* group, int id);
    QCheckBox* addCheck(const QString& name);
    QLabel* addLabel(int textId);
    QGroupBox* addBox(int textId);
    void buildRangeControls(QWidget* page);
    QWidget* buildValuePage();
    QWidget* buildItemPage();
    void addItem(int checkIndex, BatchItem item, QWidget* controls);
    void updateDependencies();
    void normalise(QLineEdit* field);
    BatchEdit currentEdit() const;
    void switchPage();

    Document& doc_;
    QStackedWidget* pages_;
    QPushButton* fun_;
    QList<Item> items_;
    // Every control by its name, for the dependencies and the apply.
    QMap<QString, QWidget*> controls_;
    // Captions read by number: the control and its text number.
    QList<QPair<QWidget*, int>> numbered_;

    template <typename T> T* control(const QString& name) const {
        return static_cast<T*>(controls_.value(name));
    }
};

} // namespace zrp::ui
