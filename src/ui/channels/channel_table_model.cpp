/*
 * Serves the channel table's cells straight from the document. Each call looks up the channel at
 * the current group's row and formats one field, so nothing is cached, and the refresh methods
 * only tell the view to ask again. A committed edit goes back through SaveChannelCell, and is
 * skipped when the text has not changed. Rows are 1-based inside the model and 0-based in indexes,
 * so every entry point converts by one.
 */
#include "ui/channels/channel_table_model.h"

#include "core/channels/channel_ops.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/lang/captions_channels.h"
#include "ui/channels/channel_edit_state.h"

namespace zrp::ui {

namespace {
const QString MoreText = QStringLiteral(">>");
}

ChannelTableModel::ChannelTableModel(Document& doc, ChannelEditState& state, QObject* parent)
    : QAbstractTableModel(parent), doc_(doc), state_(state) {}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RowCount;
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

const ChannelRecord* ChannelTableModel::recordOfRow(int row) const {
    // FindChannel gives 0 when the group has no channel at that row. Such a row shows blank data
    // cells, but still shows its number and the ">>".
    const int position = doc_.FindChannel(ChannelNumber(state_.CurrentGroup, row));
    return position ? &doc_.Image.channel(position) : nullptr;
}

QString ChannelTableModel::cellText(int row, int column) const {
    if (column == ChColumn) return QString::number(row);
    if (column == MoreColumn) return MoreText;
    const ChannelRecord* record = recordOfRow(row);
    if (!record) return {};
    switch (column) {
    case RxColumn:
        return CodeToFreq(doc_, record->RxFreq.text(), false);
    case TxColumn:
        return CodeToFreq(doc_, record->TxFreq.text(), false);
    // The encode tone is blanked for a channel without a TX frequency. The RX and TX columns go
    // through CodeToFreq, and every other column reads the field whose code equals the column.
    case EncodeColumn:
        return HasTxFreq(*record) ? ChannelFieldText(*record, ChannelField::TxTone) : QString();
    default:
        return ChannelFieldText(*record, ChannelField(column));
    }
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit share one text, so an editor opens with exactly what the cell shows;
        // setData relies on this to notice that nothing changed.
        return cellText(index.row() + 1, index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return Captions(ChannelTableText::Headers).value(section);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only columns 1..9 take edits: the row number in 0 and the ">>" in 10 never do.
    if (index.column() >= RxColumn && index.column() <= SpacingColumn) f |= Qt::ItemIsEditable;
    return f;
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int row = index.row() + 1;
    const QString text = value.toString();
    // Leaving a frequency such as "145.500" as it stands therefore writes nothing to the document.
    if (text != cellText(row, index.column()))
        SaveChannelCell(doc_, state_.CurrentGroup, row, ChannelField(index.column()), text);
    // Returns true even when nothing was saved, so the view takes the commit as accepted.
    return true;
}

void ChannelTableModel::refreshRow(int row) {
    // The row is 1-based: refreshRow(3) refreshes model row 2, across columns 0..10.
    emit dataChanged(index(row - 1, 0), index(row - 1, ColumnCount - 1));
}

void ChannelTableModel::refreshAll() {
    emit dataChanged(index(0, 0), index(RowCount - 1, ColumnCount - 1));
}

void ChannelTableModel::refreshHeaders() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

} // namespace zrp::ui
