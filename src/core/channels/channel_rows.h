#pragma once

#include "core/image/radio_image.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Operations on whole rows of the channel table: the channel numbers of one
// group. Each is one undoable step, tells the open windows and ends with the
// priority-channel recheck. `rows` are rows 1..16 of the group, in any order.
namespace zrp {

class Document;

// Each selected row swaps with its neighbour above (step -1) or below (+1),
// empty or not, so a block of rows moves as one. False, with nothing changed,
// when a row would leave the group.
bool MoveChannelRows(Document& doc, int group, const QList<int>& rows, int step);

// The channels from `row` down move one row down, `row` becomes empty. Refused
// with a message when row 16 holds a channel.
bool InsertChannelRow(Document& doc, int group, int row);

// Removes the channels of the rows; the rows become empty, nothing moves.
void DeleteChannelRows(Document& doc, int group, const QList<int>& rows);

// Rows as copied: the record of each row in row order, nothing for an empty row.
struct CopiedRows {
    QString bandText; // the band the frequencies belong to
    QList<std::optional<ChannelRecord>> records;
};
CopiedRows CopyChannelRows(const Document& doc, int group, const QList<int>& rows);

// The rows as they travel on the clipboard between windows and programs, and
// back; nothing for bytes that are not such rows.
QByteArray EncodeCopiedRows(const CopiedRows& rows);
std::optional<CopiedRows> DecodeCopiedRows(const QByteArray& bytes);

// Whether `count` rows fit from `firstRow` down; a message when they do not.
bool PastedRowsFit(Document& doc, int firstRow, int count);

// Fills the rows from `firstRow` down with the copied records exactly (an empty
// copied row empties its row). Refused, as PastedRowsFit says, past row 16.
// Records of another band are not taken (false, no message): their text form
// goes through the frequency checks instead.
bool PasteChannelRecords(Document& doc, int group, int firstRow, const CopiedRows& rows);

// The rows as tab-separated display texts with the columns of the CSV export,
// the header line first: a spreadsheet takes them as cells.
QString CopiedRowsText(const Document& doc, int group, const QList<int>& rows);

// Fills the rows from `firstRow` down from tab-separated texts (a header line
// names the columns, in the CSV export's names; without one they come in the
// export's order). Each cell is committed as if typed into its editor, with
// the same limits and warnings; a cell that names no value of its column is
// refused, and one message lists every refused cell by row and column. An
// empty RX cell empties its row. False when nothing could be pasted (no rows,
// or past row 16).
bool PasteRowsText(Document& doc, int group, int firstRow, const QString& text);

} // namespace zrp
