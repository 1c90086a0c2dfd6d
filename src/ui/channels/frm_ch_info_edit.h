#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace zrp {
class Document;
enum class ChannelField : int;
} // namespace zrp

namespace zrp::ui {

class ChannelEditState;

// The "Channel Edit" dialog: every setting of one channel of the table's
// group, including those without a column. Non-modal beside the table, whose
// row it follows; every change is committed at once through SaveChannelCell.
//
// Controls keep their form names; the members of a control array are named
// with their index: "Combo2_0" .. "Combo2_8", "Check1_0" .. "Check1_2".
class FrmCHInfoEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContext = 3100;
    static constexpr int ListCount = 9;
    // Combo2 indexes.
    enum List {
        Decode,
        Encode,
        OptSignal,
        SpUnmute,
        TxPower,
        Spacing,
        BusyLockout,
        PttId,
        Autodial
    };
    // Check1 indexes.
    enum Check { ScanAdd, Reverse, TalkAround };

    FrmCHInfoEdit(Document& doc, ChannelEditState& state, QWidget* parent = nullptr);
    ~FrmCHInfoEdit() override;

    // Shows a channel: with `fromTable` the table's row (EditRow), else the
    // row chosen in the channel selector, which then becomes EditRow.
    void SetGridEditData(bool fromTable);

    // The row 1..16 shown.
    int selectedRow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChangShowByLanguage();
    void showEmptyChannel();
    void showChannel(int position);
    void fillList(int index, const QStringList& items, const QString& text, bool enabled);
    void commit(ChannelField code, const QString& value);
    void commitText(QLineEdit* field);
    void onListChosen(int index);
    void onCheckClicked(int index);

    Document& doc_;
    ChannelEditState& state_;
    bool ready_ = false;
    QComboBox* channel_;
    QLineEdit* rx_;
    QLineEdit* tx_;
    QLineEdit* ctcss_;
    std::array<QComboBox*, ListCount> lists_{};
    std::array<QCheckBox*, 3> checks_{};
    QList<QLabel*> labels_;
};

} // namespace zrp::ui
