#include "cli.h"

#include "core/app/settings.h"
#include "core/channels/channel_ops.h"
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
            forEachField(field, [&object](const char* name, const auto& f) {
                object.insert(QLatin1String(name), toJson(f));
            });
            return object;
        }
    }
};

QJsonObject documentJson(const Document& doc) {
    QJsonObject object = JsonWriter::toJson(doc.Image).toObject();
    QJsonArray channels;
    for (int p = 1; p <= doc.Image.channelCount(); ++p)
        channels.append(JsonWriter::toJson(doc.Image.channel(p)));
    object.insert(QStringLiteral("Channels"), channels);
    object.insert(QStringLiteral("LockFlags"), JsonWriter::toJson(doc.LockFlags));
    return object;
}

int runNew(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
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
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("o"), {}, QStringLiteral("file")});
    const QString usage = QLatin1String(EncodeUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    if (parser.positionalArguments().size() != 1 || !parser.isSet(QStringLiteral("o")))
        return usageError(usage);
    Document doc(prompter);
    startDocument(doc);
    if (!OpenDataFile(doc, parser.positionalArguments().first())) return ExitFailed;
    RadioBuf buf;
    EncodeImage(doc, buf);
    return writeOutput(prompter, parser.value(QStringLiteral("o")), buf.toByteArray());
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
    startDocument(doc);
    if (parser.isSet(QStringLiteral("base")) &&
        !OpenDataFile(doc, parser.value(QStringLiteral("base"))))
        return ExitFailed;
    const QString input = parser.positionalArguments().first();
    const FileRead memory = readRegularFile(input, RadioBuf::Size);
    if (memory.outcome == FileRead::NotRegular || memory.outcome == FileRead::Unreadable) {
        prompter.message(Msg::FileRefusal(input, memory), Icon::Critical);
        return ExitFailed;
    }
    if (!memory || memory.bytes.size() != RadioBuf::Size) {
        prompter.message(Caption(Msg::FileVersionError), Icon::Critical);
        return ExitFailed;
    }
    RadioBuf buf;
    buf.write(0, memory.bytes);
    // A file conversion teaches the program nothing: these flags are not kept.
    SettingFlags flags{};
    DecodeImage(doc, buf, flags);
    return SaveDataFile(doc, parser.value(QStringLiteral("o"))) ? ExitOk : ExitFailed;
}

// One field of a CSV row, quoted when it holds a separator, a quote or a line break.
QString csvField(QString text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QByteArray channelsCsv(const Document& doc) {
    QStringList lines{QStringLiteral("Group,Row,RX,TX,Decode,Encode,Power,Scan,Spacing,"
                                     "Busy Lockout,Unmute,Reverse,Talk Around,User CTCSS")};
    for (int number = 1; number <= MaxChannels; ++number) {
        const int position = doc.FindChannel(number);
        if (!position) continue;
        const ChannelRecord& r = doc.Image.channel(position);
        const QStringList fields{
            QString::number(GroupOfChannel(number)),
            QString::number(RowOfChannel(number)),
            CodeToFreq(doc, r.RxFreq.text(), true),
            CodeToFreq(doc, r.TxFreq.text(), true),
            ChannelFieldText(r, ChannelField::RxTone),
            HasTxFreq(r) ? ChannelFieldText(r, ChannelField::TxTone) : QString(),
            ChannelFieldText(r, ChannelField::TxPower),
            ChannelFieldText(r, ChannelField::ScanAdd),
            ChannelFieldText(r, ChannelField::Spacing),
            ChannelFieldText(r, ChannelField::BusyLockout),
            ChannelFieldText(r, ChannelField::SpUnmute),
            QString::number(r.Reverse),
            QString::number(r.TalkAround),
            ChannelFieldText(r, ChannelField::CustomCtcss),
        };
        QStringList quoted;
        for (const QString& field : fields)
            quoted.append(csvField(field));
        lines.append(quoted.join(QLatin1Char(',')));
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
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
    const QByteArray csv = channelsCsv(doc);
    if (!parser.isSet(QStringLiteral("o"))) {
        printOut(csv);
        return ExitOk;
    }
    return writeOutput(prompter, parser.value(QStringLiteral("o")), csv);
}

} // namespace

void startDocument(Document& doc, int band) {
    doc.TestDataEnabled = TestDataMarkerEnabled();
    doc.BandText = BandTextOf(band);
    doc.UpdateBandLimits();
    NewDocument(doc);
}

QList<Command> fileCommands() {
    return {
        {QStringLiteral("new"), QLatin1String(NewUsage), runNew},
        {QStringLiteral("dump"), QLatin1String(DumpUsage), runDump},
        {QStringLiteral("encode"), QLatin1String(EncodeUsage), runEncode},
        {QStringLiteral("decode"), QLatin1String(DecodeUsage), runDecode},
        {QStringLiteral("export-csv"), QLatin1String(ExportCsvUsage), runExportCsv},
    };
}

} // namespace zrp::cli
