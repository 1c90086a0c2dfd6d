#pragma once

#include "core/channels/batch.h"

#include <QDialog>
#include <QList>
#include <QPair>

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
    // `items`: the program's batch item flags, changed from the item page.
    FrmCHBatch(Document& doc, BatchItemSettings& items, QWidget* parent = nullptr);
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
    // The list, the random tick, the interval and the direction of one tone.
    struct ToneControls {
        QComboBox* list = nullptr;
        QCheckBox* random = nullptr;
        QLineEdit* interval = nullptr;
        QRadioButton* increase = nullptr;
        QRadioButton* decrease = nullptr;
    };
    // How a typed number is put right when its field is left.
    enum class FieldRule { Channel, RxFrequency, TxFrequency, Step, Count, Ctcss };

    QLineEdit* addField(const QString& name, int maxLength, bool allowPoint, FieldRule rule);
    QRadioButton* addOption(const QString& name, QButtonGroup* group, int id);
    QCheckBox* addCheck(const QString& name);
    QLabel* addLabel(int textId);
    QGroupBox* addBox(int textId);
    void buildRangeControls(QWidget* page);
    QWidget* buildValuePage();
    QWidget* buildItemPage();
    void addItem(int checkIndex, BatchItem item, QWidget* controls);
    void updateDependencies();
    void normalise(QLineEdit* field, FieldRule rule);
    BatchEdit currentEdit() const;
    void switchPage();

    Document& doc_;
    BatchItemSettings& batchItems_;
    QStackedWidget* pages_;
    QPushButton* fun_;
    QList<Item> items_;
    // The value fields of the items, with their rules: what Apply puts right first.
    struct ItemField {
        BatchItem item;
        QLineEdit* field;
        FieldRule rule;
    };
    QList<ItemField> itemFields_;
    // Captions read by number: the control and its text number.
    QList<QPair<QWidget*, int>> numbered_;

    // The range of channels (Option1_*, Text1_*, Check4).
    QRadioButton* allChannels_ = nullptr;
    QLineEdit* firstChannel_ = nullptr;
    QLineEdit* lastChannel_ = nullptr;
    QCheckBox* clearOutside_ = nullptr;
    // RX frequency (Text2_0, Text2_1, Option2_*).
    QLineEdit* rxStart_ = nullptr;
    QLineEdit* rxStep_ = nullptr;
    QRadioButton* rxIncrease_ = nullptr;
    QRadioButton* rxDecrease_ = nullptr;
    // TX frequency (Option3_*, Text2_2 .. Text2_4, Option4_*, Option5_*).
    QRadioButton* txSameAsRx_ = nullptr;
    QRadioButton* txByOffset_ = nullptr;
    QRadioButton* txFromStart_ = nullptr;
    QLineEdit* txOffset_ = nullptr;
    QRadioButton* offsetPlus_ = nullptr;
    QRadioButton* offsetMinus_ = nullptr;
    QLineEdit* txStart_ = nullptr;
    QLineEdit* txStep_ = nullptr;
    QRadioButton* txIncrease_ = nullptr;
    QRadioButton* txDecrease_ = nullptr;
    // Tones (Combo1_0/1, Check3_*, Text2_5/6, Option9_*, Option10_*).
    ToneControls decode_;
    ToneControls encode_;
    QCheckBox* encodeSameAsDecode_ = nullptr;
    // Fixed values (Combo1_2, Combo1_5, Combo1_6, Check1_*, Text3).
    QComboBox* txPower_ = nullptr;
    QComboBox* spacing_ = nullptr;
    QComboBox* busyLockout_ = nullptr;
    QCheckBox* scanAdd_ = nullptr;
    QCheckBox* talkAround_ = nullptr;
    QCheckBox* reverse_ = nullptr;
    QLineEdit* customCtcss_ = nullptr;
    // The item page's buttons (CommandSelAll, CommandSelNone).
    QPushButton* selectAll_ = nullptr;
    QPushButton* selectNone_ = nullptr;
};

} // namespace zrp::ui
