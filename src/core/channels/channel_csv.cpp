/*
 * Exports the channels of a Document as CSV and imports such a CSV into a new radio image, with
 * every refused cell or line reported by its line and column. rowCells gives one text per column
 * in Col order; the export quotes it, and the import compares it with each row to tell which cells
 * really changed. The import runs parseCsv, then CsvImporter maps the header names to columns and
 * reads each row into a ChannelRecord keyed by channel number. Only when nothing was refused does
 * buildImage lay out the base channels in their order followed by the new ones. At the end the
 * refusals are sorted into reading order.
 */
#include "core/channels/channel_csv.h"

#include "core/channels/channel_captions.h"
#include "core/channels/channel_ops.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/lang/captions_channels.h"
#include "core/lang/messages.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <limits>
#include <map>

namespace zrp {

namespace {

// In the order of ChannelCsvText::Columns, which is the order of the export.
enum class Col {
    // Each value indexes ChannelCsvText::Columns, and rowCells returns its cells in this order,
    // since readRow looks them up with shown[int(col)]; all three must change together.
    Group,
    Row,
    Rx,
    Tx,
    Decode,
    Encode,
    Power,
    Scan,
    Spacing,
    BusyLockout,
    Unmute,
    Reverse,
    TalkAround,
    UserCtcss,
    OptSignal,
    PttId,
    AutodialMemory,
    EncodeWithoutTx,
    TxFlag,
    InUse,
    Spare1,
    Spare2,
    Spare3,
};
// Holds only while Spare3 stays the last enumerator.
constexpr int ColumnCount = int(Col::Spare3) + 1;

QString columnName(Col col) {
    return Captions(ChannelCsvText::Columns).value(int(col));
}

// The cells of one channel's row; `warn` lets a frequency code that holds no
// number say so (an export does, the import's comparison with the base does not).
QStringList rowCells(const Document& doc, const ChannelRecord& r, bool warn) {
    // tx decides which of the two encode columns carries the tone; the other one gets an empty
    // cell.
    const bool tx = HasTxFreq(r);
    const QString encode = ChannelFieldText(r, ChannelField::TxTone);
    return {
        QString::number(GroupOfChannel(r.ChannelNo)),
        QString::number(RowOfChannel(r.ChannelNo)),
        CodeToFreq(doc, r.RxFreq.text(), warn),
        CodeToFreq(doc, r.TxFreq.text(), warn),
        ChannelFieldText(r, ChannelField::RxTone),
        tx ? encode : QString(),
        ChannelFieldText(r, ChannelField::TxPower),
        ChannelFieldText(r, ChannelField::ScanAdd),
        ChannelFieldText(r, ChannelField::Spacing),
        ChannelFieldText(r, ChannelField::BusyLockout),
        ChannelFieldText(r, ChannelField::SpUnmute),
        QString::number(r.Reverse),
        QString::number(r.TalkAround),
        ChannelFieldText(r, ChannelField::CustomCtcss),
        ChannelFieldText(r, ChannelField::OptSignal),
        ChannelFieldText(r, ChannelField::PttId),
        ChannelFieldText(r, ChannelField::AutodialMemory),
        // A channel read from a radio may keep an encode tone without a TX frequency.
        tx ? QString() : encode,
        QString::number(r.TxFlag),
        QString::number(r.InUse),
        QString::number(r.ChSpare1),
        QString::number(r.ChSpare2),
        QString::number(r.ChSpare3),
    };
}

// One cell, quoted when it holds a separator, a quote or a line break.
QString csvField(QString text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    // Quotes inside are doubled, so a"b is written as "a""b".
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// ---- reading the CSV ----

struct CsvRecord {
    int line = 0;
    QStringList cells;
    // A line of spaces alone parses as a single cell that trims to empty; such records are
    // skipped.
    bool blank() const { return cells.size() == 1 && cells.first().trimmed().isEmpty(); }
};

struct ParsedCsv {
    QList<CsvRecord> records;
    int openQuoteLine = 0; // the line of a record whose quoted cell never ends
};

// RFC 4180 with CR LF, LF or CR line ends; quoted cells may span lines.
ParsedCsv parseCsv(const QString& text) {
    ParsedCsv parsed;
    // line counts physical lines, while recordLine stays on the line a record starts on, so a
    // record with a quoted line break is reported at its first line.
    int line = 1;
    int recordLine = 1;
    QStringList cells;
    QString cell;
    bool quoted = false;
    const qsizetype size = text.size();
    // A CR followed by LF counts once, at its LF, so line numbers inside quoted cells match those
    // of a text editor.
    const auto lineEndAt = [&](qsizetype i) {
        return text[i] == QLatin1Char('\n') ||
               (text[i] == QLatin1Char('\r') &&
                !(i + 1 < size && text[i + 1] == QLatin1Char('\n')));
    };
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside a quoted cell stands for one quote character.
                if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    // A closing quote only leaves quoted mode; any text after it, as in "ab"c, is
                    // appended to the same cell unquoted.
                    quoted = false;
                }
                continue;
            }
            if (lineEndAt(i)) ++line;
            cell += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF is consumed as one record end.
            if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n')) ++i;
            cells << cell;
            parsed.records.append({recordLine, cells});
            cells.clear();
            cell.clear();
            recordLine = ++line;
        } else {
            cell += c;
        }
    }
    // An unclosed quote drops the last record and reports the line it started on; text after the
    // last line end becomes a final record, while a trailing line end adds none.
    if (quoted)
        parsed.openQuoteLine = recordLine;
    else if (!cell.isEmpty() || !cells.isEmpty())
        parsed.records.append({recordLine, cells << cell});
    return parsed;
}

// ---- the values of the cells ----

// The entry of a list text in either language.
std::optional<int> listIndex(const TrList& list, const QString& text) {
    // English texts are tried before Chinese ones, each case-insensitively; the first match wins.
    for (const int lang : {LangEnglish, LangChinese}) {
        const QStringList texts = list.texts(lang);
        for (int i = 0; i < texts.size(); ++i)
            if (texts[i].compare(text, Qt::CaseInsensitive) == 0) return i;
    }
    return std::nullopt;
}

QString notInList(const QString& text, const TrList& list) {
    return Caption(ChannelCsvText::NotInList).arg(text, Captions(list).join(QStringLiteral(", ")));
}

// A tone name of the list in either language, as its code.
std::optional<QString> toneCode(const QString& text) {
    // The none text matches case-insensitively in English and exactly in Chinese; other names are
    // tried as written and then in upper case.
    if (NoneText.text(LangEnglish).compare(text, Qt::CaseInsensitive) == 0 ||
        text == NoneText.text(LangChinese))
        return NoToneCode;
    for (const QString& name : {text, text.toUpper()})
        if (const QString code = ToneToCode(name); !code.isEmpty()) return code;
    return std::nullopt;
}

// The 8-digit code of a frequency written with at most 3 digits before and 5 after the point.
std::optional<QString> freqCode(const QString& text) {
    // "145.5" gives "14550000" and "7" gives "00700000"; a trailing point as in "145." is
    // accepted.
    static const QRegularExpression freq(QStringLiteral(R"(^(\d{1,3})(?:\.(\d{0,5}))?$)"));
    const auto match = freq.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).rightJustified(3, QLatin1Char('0')) +
           match.captured(2).leftJustified(5, QLatin1Char('0'));
}

std::optional<int> wholeNumber(const QString& text, int low, int high) {
    // At most six digits keeps toInt within int before the range is checked.
    static const QRegularExpression whole(QStringLiteral(R"(^[+-]?\d{1,6}$)"));
    if (!whole.match(text).hasMatch()) return std::nullopt;
    const int value = text.toInt();
    if (value < low || value > high) return std::nullopt;
    return value;
}

constexpr int Int16Low = std::numeric_limits<int16_t>::min();
constexpr int Int16High = std::numeric_limits<int16_t>::max();

// A tone in Hz with at most one decimal, in 0.1 Hz.
std::optional<int16_t> ctcssTenths(const QString& text) {
    static const QRegularExpression hz(QStringLiteral(R"(^([+-]?)(\d{1,4})(?:\.(\d)?)?$)"));
    const auto match = hz.match(text);
    if (!match.hasMatch()) return std::nullopt;
    // A missing decimal reads as 0: "88.5" gives 885 and "-12." gives -120.
    int tenths = match.captured(2).toInt() * 10 + match.captured(3).toInt();
    if (match.captured(1) == QLatin1String("-")) tenths = -tenths;
    if (tenths < Int16Low || tenths > Int16High) return std::nullopt;
    return int16_t(tenths);
}

// Stores a list entry; the reason it cannot, or empty.
QString storeListEntry(const TrList& list, const QString& text, int16_t& field,
                       const std::vector<int16_t>& stored = {}) {
    const auto index = listIndex(list, text);
    if (!index) return notInList(text, list);
    // stored maps a list entry to the stored value, for lists whose order differs from their
    // values.
    field = stored.empty() ? int16_t(*index) : stored[std::size_t(*index)];
    return {};
}

QString storeWholeNumber(const QString& text, int16_t& field) {
    const auto value = wholeNumber(text, Int16Low, Int16High);
    if (!value)
        return Caption(ChannelCsvText::NotWholeNumber)
            .arg(text, QString::number(Int16Low), QString::number(Int16High));
    field = int16_t(*value);
    return {};
}

QString storeTone(const QString& text, FixedText<4>& tone) {
    const auto code = toneCode(text);
    if (!code) return Caption(ChannelCsvText::NotTone).arg(text);
    tone.setPadded(*code);
    return {};
}

// Stores one non-empty cell of a column other than Group, Row and the encode
// tones as it stands; the reason it cannot, or empty.
QString storeCell(Col col, const QString& text, ChannelRecord& r) {
    namespace C = ChannelCaptions;
    switch (col) {
    case Col::Rx:
    case Col::Tx: {
        const auto code = freqCode(text);
        if (!code) return Caption(ChannelCsvText::NotFrequency).arg(text);
        (col == Col::Rx ? r.RxFreq : r.TxFreq).setPadded(*code);
        return {};
    }
    case Col::Decode:
        return storeTone(text, r.RxTone);
    case Col::Power:
        return storeListEntry(C::TxPower, text, r.TxPower);
    case Col::Scan:
        // "Add" is entry 0 but is stored as 1, and "Del" as 0.
        return storeListEntry(C::ScanAdd, text, r.ScanAdd, {1, 0});
    case Col::Spacing:
        return storeListEntry(C::Spacing, text, r.Spacing);
    case Col::BusyLockout:
        return storeListEntry(C::BusyLockout, text, r.BusyLockout);
    case Col::Unmute:
        // Either wording: the decode tone of the same row may just have changed.
        if (listIndex(C::UnmuteCarrier, text))
            return storeListEntry(C::UnmuteCarrier, text, r.SpUnmute);
        return storeListEntry(C::UnmuteTone, text, r.SpUnmute);
    case Col::OptSignal:
        return storeListEntry(C::OptSignal, text, r.OptSignal);
    case Col::PttId:
        return storeListEntry(C::PttId, text, r.PttId);
    case Col::AutodialMemory: {
        const auto memory = wholeNumber(text, 1, MaxDtmfMem);
        if (!memory)
            return Caption(ChannelCsvText::NotWholeNumber)
                .arg(text, QStringLiteral("1"), QString::number(MaxDtmfMem));
        // The file counts memories from 1 and the record from 0, so "3" stores 2.
        r.AutodialMemory = int16_t(*memory - 1);
        return {};
    }
    case Col::UserCtcss: {
        const auto tenths = ctcssTenths(text);
        if (!tenths) return Caption(ChannelCsvText::NotCtcss).arg(text);
        r.CustomCtcss = *tenths;
        return {};
    }
    case Col::Reverse:
        return storeWholeNumber(text, r.Reverse);
    case Col::TalkAround:
        return storeWholeNumber(text, r.TalkAround);
    case Col::TxFlag:
        return storeWholeNumber(text, r.TxFlag);
    case Col::InUse:
        return storeWholeNumber(text, r.InUse);
    case Col::Spare1:
        return storeWholeNumber(text, r.ChSpare1);
    case Col::Spare2:
        return storeWholeNumber(text, r.ChSpare2);
    case Col::Spare3:
        return storeWholeNumber(text, r.ChSpare3);
    case Col::Group:
    case Col::Row:
    case Col::Encode:
    case Col::EncodeWithoutTx:
        // These columns are read by CsvImporter::readRow itself.
        break;
    }
    return {};
}

// ---- the import ----

std::array<int, ColumnCount> filledColumns() {
    std::array<int, ColumnCount> columns;
    // -1 marks a column the header does not have.
    columns.fill(-1);
    return columns;
}

class CsvImporter {
public:
    CsvImporter(const Document& base, ChannelsCsvImport& result) : base_(base), result_(result) {}

    void run(const QByteArray& csv) {
        QString text = QString::fromUtf8(csv);
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1); // a spreadsheet's byte order mark
        ParsedCsv parsed = parseCsv(text);
        // The run goes on after an open quote so that the earlier records still get their own
        // refusals.
        if (parsed.openQuoteLine)
            refuseLine(parsed.openQuoteLine, Caption(ChannelCsvText::OpenQuote));
        QList<CsvRecord> records;
        for (const CsvRecord& record : std::as_const(parsed.records))
            if (!record.blank()) records.append(record);
        if (records.isEmpty()) {
            // NoHeader is added only while result_.ok() holds, so an open quote alone accounts for
            // a file left without records.
            if (result_.ok()) refuseLine(1, Caption(ChannelCsvText::NoHeader));
            return;
        }
        // A refused header stops the run, because no row can be read without the column map.
        if (!readHeader(records.first())) return;
        for (qsizetype i = 1; i < records.size(); ++i)
            readRow(records[i]);
        // The image is built only while result_.ok() holds.
        if (result_.ok()) buildImage();
        // In reading order: by line, then by column, a whole line's reason after its cells.
        const auto place = [](const CsvRefusal& r) {
            // A whole-line refusal (column 0) sorts after the cells of its line; stable_sort keeps
            // the order of appending for equal places.
            return std::pair(r.line, r.column == 0 ? std::numeric_limits<int>::max() : r.column);
        };
        std::stable_sort(
            result_.refusals.begin(), result_.refusals.end(),
            [&place](const CsvRefusal& a, const CsvRefusal& b) { return place(a) < place(b); });
    }

private:
    struct Row {
        int line = 0;
        ChannelRecord record;
        bool isNew = false;
    };

    void refuseLine(int line, const QString& reason) {
        result_.refusals.append({line, 0, {}, reason});
    }
    void refuse(int line, int column, const QString& reason) {
        const QString name =
            column >= 1 && column <= header_.size() ? header_[column - 1] : QString();
        result_.refusals.append({line, column, name, reason});
    }

    bool readHeader(const CsvRecord& header) {
        // The header is accepted only when it added no refusal of its own.
        const qsizetype before = result_.refusals.size();
        header_ = header.cells;
        for (int c = 0; c < header_.size(); ++c) {
            const QString name = header_[c].trimmed();
            const auto col = listIndex(ChannelCsvText::Columns, name);
            if (!col) {
                refuse(header.line, c + 1, Caption(ChannelCsvText::UnknownColumn).arg(name));
            } else if (has(Col(*col))) {
                refuse(header.line, c + 1, Caption(ChannelCsvText::ColumnTwice));
            } else {
                columns_[std::size_t(*col)] = c;
            }
        }
        // Only Group and Row are required; any other missing column leaves that field as the base
        // or new record has it.
        for (const Col key : {Col::Group, Col::Row})
            if (!has(key))
                refuseLine(header.line,
                           Caption(ChannelCsvText::MissingColumn).arg(columnName(key)));
        return result_.refusals.size() == before;
    }

    bool has(Col col) const { return columns_[std::size_t(col)] >= 0; }
    // The 1-based column of the file, 0 when the column is missing.
    int fileColumn(Col col) const { return columns_[std::size_t(col)] + 1; }
    // The cell of a column as written, empty when the column is missing.
    QString rawCell(const CsvRecord& record, Col col) const {
        // The index is not checked here; readRow reaches this only for rows with as many cells as
        // the header.
        return has(col) ? record.cells[columns_[std::size_t(col)]] : QString();
    }
    QString cell(const CsvRecord& record, Col col) const { return rawCell(record, col).trimmed(); }

    std::optional<int> readPlace(const CsvRecord& record, Col col, int high) {
        const QString text = cell(record, col);
        const auto value = wholeNumber(text, 1, high);
        if (!value)
            refuse(record.line, fileColumn(col),
                   Caption(ChannelCsvText::NotWholeNumber)
                       .arg(text, QStringLiteral("1"), QString::number(high)));
        return value;
    }

    void readRow(const CsvRecord& record) {
        // A row with the wrong number of cells is refused as a whole and none of its cells are
        // checked.
        if (record.cells.size() != header_.size()) {
            refuseLine(
                record.line,
                Caption(ChannelCsvText::CellCount).arg(record.cells.size()).arg(header_.size()));
            return;
        }
        const auto group = readPlace(record, Col::Group, GroupCount);
        const auto row = readPlace(record, Col::Row, ChannelsPerGroup);
        // 0 marks a row whose group or row cell was refused.
        const int channelNo = group && row ? ChannelNumber(*group, *row) : 0;
        const auto first = rows_.find(channelNo);
        // A second row for the same channel is refused at its Group cell, naming the line of the
        // first.
        if (channelNo && first != rows_.end())
            refuse(record.line, fileColumn(Col::Group),
                   Caption(ChannelCsvText::ChannelTwice).arg(channelNo).arg(first->second.line));
        // A row without a place of its own still has its cells checked, so that
        // one run reports every refused cell.
        Row unplaced;
        const bool placed = channelNo && first == rows_.end();
        Row& target = placed ? rows_[channelNo] : unplaced;
        target.line = record.line;
        // Only a placed row looks up the base channel; an unplaced row is always checked as a new
        // channel.
        const int position = placed ? base_.FindChannel(channelNo) : 0;
        QStringList shown;
        if (position) {
            target.record = base_.Image.channel(position);
            shown = rowCells(base_, target.record, false);
        } else {
            const QString rx = cell(record, Col::Rx);
            // The missing RX frequency is reported on the Rx cell when that column exists,
            // otherwise on the whole line.
            if (rx.isEmpty() && placed) {
                const QString reason = Caption(ChannelCsvText::NoRxFrequency).arg(channelNo);
                if (has(Col::Rx))
                    refuse(record.line, fileColumn(Col::Rx), reason);
                else
                    refuseLine(record.line, reason);
            }
            target.isNew = true;
            target.record = NewChannelRecord(base_, channelNo, rx);
        }
        // A cell that shows what the base channel holds keeps its bytes, even
        // bytes no list has a text for.
        const auto changed = [&](Col col) {
            // For a new channel shown is empty, so every present column counts as changed; for an
            // existing one only cells whose raw text differs from the base's text, so " Low"
            // against "Low" is changed and is then stored trimmed.
            return has(col) && (shown.isEmpty() || rawCell(record, col) != shown[int(col)]);
        };
        ChannelRecord& r = target.record;
        // Starts at Rx because Group and Row were read above.
        for (int c = int(Col::Rx); c < ColumnCount; ++c) {
            const Col col = Col(c);
            if (col == Col::Encode || col == Col::EncodeWithoutTx || !changed(col)) continue;
            const QString text = cell(record, col);
            // An empty cell other than Tx leaves its field as it was.
            if (text.isEmpty()) {
                if (col == Col::Tx) r.TxFreq.setPadded(NoTxFreqCode); // an empty TX is no TX
                continue;
            }
            if (const QString reason = storeCell(col, text, r); !reason.isEmpty())
                refuse(record.line, fileColumn(col), reason);
        }
        // Neither encode cell differs from the base, so the stored tone is kept.
        if (!changed(Col::Encode) && !changed(Col::EncodeWithoutTx)) return;
        // The encode tone of a channel with TX is in Encode; without TX the
        // stored tone is in Encode Without TX, or else in Encode.
        const QString encode = cell(record, Col::Encode);
        const QString withoutTx = cell(record, Col::EncodeWithoutTx);
        // For example, a channel without TX whose Encode Without TX cell is empty takes its tone
        // from Encode instead.
        const bool useWithoutTx = !HasTxFreq(r) && !withoutTx.isEmpty();
        const QString text = useWithoutTx ? withoutTx : encode;
        if (text.isEmpty()) return;
        if (const QString reason = storeTone(text, r.TxTone); !reason.isEmpty())
            refuse(record.line, fileColumn(useWithoutTx ? Col::EncodeWithoutTx : Col::Encode),
                   reason);
    }

    void buildImage() {
        RadioImage& image = result_.image;
        // Starts from a copy of the base so that every other part of the image is kept.
        image = base_.Image;
        int count = 0;
        bool setChanged = false;
        QSet<int> placed;
        for (int p = 1; p <= base_.Image.channelCount(); ++p) {
            const int no = base_.Image.channel(p).ChannelNo;
            const auto row = rows_.find(no);
            // A base channel with no row is left out, so an import also deletes; placed drops a
            // second base record with the same number.
            if (row == rows_.end() || row->second.isNew || placed.contains(no)) {
                setChanged = true; // removed, as a deletion closes the gap
                continue;
            }
            placed.insert(no);
            // Kept channels move up to close the gaps, keeping the base's order.
            image.channel(++count) = row->second.record;
        }
        // std::map keeps rows_ ordered, so new channels follow in ascending channel number.
        for (const auto& [no, row] : rows_) {
            if (!row.isNew) continue;
            setChanged = true;
            image.channel(++count) = row.record;
        }
        image.ChannelCount = int16_t(count);
        // The check runs only when a channel was removed or added.
        if (setChanged) RecheckPriorityChannels(image);
    }

    const Document& base_;
    ChannelsCsvImport& result_;
    QStringList header_;
    std::array<int, ColumnCount> columns_ =
        filledColumns();      // file index of each column, -1 missing
    std::map<int, Row> rows_; // by channel number
};

} // namespace

QStringList ChannelCsvCells(const Document& doc, const ChannelRecord& record) {
    return rowCells(doc, record, false);
}

QByteArray ChannelsCsv(const Document& doc) {
    // The header is always written with the English column names.
    QStringList lines{ChannelCsvText::Columns.texts(LangEnglish).join(QLatin1Char(','))};
    // Rows follow the channel number, not the position in the image.
    for (int number = 1; number <= MaxChannels; ++number) {
        const int position = doc.FindChannel(number);
        if (!position) continue;
        QStringList quoted;
        for (const QString& cell : rowCells(doc, doc.Image.channel(position), true))
            quoted.append(csvField(cell));
        lines.append(quoted.join(QLatin1Char(',')));
    }
    // Every line, the last included, ends with CR LF, and the text is UTF-8 without a byte order
    // mark.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

FileRead ReadChannelsCsvFile(const QString& path) {
    return readRegularFile(path, MaxChannelsCsvSize);
}

QString CsvFileError(const QString& path, const FileRead& read) {
    const QString refusal = Msg::FileRefusal(path, read);
    // Falls back to the general file error when FileRefusal gives no text.
    return refusal.isEmpty() ? Caption(Msg::FileError) : refusal;
}

QString CsvRefusalText(const CsvRefusal& refusal) {
    // One pass over the place holders: a reason may quote a cell holding "%1".
    if (refusal.column == 0)
        return Caption(ChannelCsvText::LinePlace)
            .arg(QString::number(refusal.line), refusal.reason);
    return Caption(ChannelCsvText::CellPlace)
        .arg(QString::number(refusal.line), QString::number(refusal.column), refusal.columnName,
             refusal.reason);
}

ChannelsCsvImport ImportChannelsCsv(const Document& base, const QByteArray& csv) {
    ChannelsCsvImport result;
    // The importer fills result in place through its reference.
    CsvImporter(base, result).run(csv);
    return result;
}

} // namespace zrp
