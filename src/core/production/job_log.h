#pragma once

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

// The job log of a production run or an audit: a CSV file with a header row,
// one row per radio, appended and flushed as each radio ends, so that a crash
// loses nothing and a later run can resume from it.
namespace zrp {

// The results a radio ends with, words for scripts in every language.
namespace JobResult {
inline const QString Ok = QStringLiteral("ok");
inline const QString CheckFailed = QStringLiteral("check failed");
inline const QString WrongModel = QStringLiteral("wrong model");
inline const QString WrongPassword = QStringLiteral("wrong password");
inline const QString NoAnswer = QStringLiteral("no answer");
inline const QString WriteFailed = QStringLiteral("write failed");
inline const QString VerifyFailed = QStringLiteral("verify failed");
inline const QString Cancelled = QStringLiteral("cancelled");
// An audit's radio that holds the expected data, or not.
inline const QString Same = QStringLiteral("same");
inline const QString Different = QStringLiteral("different");
} // namespace JobResult

// One radio as the log keeps it.
struct JobRecord {
    QDateTime time; // when the radio ended, UTC
    QString port;
    QString serial;     // the radio's serial number, when it gives one
    QString identity;   // its identity bytes A57..A5D in hex
    int rosterLine = 0; // 0: no roster row
    QString result;     // a JobResult word
    QString file;       // the backup (production) or the archived memory (audit), .bin
    double seconds = 0;
    // Audit: how many differences, and the first few in the user's terms.
    int differences = 0;
    QStringList firstDifferences;

    bool ok() const { return result == JobResult::Ok || result == JobResult::Same; }
};

enum class JobKind { Produce, Audit };

QStringList JobLogHeader(JobKind kind);
// The record's fields in the order of the header.
QStringList JobLogFields(const JobRecord& record, JobKind kind);

class JobLog {
public:
    // Opens `path` for appending: a new or empty file gets the header; an
    // existing one must carry this kind's header. False with `error` otherwise.
    bool open(const QString& path, JobKind kind, QString& error);
    // Appends the record's row and flushes it to the file.
    bool append(const JobRecord& record, QString& error);
    QString path() const { return file_.fileName(); }

    // The roster lines that the log at `path` shows ended `ok` (none when the
    // file does not exist); false with `error` when it is no log of this kind.
    static bool okRosterLines(const QString& path, JobKind kind, QSet<int>& lines, QString& error);

private:
    bool writeLine(const QStringList& fields, QString& error);

    QFile file_;
    JobKind kind_ = JobKind::Produce;
};

} // namespace zrp
