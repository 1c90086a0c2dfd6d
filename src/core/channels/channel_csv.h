#pragma once

#include "core/app/file_read.h"
#include "core/image/radio_image.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The channel list as CSV, one row per channel: what export-csv writes and what
// an import reads back. The first columns are those a user edits in a
// spreadsheet (display texts of the current language); the columns after them
// carry every other field of the channel record, so that a plan survives the
// round trip unchanged.
namespace zrp {

class Document;

// The whole channel list: the English header row, then one row per channel in
// channel-number order, lines ended by CR LF, UTF-8.
QByteArray ChannelsCsv(const Document& doc);

// The cells of one channel's row, in the columns of ChannelCsvText::Columns.
QStringList ChannelCsvCells(const Document& doc, const ChannelRecord& record);

// The largest CSV an import reads: far more than 128 channels ever need.
constexpr qint64 MaxChannelsCsvSize = 1 << 20;

// The CSV file, when it is a regular file within the limit.
FileRead ReadChannelsCsvFile(const QString& path);
// Why a CSV file was not read, in the current language: the refusal of the
// file, or "file error." for a missing one.
QString CsvFileError(const QString& path, const FileRead& read);

// A cell (or, with column 0, a whole line) that the import refuses.
struct CsvRefusal {
    int line = 0;   // 1-based line of the file where the row starts
    int column = 0; // 1-based column, 0 for the whole line
    QString columnName;
    QString reason;
    friend bool operator==(const CsvRefusal&, const CsvRefusal&) = default;
};

// "line 3, column 5 (Decode): "D999N" is not in the tone list", in the current language.
QString CsvRefusalText(const CsvRefusal& refusal);

struct ChannelsCsvImport {
    RadioImage image;           // the base image with the CSV's channel list
    QList<CsvRefusal> refusals; // when not empty, `image` is not to be used
    bool ok() const { return refusals.isEmpty(); }
};

// The base document's image with its channel list taken from the CSV. The
// header row names the columns in either language, in any order; rows come in
// any order and are placed by Group and Row. Each cell is stored as it stands,
// without the side effects an editor's choice has; an empty cell (and a missing
// column) keeps the base channel's value, or the start value of a new channel,
// except an empty TX, which means no transmit frequency. A cell that shows what
// the base channel holds keeps the base's bytes. Base channels the CSV does not
// list are removed; new ones are appended in channel-number order, and the
// priority channels are rechecked when the set of channels changed.
ChannelsCsvImport ImportChannelsCsv(const Document& base, const QByteArray& csv);

} // namespace zrp
