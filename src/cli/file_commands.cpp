/*
 * Provides the commands that work on files without a radio: new, dump, encode, decode, export-csv
 * and import-csv. Each parses its own options through parseCommand and starts a Document with
 * startDocument, or with startFromBase when a --base data file is allowed. It then converts: the
 * document to JSON, the document to a radio memory image through EncodeImage, such an image back
 * to a document through DecodeImage, or channels to and from CSV. Results are written with
 * SaveDataFile or writeOutput, and a failure exits 1 after its message. openFileWithOutput holds
 * the shared "FILE.dat -o OUTPUT" pattern.
 */
#include "cli.h"

#include "core/app/settings.h"
#include "core/channels/channel_csv.h"
#include "core/compare/document_diff.h"
#include "core/image/bands.h"
#include "core/image/codecs.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/image/new_document.h"
#include "core/lang/messages.h"
#include "core/link/memory_map.h"
#include "core/service/test_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zrp::cli {

namespace {

constexpr const char* NewUsage = "new [--band 0|1|2] -o FILE.dat";
constexpr const char* DumpUsage = "dump FILE.dat [--format json]";
constexpr const char* EncodeUsage = "encode FILE.dat -o MEM.bin";
constexpr const char* DecodeUsage = "decode MEM.bin [--base FILE.dat] -o OUT.dat";
constexpr const char* ExportCsvUsage = "export-csv FILE.dat [-o FILE.csv]";
constexpr const char* ImportCsvUsage =
    "import-csv FILE.csv [--base FILE.dat] -o OUT.dat [--dry-run]";

// toJson converts any field recursively: both integer widths become numbers, fixed texts become
// strings, std::arrays become arrays, and any other struct becomes an object keyed by the field
// names that forEachField reports.
struct JsonWriter {
    QJsonValue result;
    template <class T> void operator()(const char*, const T& field) { result = toJson(field); }

    template <class T> static QJsonValue toJson(const T& field) {
        if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>) {
            return int(field);
        } else if constexpr (detail::IsFixedText<T>::value) {
            return field.text();
        } else if constexpr (detail::IsStdArray<T>::value) {
            QJsonArray array;
            for (const auto& e : field)
                array.append(toJson(e));
            return array;
        } else {
            QJsonObject object;
            // The recursion turns nested structs and arrays of them into nested objects and
            // arrays.
            forEachField(field, [&object](const char* name, const auto& f) {
                object.insert(QLatin1String(name), toJson(f));
            });
            return object;
        }
    }
};

QJsonObject documentJson(const Document& doc) {
    // The image's own fields come first. The numbered channel list and the document's LockFlags
    // are added beside them as extra keys.
    QJsonObject object = JsonWriter::toJson(doc.Image).toObject();
    QJsonArray channels;
    // Channels are numbered from 1 to channelCount, so only that many records appear.
    for (int p = 1; p <= doc.Image.channelCount(); ++p)
        channels.append(JsonWriter::toJson(doc.Image.channel(p)));
    object.insert(QStringLiteral("Channels"), channels);
    object.insert(QStringLiteral("LockFlags"), JsonWriter::toJson(doc.LockFlags));
    return object;
}

int runNew(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    // The default "2" makes a band-2 document when --band is left out. The value is compared as
    // exact text, so "02" or "3" gives the usage.
    parser.addOption({QStringLiteral("band"), {}, QStringLiteral("band"), QStringLiteral("2")});
    parser.addOption({QStringLiteral("o"), {}, QStringLiteral("file")});
    const QString usage = QLatin1String(NewUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    const QString band = parser.value(QStringLiteral("band"));
    if (!QStringList{"0", "1", "2"}.contains(band) || !parser.isSet(QStringLiteral("o")) ||
        !parser.positionalArguments().isEmpty())
        return usageError(usage);
    Document doc(prompter);
    startDocument(doc, band.toInt());
    return SaveDataFile(doc, parser.value(QStringLiteral("o"))) ? ExitOk : ExitFailed;
}

int runDump(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    // The format defaults to json, so dump with no --format prints JSON; any other value gives the
    // usage error.
    parser.addOption(
        {QStringLiteral("format"), {}, QStringLiteral("format"), QStringLiteral("json")});
    const QString usage = QLatin1String(DumpUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    if (parser.positionalArguments().size() != 1 ||
        parser.value(QStringLiteral("format")) != QLatin1String("json"))
        return usageError(usage);
    Document doc(prompter);
    startDocument(doc);
    if (!OpenDataFile(doc, parser.positionalArguments().first())) return ExitFailed;
    printOut(QJsonDocument(documentJson(doc)).toJson(QJsonDocument::Indented));
    return ExitOk;
}

int runEncode(const QStringList& arguments, CliPrompter& prompter) {
    Document doc(prompter);
    QString output;
    // openFileWithOutput has already printed any usage or open error, and its exit code is passed
    // on unchanged.
    if (const int opened = openFileWithOutput(arguments, QLatin1String(EncodeUsage), doc, output);
        opened != ExitOk)
        return opened;
    RadioBuf buf;
    EncodeImage(doc, buf);
    // The whole radio buffer is written to the -o path in one atomic write.
    return writeOutput(prompter, output, buf.toByteArray());
}

int runDecode(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("base"), {}, QStringLiteral("file")});
    parser.addOption({QStringLiteral("o"), {}, QStringLiteral("file")});
    const QString usage = QLatin1String(DecodeUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    if (parser.positionalArguments().size() != 1 || !parser.isSet(QStringLiteral("o")))
        return usageError(usage);
    Document doc(prompter);
    // The memory is decoded onto a new document, or onto the --base file when one is given.
    if (!startFromBase(parser, doc)) return ExitFailed;
    const QString input = parser.positionalArguments().first();
    const FileRead memory = readRegularFile(input, RadioBuf::Size);
    // A path that is not a regular file, or that cannot be read, gets a refusal message naming
    // which.
    if (memory.outcome == FileRead::NotRegular || memory.outcome == FileRead::Unreadable) {
        prompter.message(Msg::FileRefusal(input, memory), Icon::Critical);
        return ExitFailed;
    }
    // Any other failed read, or a file whose size is not exactly RadioBuf::Size, is reported as
    // the file-version error, with the reason as its detail.
    if (!memory || memory.bytes.size() != RadioBuf::Size) {
        prompter.message(Caption(Msg::FileVersionError), Icon::Critical, {},
                         FileFailureDetail(input, memory.reason));
        return ExitFailed;
    }
    RadioBuf buf;
    buf.write(0, memory.bytes);
    // A file conversion teaches the program nothing: these flags are not kept.
    SettingFlags flags{};
    DecodeImage(doc, buf, flags);
    return SaveDataFile(doc, parser.value(QStringLiteral("o"))) ? ExitOk : ExitFailed;
}

int runExportCsv(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("o"), {}, QStringLiteral("file")});
    const QString usage = QLatin1String(ExportCsvUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    if (parser.positionalArguments().size() != 1) return usageError(usage);
    Document doc(prompter);
    startDocument(doc);
    if (!OpenDataFile(doc, parser.positionalArguments().first())) return ExitFailed;
    const QByteArray csv = ChannelsCsv(doc);
    // Without -o, the CSV goes to stdout so it can be piped.
    if (!parser.isSet(QStringLiteral("o"))) {
        printOut(csv);
        return ExitOk;
    }
    return writeOutput(prompter, parser.value(QStringLiteral("o")), csv);
}

// Every refused cell goes to stderr; nothing is written unless all rows pass.
// A dry run prints what would change, one difference a line, and writes nothing.
int runImportCsv(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("base"), {}, QStringLiteral("file")});
    parser.addOption({QStringLiteral("o"), {}, QStringLiteral("file")});
    parser.addOption({QStringLiteral("dry-run"), {}});
    const QString usage = QLatin1String(ImportCsvUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
    if (parser.positionalArguments().size() != 1 || (!dryRun && !parser.isSet(QStringLiteral("o"))))
        return usageError(usage);
    Document doc(prompter);
    if (!startFromBase(parser, doc)) return ExitFailed;
    const QString input = parser.positionalArguments().first();
    const FileRead csv = ReadChannelsCsvFile(input);
    if (!csv) {
        prompter.message(CsvFileError(input, csv), Icon::Critical);
        return ExitFailed;
    }
    // The imported channels come back in imported.image; doc keeps its image until the final
    // assignment.
    const ChannelsCsvImport imported = ImportChannelsCsv(doc, csv.bytes);
    // Every refusal is printed, not just the first, before deciding whether to go on.
    for (const CsvRefusal& refusal : imported.refusals)
        printError(CsvRefusalText(refusal));
    // A single refused cell fails the whole import, and no file is written.
    if (!imported.ok()) return ExitFailed;
    if (dryRun) {
        // A copy carries the imported image, so DiffDocuments sees the base as old and the import
        // as new. An import that changes nothing prints nothing and still exits 0.
        Document result(prompter);
        CopyDocument(doc, result);
        result.Image = imported.image;
        QByteArray lines;
        for (const Difference& difference : DiffDocuments(doc, result))
            lines += DifferenceLine(difference).toUtf8() + '\n';
        printOut(lines);
        return ExitOk;
    }
    doc.Image = imported.image;
    return SaveDataFile(doc, parser.value(QStringLiteral("o"))) ? ExitOk : ExitFailed;
}

} // namespace

void startDocument(Document& doc, int band) {
    // The test-data setting comes from the marker, and the band text and limits are set before
    // NewDocument runs.
    doc.TestDataEnabled = TestDataMarkerEnabled();
    doc.BandText = BandTextOf(band);
    doc.UpdateBandLimits();
    NewDocument(doc);
}

bool startFromBase(const QCommandLineParser& parser, Document& doc) {
    startDocument(doc);
    // Without --base, the new document stands. With it, the file opens over the new document, and
    // a failed open returns false after the open's own message.
    return !parser.isSet(QStringLiteral("base")) ||
           OpenDataFile(doc, parser.value(QStringLiteral("base")));
}

int openFileWithOutput(const QStringList& arguments, const QString& usage, Document& doc,
                       QString& output) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("o"), {}, QStringLiteral("file")});
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    if (parser.positionalArguments().size() != 1 || !parser.isSet(QStringLiteral("o")))
        return usageError(usage);
    // The document is started new before the open, as check and dump also do.
    startDocument(doc);
    if (!OpenDataFile(doc, parser.positionalArguments().first())) return ExitFailed;
    output = parser.value(QStringLiteral("o"));
    return ExitOk;
}

QList<Command> fileCommands() {
    return {
        {QStringLiteral("new"), QLatin1String(NewUsage), runNew},
        {QStringLiteral("dump"), QLatin1String(DumpUsage), runDump},
        {QStringLiteral("encode"), QLatin1String(EncodeUsage), runEncode},
        {QStringLiteral("decode"), QLatin1String(DecodeUsage), runDecode},
        {QStringLiteral("export-csv"), QLatin1String(ExportCsvUsage), runExportCsv},
        {QStringLiteral("import-csv"), QLatin1String(ImportCsvUsage), runImportCsv},
    };
}

} // namespace zrp::cli
