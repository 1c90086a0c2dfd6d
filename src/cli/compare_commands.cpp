/*
 * Provides the check and diff commands. check opens one data file, runs CheckDocument on it, and
 * prints the findings as text or JSON; it exits 1 when any finding is an error. diff rebuilds the
 * order of its two sides from the raw arguments and loads the file side. It then either loads the
 * second file or reads a radio's memory, and compares; it exits 0 only when no differences are
 * found. ExitCannotRun marks an input that could not be read, so exit 1 keeps meaning that errors
 * or differences were found. passesCheck is the same error test, given to other commands.
 */
#include "cli.h"

#include "core/compare/document_check.h"
#include "core/compare/document_diff.h"
#include "core/image/bands.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/link/memory_map.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace zrp::cli {

namespace {

constexpr const char* CheckUsage = "check FILE.dat [--format json]";
constexpr const char* DiffUsage =
    "diff A B [--format json] [--password P] [--yes] [--retries N] [--trace FILE]"
    "   (A and B each FILE.dat or --port PORT; A old, B new)";

// --format json, or no --format at all; false for any other format.
void addFormat(QCommandLineParser& parser) {
    // The option takes a value but has no default, so isSet tells whether --format was given at
    // all.
    parser.addOption({QStringLiteral("format"), {}, QStringLiteral("format")});
}
bool takeFormat(const QCommandLineParser& parser, bool& json) {
    json = parser.isSet(QStringLiteral("format"));
    // With no --format, json stays false and text is printed. "--format xml" returns false, and
    // the caller prints the usage.
    return !json || parser.value(QStringLiteral("format")) == QLatin1String("json");
}

// A report on stdout: the JSON array, or one line of text per entry.
void printReport(bool json, const QJsonArray& objects, const QStringList& lines) {
    // With no entries, the text form prints nothing at all, while JSON prints an empty array.
    if (json)
        printOut(QJsonDocument(objects).toJson(QJsonDocument::Indented));
    else if (!lines.isEmpty())
        printOut((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

int runCheck(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    addFormat(parser);
    const QString usage = QLatin1String(CheckUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    bool json = false;
    if (parser.positionalArguments().size() != 1 || !takeFormat(parser, json))
        return usageError(usage);
    Document doc(prompter);
    startDocument(doc);
    // ExitCannotRun keeps an unreadable file apart from ExitFailed, which here means the file has
    // error findings.
    if (!OpenDataFile(doc, parser.positionalArguments().first())) return ExitCannotRun;
    const QList<Finding> findings = CheckDocument(doc);
    QJsonArray objects;
    QStringList lines;
    for (const Finding& f : findings) {
        objects.append(QJsonObject{{QStringLiteral("severity"), SeverityWord(f.severity)},
                                   {QStringLiteral("place"), f.place},
                                   {QStringLiteral("reason"), f.reason}});
        lines << FindingLine(f);
    }
    printReport(json, objects, lines);
    // Findings that HasErrors does not count are still printed but leave the exit code at 0.
    return HasErrors(findings) ? ExitFailed : ExitOk;
}

// One side of a diff: a data file, or the radio on a port.
struct DiffSide {
    bool radio = false;
    QString name; // the file or the port
};

// The options that take a value, whose value is no side of its own.
bool takesValue(const QString& option) {
    static const QStringList withValue{"format", "password", "retries", "trace", "port"};
    return withValue.contains(option);
}

// The sides in the order they were given; QCommandLineParser keeps the files'
// order and the ports' order, but not which of them came first.
QList<DiffSide> diffSides(const QStringList& arguments) {
    QList<DiffSide> sides;
    // Index 0 is skipped, just as QCommandLineParser::parse skips its first argument.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        // After "--", every remaining word is a file side, even one that starts with '-'.
        if (word == QLatin1String("--")) {
            for (++i; i < arguments.size(); ++i)
                sides.append({false, arguments[i]});
            break;
        }
        // A lone "-" starts no option, so it counts as a file name.
        if (!word.startsWith(QLatin1Char('-')) || word.size() == 1) {
            sides.append({false, word});
            continue;
        }
        // Both "-port" and "--port" match, in line with the single-dash long options that
        // parseCommand sets.
        QString option = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1);
        QString value;
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            value = option.mid(equals + 1);
            option.truncate(equals);
        } else if (takesValue(option) && i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        // Only --port makes a side; other options are stepped over. "diff a.dat --port COM3" gives
        // the file a.dat as old and the radio COM3 as new.
        if (option == QLatin1String("port")) sides.append({true, value});
    }
    return sides;
}

// A side's document; false after the load's own message.
bool loadFile(const QString& path, Document& doc) {
    startDocument(doc);
    return OpenDataFile(doc, path);
}

int runDiff(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    addFormat(parser);
    addRadioReadOptions(parser);
    const QString usage = QLatin1String(DiffUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    bool json = false;
    const QList<DiffSide> sides = diffSides(arguments);
    // One radio at most: a radio is compared with what a write of the file carries.
    if (sides.size() != 2 || (sides[0].radio && sides[1].radio) || !takeFormat(parser, json) ||
        std::any_of(sides.begin(), sides.end(), [](const DiffSide& s) { return s.name.isEmpty(); }))
        return usageError(usage);

    // The file is loaded first whichever position it has, because its band starts the radio read.
    const DiffSide& fileSide = sides[0].radio ? sides[1] : sides[0];
    Document file(prompter);
    if (!loadFile(fileSide.name, file)) return ExitCannotRun;
    QList<Difference> differences;
    if (sides[0].radio || sides[1].radio) {
        const bool radioIsOld = sides[0].radio;
        RadioBuf memory;
        const int read = readRadioMemory(parser, sides[radioIsOld ? 0 : 1].name,
                                         BandCode(file.BandText), prompter, memory);
        // readRadioMemory returns ExitUsage for a bad radio option; it is reported with diff's own
        // usage.
        if (read == ExitUsage) return usageError(usage);
        if (read != ExitOk) return ExitCannotRun;
        // RadioSide tells DiffWithRadio whether the radio stands as A (old) or B (new), so the a
        // and b values keep the order given on the command line.
        differences = DiffWithRadio(file, memory, radioIsOld ? RadioSide::Old : RadioSide::New);
    } else {
        Document other(prompter);
        if (!loadFile(sides[1].name, other)) return ExitCannotRun;
        differences = DiffDocuments(file, other);
    }

    QJsonArray objects;
    QStringList lines;
    for (const Difference& d : differences) {
        objects.append(QJsonObject{{QStringLiteral("place"), d.place},
                                   {QStringLiteral("field"), d.field},
                                   {QStringLiteral("a"), d.a},
                                   {QStringLiteral("b"), d.b}});
        lines << DifferenceLine(d);
    }
    printReport(json, objects, lines);
    // Exit 1 whenever anything differs, so a script can test for equality by the exit code alone.
    return differences.isEmpty() ? ExitOk : ExitFailed;
}

} // namespace

bool passesCheck(const Document& doc) {
    const QList<Finding> findings = CheckDocument(doc);
    // The findings are printed only when there are errors, and then every finding is printed, one
    // per line on stderr.
    if (!HasErrors(findings)) return true;
    for (const Finding& f : findings)
        printError(FindingLine(f));
    return false;
}

QList<Command> compareCommands() {
    return {
        {QStringLiteral("check"), QLatin1String(CheckUsage), runCheck},
        {QStringLiteral("diff"), QLatin1String(DiffUsage), runDiff},
    };
}

} // namespace zrp::cli
