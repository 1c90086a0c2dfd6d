#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace zrp {
class Document;
}

namespace zrp::ui {

class ChannelCellDelegate;
class ChannelEditState;
class ProgramContext;
class ChannelTableModel;
class ChannelTableRows;

// The "Channel Information" child window: the channels of one group as a grid
// ("MSFlexGrid1") edited in place. Entering a cell opens its editor over it;
// leaving the cell commits the value into the document at once. A channel
// gets its RX frequency first and its encode tone only after a TX frequency.
class FrmCommChInfo : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContext = 3100;

    explicit FrmCommChInfo(ProgramContext& program, QWidget* parent = nullptr);
    ~FrmCommChInfo() override;

    // Captions and contents again in the current language.
    void ReShowChInfoByLanguage();
    // Shows the current group: its unknown signalling codes become none in the
    // document, then every row again and the open editor.
    void SetGridData();
    // Every row of the current group again from the document.
    void ShowAllFredata();
    // One row 1..16 of the current group again.
    void reShowGrid(int row);
    // Opens the editor of the current cell (or the channel edit dialog for "More").
    void EnterGridEdit();
    // True when the row 1..16 has an RX frequency.
    bool FlexConcludeRx(int row) const;
    // Enter moves on: to the next column, after the last one to column 1 of
    // the next row; after the last row to row 1 (the table wraps in its group).
    void GridNextLine();
    void GridNextCol();
    // Commits the open in-cell editor, if any, and puts it away.
    void SaveShowGridData();

    // The grid row 1..16 and column 0..10 of the current cell.
    int currentRow() const;
    int currentColumn() const;
    // The open in-cell editor, or nullptr.
    QWidget* openEditor() const;
    // The whole-row operations and the row selection.
    ChannelTableRows& rows() const { return *rows_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitShowGrid();
    void ChangShowByLanguage();
    void fitColumnWidths();
    void SetShowEditData();
    void setTitleRow(int row);
    void moveTo(int row, int column);
    void onCurrentChanged(const QModelIndex& current);
    void enterCell(int row, int column);
    void onEditorEnter(QWidget* editor);
    void onGroupChosen(int index);
    void onChannelChanged(int channelNo);
    void openChannelEdit();

    ProgramContext& program_;
    Document& doc_;
    ChannelEditState& state_;
    ChannelTableModel* model_;
    ChannelCellDelegate* delegate_;
    QTableView* grid_;
    ChannelTableRows* rows_;
    QLabel* groupLabel_;
    QComboBox* groups_;
    QPushButton* channelEdit_;
    bool firstActivation_ = true;
};

} // namespace zrp::ui
