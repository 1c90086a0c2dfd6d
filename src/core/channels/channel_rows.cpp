/*
 * Edits the channel table one group at a time by rows: moving, inserting, deleting, copying and
 * pasting. Each operation takes a RowPositions snapshot that maps rows to list positions. It then
 * rewrites channel numbers or records in place, and calls finish to recheck the priority channels
 * and notify windows. Each operation that changes the document opens one DocumentEdit first, so it
 * is one undo step. Rows are copied in two forms. The binary form holds packed records tied to the
 * band. The text form is tab-separated in the CSV export's columns, and a paste reads it back cell
 * by cell through SaveChannelCell.
 */
#include "core/channels/channel_rows.h"

#include "core/app/prompter.h"
#include "core/channels/channel_captions.h"
#include "core/channels/channel_csv.h"
#include "core/channels/channel_ops.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/lang/captions_channels.h"
#include "core/lang/captions_rows.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>
#include <array>

namespace zrp {

namespace {

// The list position of the channel in each row 1..16 of a group, 0 for an empty row.
using RowPositions = std::array<int, ChannelsPerGroup + 1>;

// Index 0 is unused and stays 0 from the value-initialisation.
RowPositions positionsOfGroup(const Document& doc, int group) {
    RowPositions positions{};
    for (int row = 1; row <= ChannelsPerGroup; ++row)
        positions[std::size_t(row)] = doc.FindChannel(ChannelNumber(group, row));
    return positions;
}

// Every channel takes the channel number of the row it now stands in.
void renumber(Document& doc, int group, const RowPositions& positions) {
    // Only ChannelNo changes; records keep their list positions. Moving rows is therefore a
    // permutation of the snapshot followed by this rewrite.
    for (int row = 1; row <= ChannelsPerGroup; ++row)
        if (const int p = positions[std::size_t(row)])
            doc.Image.channel(p).ChannelNo = int16_t(ChannelNumber(group, row));
}

// Drops rows outside 1..16, sorts and removes duplicates; for example, {5, 2, 5, 0} gives {2, 5}.
QList<int> validRows(QList<int> rows) {
    rows.removeIf([](int row) { return row < 1 || row > ChannelsPerGroup; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool validGroup(int group) {
    return group >= 1 && group <= GroupCount;
}

// Every changing row operation ends here, because channel numbers or the set of channels may have
// changed.
void finish(Document& doc) {
    doc.RecheckPriorityChannels();
    doc.notifyChannelsChanged();
}

// The clipboard form: a tag and version, the band, then per row a flag and the
// packed record.
constexpr const char* CopiedRowsTag = "ZRP614TX channel rows";
constexpr qint32 CopiedRowsVersion = 1;

} // namespace

bool MoveChannelRows(Document& doc, int group, const QList<int>& rows, int step) {
    const QList<int> moving = validRows(rows);
    // Only a step of one row, up or down, is accepted.
    if (!validGroup(group) || moving.isEmpty() || (step != -1 && step != 1)) return false;
    // When any selected row is at the edge it moves toward, the whole selection stays put.
    if ((step < 0 && moving.first() == 1) || (step > 0 && moving.last() == ChannelsPerGroup))
        return false;
    const DocumentEdit edit(
        doc, Caption(step < 0 ? ChannelRowsText::MoveUpStep : ChannelRowsText::MoveDownStep));
    RowPositions positions = positionsOfGroup(doc, group);
    // Swapping nearest the target edge first carries a block of rows along as one.
    const auto swapWithNeighbour = [&positions, step](int row) {
        std::swap(positions[std::size_t(row)], positions[std::size_t(row + step)]);
    };
    if (step < 0)
        std::for_each(moving.begin(), moving.end(), swapWithNeighbour);
    else
        std::for_each(moving.rbegin(), moving.rend(), swapWithNeighbour);
    renumber(doc, group, positions);
    finish(doc);
    return true;
}

bool InsertChannelRow(Document& doc, int group, int row) {
    if (!validGroup(group) || row < 1 || row > ChannelsPerGroup) return false;
    RowPositions positions = positionsOfGroup(doc, group);
    // Inserting pushes every row down by one, so an occupied row 16 refuses before any edit is
    // opened.
    if (positions[ChannelsPerGroup] != 0) {
        doc.prompter().message(Caption(ChannelRowsText::InsertRefused), Icon::Exclamation);
        return false;
    }
    const DocumentEdit edit(doc, Caption(ChannelRowsText::InsertStep).arg(row));
    // Rotates entries row..16 right by one: the empty entry of row 16 moves to `row`. For example,
    // with row 5, rows 5..15 become 6..16 and row 5 becomes empty.
    std::rotate(positions.begin() + row, positions.end() - 1, positions.end());
    renumber(doc, group, positions);
    finish(doc);
    return true;
}

void DeleteChannelRows(Document& doc, int group, const QList<int>& rows) {
    if (!validGroup(group)) return;
    const RowPositions positions = positionsOfGroup(doc, group);
    const QList<int> deleting = validRows(rows);
    // The step name counts only the rows that hold a channel.
    const auto count = std::count_if(deleting.begin(), deleting.end(), [&positions](int row) {
        return positions[std::size_t(row)] != 0;
    });
    const DocumentEdit edit(doc, Caption(ChannelRowsText::DeleteStep).arg(count));
    for (const int row : deleting)
        if (const int p = doc.FindChannel(ChannelNumber(group, row))) DeleteChannel(doc, p);
    finish(doc);
}

CopiedRows CopyChannelRows(const Document& doc, int group, const QList<int>& rows) {
    // The band is recorded even for an invalid group, which yields an empty list.
    CopiedRows copied{doc.BandText, {}};
    if (!validGroup(group)) return copied;
    for (const int row : validRows(rows)) {
        const int p = doc.FindChannel(ChannelNumber(group, row));
        // An empty row is kept as nullopt, so a paste reproduces the gaps.
        copied.records.append(p ? std::optional(doc.Image.channel(p)) : std::nullopt);
    }
    return copied;
}

QByteArray EncodeCopiedRows(const CopiedRows& rows) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QByteArray(CopiedRowsTag) << CopiedRowsVersion << rows.bandText
        << qint32(rows.records.size());
    for (const std::optional<ChannelRecord>& record : rows.records)
        out << bool(record) << (record ? packRecord(*record) : QByteArray());
    return bytes;
}

std::optional<CopiedRows> DecodeCopiedRows(const QByteArray& bytes) {
    QDataStream in(bytes);
    QByteArray tag;
    qint32 version = 0, count = 0;
    CopiedRows rows;
    in >> tag >> version >> rows.bandText >> count;
    // Any stream error, wrong tag or version, or a count outside 0..MaxChannels rejects the whole
    // data.
    if (in.status() != QDataStream::Ok || tag != CopiedRowsTag || version != CopiedRowsVersion ||
        count < 0 || count > MaxChannels)
        return std::nullopt;
    const int recordSize = packedSize<ChannelRecord>();
    for (qint32 i = 0; i < count; ++i) {
        bool present = false;
        QByteArray packed;
        in >> present >> packed;
        // A present record must be exactly the packed size of ChannelRecord; the bytes of an
        // absent one are not checked.
        if (in.status() != QDataStream::Ok || (present && packed.size() != recordSize))
            return std::nullopt;
        std::optional<ChannelRecord> record;
        if (present) unpackRecord(packed, record.emplace());
        rows.records.append(record);
    }
    return rows;
}

bool PastedRowsFit(Document& doc, int firstRow, int count) {
    // The rows must end by row 16; for example, 3 rows at row 15 would reach 17 and are refused
    // with a message.
    if (firstRow >= 1 && firstRow + count - 1 <= ChannelsPerGroup) return true;
    doc.prompter().message(Caption(ChannelRowsText::PastePastLastRow).arg(count).arg(firstRow),
                           Icon::Exclamation);
    return false;
}

bool PasteChannelRecords(Document& doc, int group, int firstRow, const CopiedRows& rows) {
    // Rows copied under another band are refused without a message; only the fit check prompts.
    if (!validGroup(group) || rows.bandText != doc.BandText ||
        !PastedRowsFit(doc, firstRow, int(rows.records.size())))
        return false;
    const auto pasted = std::count_if(rows.records.begin(), rows.records.end(),
                                      [](const auto& record) { return record.has_value(); });
    const DocumentEdit edit(doc, Caption(ChannelRowsText::PasteStep).arg(pasted));
    for (int i = 0; i < rows.records.size(); ++i) {
        const int no = ChannelNumber(group, firstRow + i);
        const int p = doc.FindChannel(no);
        const std::optional<ChannelRecord>& record = rows.records[i];
        // An empty copied row empties the target row.
        if (!record) {
            if (p) DeleteChannel(doc, p);
            continue;
        }
        ChannelRecord placed = *record;
        // The record takes the channel number of its target row, whatever row it was copied from.
        placed.ChannelNo = int16_t(no);
        if (p) {
            doc.Image.channel(p) = placed;
        } else if (doc.Image.channelCount() < MaxChannels) {
            doc.Image.ChannelCount = int16_t(doc.Image.channelCount() + 1);
            doc.Image.channel(doc.Image.channelCount()) = placed;
        }
    }
    finish(doc);
    return true;
}

// ---- the rows as text ----

namespace {

// The field each column of the CSV export pastes into, by the column's
// position; the place columns (a paste fills from the chosen row down) and the
// columns no editor shows have none: only the exact form carries those.
std::optional<ChannelField> PastedField(int column) {
    using enum ChannelField;
    // Indexed by position in ChannelCsvText::Columns; columns 0 and 1 are Group and Row, and a
    // column past the table maps to nothing.
    static const std::optional<ChannelField> fields[] = {
        std::nullopt, std::nullopt, RxFreq,    TxFreq,      RxTone,        TxTone,
        TxPower,      ScanAdd,      Spacing,   BusyLockout, SpUnmute,      Reverse,
        TalkAround,   CustomCtcss,  OptSignal, PttId,       AutodialMemory};
    return column >= 0 && column < int(std::size(fields)) ? fields[column] : std::nullopt;
}

QStringList rowCells(const Document& doc, int channelNo) {
    // An empty row still gives Group, Row and empty cells for every other column, so each line has
    // the full width.
    if (const int p = doc.FindChannel(channelNo)) return ChannelCsvCells(doc, doc.Image.channel(p));
    QStringList cells{QString::number(GroupOfChannel(channelNo)),
                      QString::number(RowOfChannel(channelNo))};
    while (cells.size() < ChannelCsvText::Columns.size())
        cells.append(QString());
    return cells;
}

// The entry of a list text in either language, as the current language names it.
std::optional<QString> ListEntry(const TrList& list, const QString& text) {
    // Looks in English first, then Chinese, and returns the entry at the same index in the current
    // language, so a text in either language is accepted.
    for (const int lang : {LangEnglish, LangChinese})
        if (const qsizetype i = list.texts(lang).indexOf(text); i >= 0) return Captions(list).at(i);
    return std::nullopt;
}

// The text a cell commits, in the current language; nothing for a cell that
// names no value of its field.
std::optional<QString> CellValue(ChannelField field, const QString& cell) {
    namespace C = ChannelCaptions;
    switch (field) {
    case ChannelField::RxFreq:
    case ChannelField::TxFreq:
    case ChannelField::CustomCtcss:
        // Only the form is checked here; ranges are checked later by SaveChannelCell.
        if (IsNumeric(cell)) return cell;
        break;
    case ChannelField::RxTone:
    case ChannelField::TxTone:
        // The none word of either language becomes the current one; any other tone name passes
        // unchanged only if ToneToCode knows it.
        if (const auto none = ListEntry(TrList{NoneText}, cell)) return none;
        if (!ToneToCode(cell).isEmpty()) return cell;
        break;
    case ChannelField::TxPower:
        return ListEntry(C::TxPower, cell);
    case ChannelField::ScanAdd:
        return ListEntry(C::ScanAdd, cell);
    case ChannelField::Spacing:
        return ListEntry(C::Spacing, cell);
    case ChannelField::BusyLockout:
        return ListEntry(C::BusyLockout, cell);
    case ChannelField::SpUnmute:
        if (const auto carrier = ListEntry(C::UnmuteCarrier, cell)) return carrier;
        return ListEntry(C::UnmuteTone, cell);
    case ChannelField::OptSignal:
        return ListEntry(C::OptSignal, cell);
    case ChannelField::PttId:
        return ListEntry(C::PttId, cell);
    case ChannelField::AutodialMemory:
        if (AutodialMemoryTexts().contains(cell)) return cell;
        break;
    case ChannelField::Reverse:
    case ChannelField::TalkAround:
        // Only the exact texts "0" and "1" are accepted.
        if (cell == QLatin1String("0") || cell == QLatin1String("1")) return cell;
        break;
    default:
        // PastedField maps no column to the other fields, so they give nothing.
        break;
    }
    return std::nullopt;
}

// Accepts LF or CR LF line ends, skips empty lines and splits each line into tab-separated cells.
QList<QStringList> textLines(const QString& text) {
    QList<QStringList> lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (!line.isEmpty()) lines.append(line.split(QLatin1Char('\t')));
    }
    return lines;
}

} // namespace

QString CopiedRowsText(const Document& doc, int group, const QList<int>& rows) {
    // The header is always English and is followed by one line for every valid row, including
    // empty rows, so a paste keeps the gaps.
    QStringList lines{ChannelCsvText::Columns.texts(LangEnglish).join(QLatin1Char('\t'))};
    if (validGroup(group))
        for (const int row : validRows(rows))
            lines.append(rowCells(doc, ChannelNumber(group, row)).join(QLatin1Char('\t')));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool PasteRowsText(Document& doc, int group, int firstRow, const QString& text) {
    QList<QStringList> lines = textLines(text);
    // The column of each cell: by the header's names (either language), or in the export's order.
    const auto columnNamed = [](const QString& name) {
        // Names are compared trimmed and without regard to case, in either language.
        for (const int lang : {LangEnglish, LangChinese})
            for (int c = 0; c < ChannelCsvText::Columns.size(); ++c)
                if (name.trimmed().compare(
                        ChannelCsvText::Columns.entries[std::size_t(c)].text(lang),
                        Qt::CaseInsensitive) == 0)
                    return c;
        return -1;
    };
    QList<int> columns;
    // The first line counts as a header if any of its cells names a column; its unknown names map
    // to -1 and are ignored. Otherwise every line is data in export order.
    if (!lines.isEmpty() &&
        std::any_of(lines.first().begin(), lines.first().end(),
                    [&](const QString& name) { return columnNamed(name) >= 0; })) {
        for (const QString& name : lines.takeFirst())
            columns.append(columnNamed(name));
    } else {
        for (int c = 0; c < ChannelCsvText::Columns.size(); ++c)
            columns.append(c);
    }
    // A text that held only a header has no rows left and pastes nothing.
    if (!validGroup(group) || lines.isEmpty() || !PastedRowsFit(doc, firstRow, int(lines.size())))
        return false;

    const auto pasted = std::count_if(lines.begin(), lines.end(), [&](const QStringList& cells) {
        for (int c = 0; c < cells.size() && c < columns.size(); ++c)
            if (PastedField(columns[c]) == ChannelField::RxFreq)
                return !cells[c].trimmed().isEmpty();
        return false;
    });
    const DocumentEdit edit(doc, Caption(ChannelRowsText::PasteStep).arg(pasted));
    QStringList refused;
    for (int i = 0; i < lines.size(); ++i) {
        const int row = firstRow + i;
        // The RX cell first: it creates or empties the row the others go into.
        std::vector<std::pair<ChannelField, QString>> values;
        for (int c = 0; c < lines[i].size() && c < columns.size(); ++c) {
            const std::optional<ChannelField> pasted = PastedField(columns[c]);
            if (!pasted) continue;
            const ChannelField field = *pasted;
            const QString cell = lines[i][c].trimmed();
            // An empty RX deletes the channel and an empty TX clears transmit; any other empty
            // cell is skipped, so the field keeps its value.
            const bool mayBeEmpty = field == ChannelField::RxFreq || field == ChannelField::TxFreq;
            if (cell.isEmpty() && !mayBeEmpty) continue;
            const std::optional<QString> value =
                cell.isEmpty() ? std::optional<QString>(QString()) : CellValue(field, cell);
            // A refused cell is listed in the message, and the rest of the row is still pasted.
            if (!value) {
                refused.append(Caption(ChannelRowsText::RefusedCell)
                                   .arg(row)
                                   .arg(Captions(ChannelCsvText::Columns).at(columns[c]), cell));
                continue;
            }
            values.emplace_back(field, *value);
        }
        // RX moves to the front with the other values in their order, because SaveChannelCell
        // drops non-RX values for an empty row.
        std::stable_partition(values.begin(), values.end(),
                              [](const auto& v) { return v.first == ChannelField::RxFreq; });
        for (const auto& [field, value] : values)
            SaveChannelCell(doc, group, row, field, value);
    }
    // The windows are brought up to date before the message about refused cells is shown.
    finish(doc);
    if (!refused.isEmpty())
        doc.prompter().message(Caption(ChannelRowsText::RefusedCells) + QLatin1Char('\n') +
                                   refused.join(QLatin1Char('\n')),
                               Icon::Exclamation);
    return true;
}

} // namespace zrp
