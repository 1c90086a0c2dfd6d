#pragma once

#include <QAbstractTableModel>

namespace zrp {
class Document;
struct ChannelRecord;
} // namespace zrp

namespace zrp::ui {

class ChannelEditState;

// The channel table's cells: the 16 rows of the current group, read from the
// document on every call. Columns 1..9 carry the field of the same code, column
// 0 the row number and column 10 the ">>" that opens the channel edit dialog.
// A committed cell goes through SaveChannelCell; the document's signals bring
// the change back here.
class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int RowCount = 16;
    static constexpr int ColumnCount = 11;
    static constexpr int ChColumn = 0;
    static constexpr int RxColumn = 1;
    static constexpr int TxColumn = 2;
    static constexpr int EncodeColumn = 4;
    static constexpr int OptSignalColumn = 7;
    static constexpr int PttIdColumn = 8;
    static constexpr int SpacingColumn = 9;
    static constexpr int MoreColumn = 10;

    ChannelTableModel(Document& doc, ChannelEditState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Commits a cell text unless it is the text the cell already shows, so
    // that moving through cells changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The text of a cell of the current group, row 1..16, column 0..10.
    QString cellText(int row, int column) const;

    // Every cell shows the document again (after a row or the group changed).
    void refreshRow(int row);
    void refreshAll();
    // The header texts of the current language.
    void refreshHeaders();

private:
    const ChannelRecord* recordOfRow(int row) const;

    Document& doc_;
    ChannelEditState& state_;
};

} // namespace zrp::ui
