/*
 * Runs the produce and audit commands, which drive a ProductionJob over one or more serial ports
 * against a golden data file. runJob parses options into a ProductionJob::Setup and loads the
 * golden file and roster before any radio is contacted. It then runs an event loop until the job
 * finishes. Each radio's result goes to stdout as one line, while messages and prompts go to
 * stderr. A StdinLines reader turns typed lines into starting the next radio or stopping the job.
 * The exit code is ExitFailed once any radio's record is not ok.
 */
#include "cli.h"

#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/lang/captions_production.h"
#include "core/link/memory_map.h"
#include "core/production/production_job.h"
#include "serial/serial_link.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

namespace zrp::cli {

namespace {

constexpr const char* ProduceUsage =
    "produce --port PORT [--port PORT2 ...] GOLDEN.dat [--roster R.csv] [--log JOB.csv] "
    "[--backup DIR] [--count N] [--auto] [--resume] [--no-backup] [--no-verify] [--password P]";
constexpr const char* AuditUsage =
    "audit --port PORT [--port PORT2 ...] GOLDEN.dat [--roster R.csv] [--log AUDIT.csv] "
    "[--archive DIR] [--count N] [--auto] [--password P]";
constexpr const char* PasswordVariable = "ZRP614TX_PASSWORD";

// Shown at the start in manual mode and each time the job goes idle. Any line other than q starts
// the next radio.
inline constexpr Tr PressEnter{"Connect the next radio and press Enter (q and Enter to stop).",
                               "连接下一台对讲机后按回车（输入 q 后回车停止）。"};
inline constexpr Tr WaitingForRadios{
    "Waiting for radios; each starts when it answers (q and Enter to stop).",
    "正在等待对讲机，应答后自动开始（输入 q 后回车停止）。"};

// Lines typed on stdin, read by a thread of their own so that the event loop
// keeps the transfers going; each line, and then the end of the input
// (nullopt), reaches `onLine` in the event loop's thread.
class StdinLines {
public:
    // Each line is handed to the event loop as a queued call on the application object. The flag
    // shared with the thread lets the destructor silence calls that are still queued.
    explicit StdinLines(std::function<void(std::optional<QString>)> onLine)
        : alive_(std::make_shared<bool>(true)) {
        // Detached: a read of stdin cannot be interrupted, and the process
        // ends with the job whatever the thread waits for.
        std::thread([alive = alive_, onLine = std::move(onLine)] {
            const auto post = [&](std::optional<QString> line) {
                // With no application instance, the line is dropped.
                if (QCoreApplication* app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(
                        app,
                        [alive, onLine, line] {
                            // A line queued before destruction but delivered after it is dropped
                            // here, because onLine captures locals of the caller that may no
                            // longer exist.
                            if (*alive) onLine(line);
                        },
                        Qt::QueuedConnection);
            };
            std::string line;
            while (std::getline(std::cin, line))
                post(QString::fromLocal8Bit(line));
            // End of input, or a failed read, posts a single nullopt after all lines.
            post(std::nullopt);
        }).detach();
    }
    ~StdinLines() { *alive_ = false; }
    StdinLines(const StdinLines&) = delete;
    StdinLines& operator=(const StdinLines&) = delete;

private:
    std::shared_ptr<bool> alive_; // touched only in the event loop's thread
};

QString utcStamp() {
    // A UTC stamp to the second that names a default log, so runs started in different seconds
    // write different files.
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

QString radioLine(const JobRecord& r, JobKind kind) {
    // The serial is shown when the record has one, and the identity otherwise.
    QString line = QStringLiteral("%1: %2: %3")
                       .arg(r.port, r.serial.isEmpty() ? r.identity : r.serial, r.result);
    // Only an audit that found differences adds their count and at most the first three, joined by
    // "; ".
    if (kind == JobKind::Audit && r.result == JobResult::Different)
        line += QStringLiteral(" (%1: %2)")
                    .arg(r.differences)
                    .arg(r.firstDifferences.mid(0, 3).join(QStringLiteral("; ")));
    // The duration gets one decimal, so 12.34 seconds shows as "12.3 s".
    return line + QStringLiteral(" %1 s").arg(r.seconds, 0, 'f', 1);
}

int runJob(JobKind kind, const QStringList& arguments, CliPrompter& prompter) {
    const bool produce = kind == JobKind::Produce;
    const QString usage = QLatin1String(produce ? ProduceUsage : AuditUsage);
    QCommandLineParser parser;
    const QCommandLineOption port(QStringLiteral("port"), {}, QStringLiteral("port"));
    const QCommandLineOption roster(QStringLiteral("roster"), {}, QStringLiteral("file"));
    const QCommandLineOption log(QStringLiteral("log"), {}, QStringLiteral("file"));
    const QCommandLineOption folder(QLatin1String(produce ? "backup" : "archive"), {},
                                    QStringLiteral("folder"));
    const QCommandLineOption count(QStringLiteral("count"), {}, QStringLiteral("n"));
    const QCommandLineOption autoStart(QStringLiteral("auto"));
    const QCommandLineOption password(QStringLiteral("password"), {}, QStringLiteral("password"));
    parser.addOptions({port, roster, log, folder, count, autoStart, password});
    const QCommandLineOption resume(QStringLiteral("resume"));
    const QCommandLineOption noBackup(QStringLiteral("no-backup"));
    const QCommandLineOption noVerify(QStringLiteral("no-verify"));
    if (produce) parser.addOptions({resume, noBackup, noVerify});
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;

    ProductionJob::Setup setup;
    setup.kind = kind;
    setup.ports = parser.values(port);
    setup.autoStart = parser.isSet(autoStart);
    // resume, no-backup and no-verify exist only for produce. For audit, resume stays false and
    // backup and verify stay true.
    setup.resume = produce && parser.isSet(resume);
    setup.backup = !(produce && parser.isSet(noBackup));
    setup.verify = !(produce && parser.isSet(noVerify));
    if (parser.isSet(count)) {
        bool ok = false;
        // The count must be a whole number of at least 1, so "0" or "abc" is a usage error.
        // Without --count, setup.count stays unset.
        setup.count = parser.value(count).toInt(&ok);
        if (!ok || *setup.count < 1) return usageError(usage);
    }
    setup.password =
        parser.isSet(password) ? parser.value(password) : qEnvironmentVariable(PasswordVariable);
    // A resumed job continues a log it names; a new default log has nothing to resume.
    if (setup.ports.isEmpty() || setup.ports.removeDuplicates() > 0 ||
        parser.positionalArguments().size() != 1 || setup.password.size() > PasswordSize ||
        (setup.resume && !parser.isSet(log)))
        return usageError(usage);
    // With no --log given, the log is named after the job kind and the stamp, in the current
    // directory.
    setup.logPath = parser.isSet(log)
                        ? parser.value(log)
                        : QStringLiteral("%1-%2.csv")
                              .arg(QLatin1String(produce ? "produce" : "audit"), utcStamp());
    // With no folder given, it is a "backups" or "archive" folder beside the log file.
    setup.folder = parser.isSet(folder)
                       ? parser.value(folder)
                       : QFileInfo(setup.logPath)
                             .absoluteDir()
                             .filePath(QLatin1String(produce ? "backups" : "archive"));

    // Everything that could stop the job is found out before any radio is touched.
    Document golden(prompter);
    startDocument(golden);
    if (!OpenDataFile(golden, parser.positionalArguments().first())) return ExitCannotRun;
    if (parser.isSet(roster)) {
        QStringList errors;
        // LoadRoster returns an empty value on failure and fills errors, and every error is
        // printed.
        setup.roster = LoadRoster(parser.value(roster), errors);
        if (!setup.roster) {
            for (const QString& error : std::as_const(errors))
                printError(error);
            return ExitCannotRun;
        }
    }

    // The job calls this once for each port name, and each link reports to the events the job
    // hands in.
    ProductionJob job(golden, setup, [](const QString& name, CloneEvents& events) {
        auto link = std::make_unique<SerialLink>();
        link->setPort(name);
        link->setEvents(&events);
        return std::unique_ptr<CloneIo>(std::move(link));
    });
    bool anyFailed = false;
    QEventLoop loop;
    QObject::connect(&job, &ProductionJob::radioEnded, &loop, [&](const JobRecord& record) {
        // Once any radio fails, anyFailed stays true for the rest of the job.
        anyFailed = anyFailed || !record.ok();
        printOut((radioLine(record, kind) + QLatin1Char('\n')).toUtf8());
    });
    QObject::connect(&job, &ProductionJob::message, &loop,
                     [](const QString& name, const QString& text) {
                         // A message of several lines is printed line by line, each prefixed with
                         // the name it came from.
                         for (const QString& line : text.split(QLatin1Char('\n')))
                             printError(name + QStringLiteral(": ") + line.trimmed());
                     });
    QObject::connect(&job, &ProductionJob::idle, &loop, [] { printError(Caption(PressEnter)); });
    QObject::connect(&job, &ProductionJob::jobFinished, &loop, &QEventLoop::quit);
    QStringList errors;
    // A start failure prints every error and returns before the stdin reader exists.
    if (!job.start(errors)) {
        for (const QString& error : std::as_const(errors))
            printError(error);
        return ExitCannotRun;
    }
    printError(Caption(setup.autoStart ? WaitingForRadios : PressEnter));
    // This is created only after the job started. It is destroyed when runJob returns, which
    // silences lines that arrive later.
    StdinLines input([&](std::optional<QString> line) {
        // Without input nothing can start another radio, unless the radios start themselves.
        if (!line) return setup.autoStart ? void() : job.stop();
        if (line->trimmed().compare(QLatin1String("q"), Qt::CaseInsensitive) == 0)
            return job.stop();
        // In auto mode, any line other than q is ignored.
        if (!setup.autoStart) job.startRadios();
    });
    // The job may already be finished before the loop runs, and then exec would wait for a
    // jobFinished that has already come.
    if (!job.finished()) loop.exec();
    // A job stopped with q, in which no radio failed, still returns ExitOk.
    return anyFailed ? ExitFailed : ExitOk;
}

int runProduce(const QStringList& arguments, CliPrompter& prompter) {
    return runJob(JobKind::Produce, arguments, prompter);
}

int runAudit(const QStringList& arguments, CliPrompter& prompter) {
    return runJob(JobKind::Audit, arguments, prompter);
}

} // namespace

QList<Command> productionCommands() {
    return {
        {QStringLiteral("produce"), QLatin1String(ProduceUsage), runProduce},
        {QStringLiteral("audit"), QLatin1String(AuditUsage), runAudit},
    };
}

} // namespace zrp::cli
