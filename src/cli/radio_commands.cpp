/*
 * Implements read, write, restore and info. Each command parses its options, prepares a Document,
 * and calls runOnRadio with a start function and a success function. runOnRadio builds the serial
 * link, an optional TracingLink between the link and the CloneEngine, and a RadioJob. It then
 * waits in an event loop until the engine or the job ends, and saves back any setting flags the
 * run changed. readRadioMemory takes the same path for callers elsewhere that need a radio's
 * memory image; those callers first register options through addRadioReadOptions.
 */
#include "cli.h"
#include "trace_link.h"

#include "core/app/settings.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/radio_info.h"
#include "core/lang/messages.h"
#include "core/link/clone_engine.h"
#include "core/link/memory_map.h"
#include "core/link/radio_backup.h"
#include "core/link/radio_job.h"
#include "serial/serial_link.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <memory>

namespace zrp::cli {

namespace {

constexpr const char* ReadUsage = "read --port PORT -o FILE.dat [--verify] [--password P] [--yes] "
                                  "[--retries N] [--trace FILE]";
constexpr const char* WriteUsage = "write --port PORT FILE.dat [--backup DIR] [--verify] [--check] "
                                   "[--password P] [--yes] [--retries N] [--trace FILE]";
constexpr const char* RestoreUsage = "restore --port PORT BACKUP.bin [--verify] [--password P] "
                                     "[--retries N] [--trace FILE]";
constexpr const char* InfoUsage = "info --port PORT [--format json] [--trace FILE]";

constexpr const char* PasswordVariable = "ZRP614TX_PASSWORD";

struct RadioOptions {
    QString port;
    QString password;
    bool passwordSet = false;
    // Set only when the environment password is too long. runOnRadio refuses to start with it, so
    // the error shows only when a radio would be contacted.
    QString passwordError; // why the password from the environment can't be used
    QString traceFile;
    // Handed to openTraceFile, so that --trace cannot name a file the command reads or writes.
    QStringList ownFiles; // the command's data files, never the trace
};

// With transfer false, as for info, only port and trace are added. Transfer commands also get
// password, yes, and retries, which defaults to "0".
void addRadioOptions(QCommandLineParser& parser, bool transfer) {
    parser.addOption({QStringLiteral("port"), {}, QStringLiteral("port")});
    parser.addOption({QStringLiteral("trace"), {}, QStringLiteral("file")});
    if (!transfer) return;
    parser.addOption({QStringLiteral("password"), {}, QStringLiteral("password")});
    parser.addOption({QStringLiteral("yes"), {}});
    parser.addOption({QStringLiteral("retries"), {}, QStringLiteral("count"), QStringLiteral("0")});
}

// The options every radio command shares; false on a usage error.
bool takeRadioOptions(const QCommandLineParser& parser, bool transfer, CliPrompter& prompter,
                      RadioOptions& options) {
    // A --port that is given but empty is a usage error as well.
    if (!parser.isSet(QStringLiteral("port")) || parser.value(QStringLiteral("port")).isEmpty())
        return false;
    options.port = parser.value(QStringLiteral("port"));
    options.traceFile = parser.value(QStringLiteral("trace"));
    if (!transfer) return true;
    bool ok = false;
    // The retry count is stored in the prompter, so "-1" or "x" is a usage error.
    prompter.retriesLeft = parser.value(QStringLiteral("retries")).toInt(&ok);
    if (!ok || prompter.retriesLeft < 0) return false;
    prompter.acceptBandChange = parser.isSet(QStringLiteral("yes"));
    // As typed into the password dialog, whose field takes at most four characters.
    // ZRP614TX_PASSWORD stands in for the option: every user of the machine can
    // read a command line, only its owner the environment. Without either the
    // radio's password is asked for and, with no dialog to ask in, the operation
    // ends with "PassWord Failure!".
    // A longer one would be cut and another password tried.
    const bool onCommandLine = parser.isSet(QStringLiteral("password"));
    options.passwordSet = onCommandLine || qEnvironmentVariableIsSet(PasswordVariable);
    options.password = onCommandLine ? parser.value(QStringLiteral("password"))
                                     : qEnvironmentVariable(PasswordVariable);
    // With the four-character limit, "12345" given on the command line is a usage error. The same
    // value in the environment only sets passwordError.
    if (options.password.size() <= PasswordSize) return true;
    if (onCommandLine) {
        printError(QStringLiteral("--password: at most %1 characters").arg(PasswordSize));
        return false;
    }
    options.passwordError =
        Caption(PasswordTooLong).arg(QLatin1String(PasswordVariable)).arg(PasswordSize);
    return true;
}

// Runs one engine operation, or a job of several, over the port to its end.
// `start` begins it and says whether it started; `succeeded` runs once it
// ended well.
int runOnRadio(Document& doc, CliPrompter& prompter, const RadioOptions& options,
               const std::function<bool(CloneEngine&, RadioJob&)>& start,
               const std::function<int()>& succeeded) {
    // This is checked before the trace file is opened or the port is touched.
    if (!options.passwordError.isEmpty()) {
        printError(options.passwordError);
        return ExitFailed;
    }
    QFile traceFile(options.traceFile);
    // openTraceFile returns a nonzero exit code when it refuses the file, and that code ends the
    // run.
    if (!options.traceFile.isEmpty())
        if (const int refused = openTraceFile(traceFile, options.ownFiles, prompter))
            return refused;

    SerialLink link;
    link.setPort(options.port);
    std::unique_ptr<TracingLink> tracer;
    if (traceFile.isOpen()) tracer = std::make_unique<TracingLink>(link, traceFile);
    // The engine talks through io, which is either the tracer wrapping the link or the link
    // itself.
    CloneIo& io = tracer ? static_cast<CloneIo&>(*tracer) : link;
    // This refers to the local io. The guard clears it on every return, so the prompter keeps no
    // reference beyond the run.
    prompter.portErrorDetail = [&io] { return io.openErrorDetail(); };
    const auto forgetLink = qScopeGuard([&prompter] { prompter.portErrorDetail = {}; });

    // The engine is given flags; comparing them with savedFlags afterwards shows whether the run
    // changed them.
    const SettingFlags savedFlags = readSettingFlags();
    SettingFlags flags = savedFlags;
    CloneEngine engine(doc, io, flags);
    // Incoming events flow from the link to the tracer and then to the engine, so the trace
    // records each reply before the engine acts on it.
    link.setEvents(tracer ? static_cast<CloneEvents*>(tracer.get()) : &engine);
    if (tracer) tracer->setEvents(&engine);
    if (options.passwordSet) engine.setEnteredPassword(options.password);

    // Progress is shown only on a terminal, so redirected stderr carries no progress output.
    if (stderrIsTerminal()) {
        QObject::connect(&engine, &CloneEngine::progressChanged, &engine, showProgress);
        QObject::connect(&engine, &CloneEngine::transferEnded, &engine, endProgress);
    }
    RadioJob job(engine, doc);
    bool ended = false, success = false;
    QEventLoop loop;
    const auto end = [&](bool ok) {
        ended = true;
        success = ok;
        loop.quit();
    };
    // The engine's end finishes the run only when no RadioJob is busy. During a job, the job's own
    // finished signal decides, since a job may run several engine operations.
    QObject::connect(&engine, &CloneEngine::finished, &loop, [&](CloneEngine::Operation, bool ok) {
        if (!job.busy()) end(ok);
    });
    QObject::connect(&job, &RadioJob::finished, &loop, end);
    // When the start function fails, the run ends at once, and the flags are not written.
    if (!start(engine, job)) return ExitFailed;
    // ended may already be true if the operation finished inside start.
    if (!ended) loop.exec();
    // What radios taught about their options outlives the run, as in the desktop program.
    if (flags != savedFlags) writeSettingFlags(flags);
    // succeeded runs only after a good end; for read, that is where the file gets saved.
    return success ? succeeded() : ExitFailed;
}

// One option object is shared by read, write and restore.
const QCommandLineOption VerifyOption(QStringLiteral("verify"));

int runRead(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    addRadioOptions(parser, true);
    parser.addOption({QStringLiteral("o"), {}, QStringLiteral("file")});
    parser.addOption(VerifyOption);
    const QString usage = QLatin1String(ReadUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    RadioOptions options;
    // read needs -o and takes no positional argument.
    if (!takeRadioOptions(parser, true, prompter, options) || !parser.isSet(QStringLiteral("o")) ||
        !parser.positionalArguments().isEmpty())
        return usageError(usage);
    // A folder the file cannot go into is found out before the radio is read,
    // not after the whole transfer.
    const QString output = parser.value(QStringLiteral("o"));
    // The output's data-file set paths are protected from being chosen as the trace file.
    options.ownFiles = DataFileSetPaths(output);
    const QFileInfo folder(QFileInfo(output).absolutePath());
    // For example, -o /missing/x.dat reports "no such folder", while an existing read-only folder
    // reports "not writable".
    if (!folder.isDir() || !folder.isWritable()) {
        prompter.message(Caption(Msg::FileError), Icon::Critical);
        printError(QStringLiteral("%1: %2").arg(folder.filePath(),
                                                folder.isDir() ? QStringLiteral("not writable")
                                                               : QStringLiteral("no such folder")));
        return ExitFailed;
    }
    Document doc(prompter);
    startDocument(doc);
    const bool verify = parser.isSet(VerifyOption);
    return runOnRadio(
        doc, prompter, options,
        [verify](CloneEngine& engine, RadioJob& job) {
            // With --verify, the read goes through the job with verified options; otherwise it is
            // the plain engine read.
            return verify ? job.read(RadioJob::Options::verified()) : engine.ReadFromRadio();
        },
        [&] { return SaveDataFile(doc, output) ? ExitOk : ExitFailed; });
}

int runWrite(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    addRadioOptions(parser, true);
    const QCommandLineOption backupOption(QStringLiteral("backup"), {}, QStringLiteral("folder"));
    parser.addOptions({backupOption, VerifyOption, {QStringLiteral("check"), {}}});
    const QString usage = QLatin1String(WriteUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    RadioOptions options;
    // --backup must name a folder, so an empty value is a usage error.
    if (!takeRadioOptions(parser, true, prompter, options) ||
        parser.positionalArguments().size() != 1 ||
        (parser.isSet(backupOption) && parser.value(backupOption).isEmpty()))
        return usageError(usage);
    const QString input = parser.positionalArguments().first();
    // Both the input file and its set paths are protected from the trace.
    options.ownFiles = QStringList{input} + DataFileSetPaths(input);
    Document doc(prompter);
    startDocument(doc);
    if (!OpenDataFile(doc, input)) return ExitFailed;
    // --check stops the run before any radio contact when the document fails passesCheck.
    if (parser.isSet(QStringLiteral("check")) && !passesCheck(doc)) return ExitFailed;
    RadioJob::Options safety;
    safety.backup = parser.isSet(backupOption);
    safety.backupFolder = parser.value(backupOption);
    safety.verify = parser.isSet(VerifyOption);
    return runOnRadio(
        doc, prompter, options,
        [&safety](CloneEngine& engine, RadioJob& job) {
            // Without the options, exactly the frames of the classic write.
            return safety.backup || safety.verify ? job.write(safety) : engine.WriteToRadio();
        },
        [] { return ExitOk; });
}

int runRestore(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    addRadioOptions(parser, true);
    parser.addOption(VerifyOption);
    const QString usage = QLatin1String(RestoreUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    RadioOptions options;
    if (!takeRadioOptions(parser, true, prompter, options) ||
        parser.positionalArguments().size() != 1)
        return usageError(usage);
    QString error;
    // The backup is loaded before any radio contact. An unreadable backup prints BackupUnreadable
    // followed by the loader's error.
    const std::optional<RadioBuf> backup = LoadBackup(parser.positionalArguments().first(), error);
    if (!backup) {
        printError(Caption(Msg::BackupUnreadable) + QLatin1Char('\n') + error);
        return ExitFailed;
    }
    Document doc(prompter);
    startDocument(doc);
    const bool verify = parser.isSet(VerifyOption);
    return runOnRadio(
        doc, prompter, options,
        [&](CloneEngine&, RadioJob& job) {
            // restore always goes through the job, and verified(verify) turns verification on or
            // off.
            return job.restore(*backup, RadioJob::Options::verified(verify));
        },
        [] { return ExitOk; });
}

// This is an ordered list, so the text output keeps this order; QJsonObject sorts its keys.
QList<std::pair<const char*, QJsonValue>> infoFields(const RadioInfo& info) {
    return {
        {"Model", info.Model},
        {"Band", info.Band},
        {"AreaCode", info.AreaCode},
        {"SerialNo", info.SerialNo},
        {"ProductDate", info.ProductDate},
        {"MakerCode", info.MakerCode},
        {"UserCode", info.UserCode},
        {"MaintDate", info.MaintDate},
        {"DealerCode", info.DealerCode},
        {"StockDate", info.StockDate},
        {"SellDate", info.SellDate},
        {"Seller", info.Seller},
        {"MaintReason", info.MaintReason},
        {"Version", info.Version},
    };
}

int runInfo(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    addRadioOptions(parser, false);
    parser.addOption({QStringLiteral("format"), {}, QStringLiteral("format")});
    const QString usage = QLatin1String(InfoUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    RadioOptions options;
    // --format accepts only json.
    const bool json = parser.isSet(QStringLiteral("format"));
    if (!takeRadioOptions(parser, false, prompter, options) ||
        !parser.positionalArguments().isEmpty() ||
        (json && parser.value(QStringLiteral("format")) != QLatin1String("json")))
        return usageError(usage);
    Document doc(prompter);
    startDocument(doc);
    return runOnRadio(
        doc, prompter, options,
        [](CloneEngine& engine, RadioJob&) { return engine.ReadRMGDataFromRadio(); },
        [&] {
            QJsonObject object;
            QByteArray text;
            for (const auto& [name, value] : infoFields(doc.radioInfo)) {
                // Radio texts can hold any byte: escaped, none reaches the terminal raw.
                const QJsonValue shown =
                    value.isString() ? escapeControls(value.toString()) : value;
                object.insert(QLatin1String(name), shown);
                text += QByteArray(name) + ": " +
                        (shown.isString() ? shown.toString().toUtf8()
                                          : QByteArray::number(shown.toInt())) +
                        '\n';
            }
            // JSON output is indented; text output is one "name: value" line per field.
            printOut(json ? QJsonDocument(object).toJson(QJsonDocument::Indented) : text);
            return ExitOk;
        });
}

} // namespace

QList<Command> radioCommands() {
    return {
        {QStringLiteral("read"), QLatin1String(ReadUsage), runRead},
        {QStringLiteral("write"), QLatin1String(WriteUsage), runWrite},
        {QStringLiteral("info"), QLatin1String(InfoUsage), runInfo},
        {QStringLiteral("restore"), QLatin1String(RestoreUsage), runRestore},
    };
}

// This lets other commands accept the same transfer options that readRadioMemory takes.
void addRadioReadOptions(QCommandLineParser& parser) {
    addRadioOptions(parser, true);
}

int readRadioMemory(const QCommandLineParser& parser, const QString& port, int band,
                    CliPrompter& prompter, RadioBuf& memory) {
    RadioOptions options;
    // Options are taken from parser just as for read, so --port must still be set. The port
    // argument then replaces it, so the caller chooses the port this read uses.
    if (!takeRadioOptions(parser, true, prompter, options)) return ExitUsage;
    options.port = port;
    Document doc(prompter);
    // The band chosen by the caller is passed to startDocument.
    startDocument(doc, band);
    // The engine is captured when the read starts, so the success function can copy its buffer
    // while runOnRadio still holds the engine.
    const CloneEngine* reader = nullptr;
    return runOnRadio(
        doc, prompter, options,
        [&reader](CloneEngine& engine, RadioJob&) {
            reader = &engine;
            return engine.ReadFromRadio();
        },
        [&] {
            memory = reader->radioBuf();
            return ExitOk;
        });
}

} // namespace zrp::cli
