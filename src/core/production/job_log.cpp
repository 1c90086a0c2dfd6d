/*
 * Keeps a CSV log of production jobs, one row per record. open first checks an existing log
 * through okRosterLines, then opens it for appending, and writes the header only into an empty
 * file. okRosterLines refuses a log whose first row is not this kind's header. append turns a
 * JobRecord into fields with JobLogFields and writes them through writeLine. Produce logs have
 * eight columns, the other kind ten.
 */
#include "core/production/job_log.h"

#include "core/app/file_read.h"
#include "core/lang/captions_production.h"
#include "core/lang/messages.h"
#include "core/production/roster.h"

#include <QFileInfo>

namespace zrp {

namespace {

// Years of radios, many times over.
constexpr qint64 MaxLogSize = 256 * 1024 * 1024;
// An audit names this many differences of a radio; the count says the rest.
constexpr int ShownDifferences = 3;

} // namespace

QStringList JobLogHeader(JobKind kind) {
    if (kind == JobKind::Produce)
        return {"time", "port", "serial", "identity", "roster_line", "result", "backup", "seconds"};
    return {"time",        "port",   "serial",      "identity",
            "roster_line", "result", "differences", "first_differences",
            "archive",     "seconds"};
}

QStringList JobLogFields(const JobRecord& r, JobKind kind) {
    const QString time = r.time.toUTC().toString(Qt::ISODate);
    // A roster line of 0 or below is left blank; seconds get one decimal, 12.34 giving "12.3";
    // first_differences keeps at most three entries.
    const QString line = r.rosterLine > 0 ? QString::number(r.rosterLine) : QString();
    const QString seconds = QString::number(r.seconds, 'f', 1);
    if (kind == JobKind::Produce)
        return {time, r.port, r.serial, r.identity, line, r.result, r.file, seconds};
    return {time,
            r.port,
            r.serial,
            r.identity,
            line,
            r.result,
            QString::number(r.differences),
            r.firstDifferences.mid(0, ShownDifferences).join(QStringLiteral("; ")),
            r.file,
            seconds};
}

bool JobLog::open(const QString& path, JobKind kind, QString& error) {
    kind_ = kind;
    QSet<int> ignored;
    // The collected lines are discarded; the call only rejects an unreadable or foreign log before
    // it is opened.
    if (!okRosterLines(path, kind, ignored, error)) return false;
    file_.setFileName(path);
    // A missing file also reports size 0, so a new log gets its header.
    const bool fresh = QFileInfo(path).size() == 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        error = Caption(ProductionText::LogUnwritable).arg(path, file_.errorString());
        return false;
    }
    return !fresh || writeLine(JobLogHeader(kind), error);
}

bool JobLog::append(const JobRecord& record, QString& error) {
    return writeLine(JobLogFields(record, kind_), error);
}

bool JobLog::writeLine(const QStringList& fields, QString& error) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted << CsvField(field);
    const QByteArray line = (quoted.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8();
    // Every row is flushed as soon as it is written; a short write or a failed flush reports the
    // file and the system's reason.
    if (file_.write(line) != line.size() || !file_.flush()) {
        error = Caption(ProductionText::LogUnwritable).arg(file_.fileName(), file_.errorString());
        return false;
    }
    return true;
}

// Collects the roster lines that a row records as Ok or Same. A missing or empty file gives true
// with an empty set. False with an error comes for a file readRegularFile refuses, CSV that does
// not split, or a first record that is not this kind's header.
bool JobLog::okRosterLines(const QString& path, JobKind kind, QSet<int>& lines, QString& error) {
    lines.clear();
    const FileRead file = readRegularFile(path, MaxLogSize);
    if (file.outcome == FileRead::Missing) return true;
    if (!file) {
        error = Msg::FileRefusal(path, file);
        return false;
    }
    if (file.bytes.isEmpty()) return true;
    QList<QStringList> records;
    QList<int> starts;
    int badLine = 0;
    const QStringList header = JobLogHeader(kind);
    if (!SplitCsv(QString::fromUtf8(file.bytes), records, starts, badLine) || records.isEmpty() ||
        records.first() != header) {
        error = Caption(ProductionText::LogUnusable).arg(path);
        return false;
    }
    const qsizetype lineColumn = header.indexOf(QStringLiteral("roster_line"));
    const qsizetype resultColumn = header.indexOf(QStringLiteral("result"));
    for (qsizetype r = 1; r < records.size(); ++r) {
        const QStringList& fields = records[r];
        if (fields.size() != header.size()) continue; // a row cut by a crash
        // A roster_line that is blank or not a positive number adds no line.
        if (fields[resultColumn] == JobResult::Ok || fields[resultColumn] == JobResult::Same)
            if (const int line = fields[lineColumn].toInt(); line > 0) lines.insert(line);
    }
    return true;
}

} // namespace zrp
