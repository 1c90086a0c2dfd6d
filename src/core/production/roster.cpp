/*
 * Loads a production roster: the file is read with a size limit, split into CSV records that
 * remember their starting line, checked for known and unrepeated header columns, and then each
 * row's fields are checked one by one. RowReader adds every refusal to one shared error list and
 * parsing goes on, so a single pass reports all the file's faults. The roster is returned only
 * when that list stays empty. ApplyRosterRow later writes a row's given fields over a copy of the
 * golden document, and CsvField writes fields that SplitCsv reads back the same.
 */
#include "core/production/roster.h"

#include "core/app/file_read.h"
#include "core/features/emb_message.h"
#include "core/image/document.h"
#include "core/lang/captions_production.h"
#include "core/lang/messages.h"
#include "core/link/memory_map.h"

#include <QHash>

namespace zrp {

namespace {

// A roster of thousands of radios stays far below this.
constexpr qint64 MaxRosterSize = 4 * 1024 * 1024;
constexpr int SerialNoLength = 16;
// The stored forms of the FleetSync own settings are the number a dealer
// names minus 99 (fleet) and minus 999 (ID).
constexpr int FleetLow = 100, FleetHigh = 349, FleetStoredOffset = 99;
constexpr int IdLow = 1000, IdHigh = 4999, IdStoredOffset = 999;

// The characters the editors take: the embedded message field discards codes
// above 127, and a control character is an error of the document check.
bool printableAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

// Checks one field at a time. A value it refuses is still returned, so the row is built and
// parsing goes on. ParseRoster then drops the whole roster because the error list is no longer
// empty.
class RowReader {
public:
    RowReader(const QString& name, QStringList& errors) : name_(name), errors_(errors) {}

    std::optional<QString> text(const QString& column, const QString& value, int line,
                                int maxLength) {
        // An empty cell means the column is left blank for this row: nullopt, so ApplyRosterRow
        // keeps the golden document's value.
        if (value.isEmpty()) return std::nullopt;
        if (value.size() > maxLength)
            refuse(Caption(RosterText::TooLong)
                       .arg(name_)
                       .arg(line)
                       .arg(column, value)
                       .arg(maxLength));
        else if (!printableAscii(value))
            refuse(Caption(RosterText::BadCharacter).arg(name_).arg(line).arg(column, value));
        return value;
    }

    std::optional<int> number(const QString& column, const QString& value, int line, int low,
                              int high) {
        if (value.isEmpty()) return std::nullopt;
        bool ok = false;
        // The value is trimmed, so " 120 " reads as 120. "12a" fails toInt, and so does a number
        // outside low..high; both are refused.
        const int n = value.trimmed().toInt(&ok);
        if (!ok || n < low || n > high)
            refuse(Caption(RosterText::NotInRange)
                       .arg(name_)
                       .arg(line)
                       .arg(column, value)
                       .arg(low)
                       .arg(high));
        return n;
    }

    void refuse(const QString& error) { errors_ << error; }

private:
    // Held by reference: the name and list given to the constructor must outlive the reader, as
    // ParseRoster's own parameters do.
    const QString& name_;
    QStringList& errors_;
};

} // namespace

bool SplitCsv(const QString& text, QList<QStringList>& records, QList<int>& lines, int& badLine) {
    records.clear();
    lines.clear();
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const int start = line;
        QStringList fields;
        QString field;
        bool quoted = false;
        for (; i < n; ++i) {
            const QChar c = text[i];
            if (quoted) {
                // Inside quotes, a doubled quote stands for one literal quote and consumes both
                // characters.
                if (c == u'"' && i + 1 < n && text[i + 1] == u'"') {
                    field += c;
                    ++i;
                } else if (c == u'"') {
                    quoted = false;
                } else {
                    if (c == u'\n') ++line;
                    field += c;
                }
            } else if (c == u'"' && field.isEmpty()) {
                quoted = true;
            } else if (c == u',') {
                fields << field;
                field.clear();
            } else if (c == u'\n') {
                ++i;
                ++line;
                break;
            } else if (c != u'\r') {
                field += c;
            }
        }
        // The text ended inside a quoted field. The record's first line is reported, since that is
        // where the open quote began.
        if (quoted) {
            badLine = start;
            return false;
        }
        fields << field;
        // Blank lines separate nothing: they are no record.
        if (fields.size() == 1 && fields.first().isEmpty()) continue;
        records << fields;
        lines << start;
    }
    return true;
}

// Quotes only when a comma, quote or line break would be misread, e.g. `say "hi"` becomes `"say
// ""hi"""`, which SplitCsv reads back unchanged.
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

const RosterRow* Roster::rowForSerial(const QString& serialNo) const {
    // An empty serial matches nothing, not even rows that give no serial.
    if (serialNo.isEmpty()) return nullptr;
    for (const RosterRow& row : rows)
        if (row.serialNo == serialNo) return &row;
    return nullptr;
}

std::optional<Roster> ParseRoster(const QString& name, const QByteArray& bytes,
                                  QStringList& errors) {
    errors.clear();
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1); // a spreadsheet's byte order mark
    QList<QStringList> records;
    QList<int> lines;
    int badLine = 0;
    if (!SplitCsv(text, records, lines, badLine)) {
        errors << Caption(RosterText::OpenQuote).arg(name).arg(badLine);
        return std::nullopt;
    }
    // A header and at least one data row are required.
    if (records.size() < 2) {
        errors << Caption(RosterText::NoRows).arg(name);
        return std::nullopt;
    }
    QStringList header;
    for (const QString& column : records.first())
        header << column.trimmed();
    // Every column is checked. indexOf finds the first occurrence, so each later repeat of a name
    // is reported as a column given twice.
    for (int c = 0; c < header.size(); ++c) {
        if (!RosterColumns.contains(header[c]))
            errors << Caption(RosterText::UnknownColumn)
                          .arg(name)
                          .arg(lines.first())
                          .arg(header[c], RosterColumns.join(QStringLiteral(", ")));
        else if (header.indexOf(header[c]) != c)
            errors << Caption(RosterText::ColumnTwice).arg(name).arg(lines.first()).arg(header[c]);
    }
    if (!errors.isEmpty()) return std::nullopt;

    Roster roster;
    roster.path = name;
    RowReader read(name, errors);
    QHash<QString, int> serialLines;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const QStringList& fields = records[r];
        const int line = lines[r];
        // A row with the wrong number of fields is not added; the recorded refusal already dooms
        // the roster.
        if (fields.size() != header.size()) {
            read.refuse(Caption(RosterText::FieldCount)
                            .arg(name)
                            .arg(line)
                            .arg(fields.size())
                            .arg(header.size()));
            continue;
        }
        RosterRow row;
        row.line = line;
        for (int c = 0; c < header.size(); ++c) {
            const QString& column = header[c];
            const QString& value = fields[c];
            if (column == QLatin1String("EmbMsgLine1"))
                row.embMsgLine1 = read.text(column, value, line, EmbMsgLineLength);
            else if (column == QLatin1String("EmbMsgLine2"))
                row.embMsgLine2 = read.text(column, value, line, EmbMsgLineLength);
            else if (column == QLatin1String("OwnFleet"))
                row.ownFleet = read.number(column, value, line, FleetLow, FleetHigh);
            else if (column == QLatin1String("OwnId"))
                row.ownId = read.number(column, value, line, IdLow, IdHigh);
            else if (column == QLatin1String("Password"))
                row.password = read.text(column, value, line, PasswordSize);
            else
                row.serialNo =
                    read.text(column, value.trimmed(), line, SerialNoLength).value_or(QString());
        }
        if (!row.serialNo.isEmpty()) {
            // value() gives 0 for a serial not seen yet. Lines start at 1, so 0 reliably means a
            // first occurrence; a repeat names the line where it was first seen.
            if (const int first = serialLines.value(row.serialNo))
                read.refuse(Caption(RosterText::SerialTwice)
                                .arg(name)
                                .arg(line)
                                .arg(row.serialNo)
                                .arg(first));
            else
                serialLines.insert(row.serialNo, line);
        }
        roster.rows << row;
    }
    if (!errors.isEmpty()) return std::nullopt;
    return roster;
}

std::optional<Roster> LoadRoster(const QString& path, QStringList& errors) {
    // Reading stops at MaxRosterSize. A missing file gets its own message; any other refusal is
    // described by Msg::FileRefusal.
    const FileRead file = readRegularFile(path, MaxRosterSize);
    if (!file) {
        errors = QStringList{file.outcome == FileRead::Missing
                                 ? Caption(ProductionText::NoSuchFile).arg(path)
                                 : Msg::FileRefusal(path, file)};
        return std::nullopt;
    }
    return ParseRoster(path, file.bytes, errors);
}

void ApplyRosterRow(Document& doc, const RosterRow& row) {
    if (row.embMsgLine1) StoreEmbMsgLine(doc.Image.EmbMessage.EmbMsgLine1, *row.embMsgLine1);
    if (row.embMsgLine2) StoreEmbMsgLine(doc.Image.EmbMessage.EmbMsgLine2, *row.embMsgLine2);
    // Only the fields the row gives are written. OwnFleet 120 is stored as 21, and OwnId 1000 is
    // stored as 1.
    if (row.ownFleet) doc.Image.FleetSetup.OwnFleet = int16_t(*row.ownFleet - FleetStoredOffset);
    if (row.ownId) doc.Image.FleetSetup.OwnId = *row.ownId - IdStoredOffset;
}

} // namespace zrp
