#include "cli.h"

#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/bands.h"
#include "core/image/image_packing.h"
#include "core/image/new_document.h"
#include "core/service/test_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zrp::cli {

namespace {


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
    const QString usage = QStringLiteral("new [--band 0|1|2] -o FILE.dat");
    if (!parseCommand(parser, arguments, usage))
        return ExitUsage;
    const QString band = parser.value(QStringLiteral("band"));
    if (!QStringList{"0", "1", "2"}.contains(band) || !parser.isSet(QStringLiteral("o")) ||
        !parser.positionalArguments().isEmpty()) {
        printError(QStringLiteral("usage: zrp614tx-cli ") + usage);
        return ExitUsage;
    }
    Document doc(prompter);
    startDocument(doc, band.toInt());
    return SaveDataFile(doc, parser.value(QStringLiteral("o"))) ? ExitOk : ExitFailed;
}

int runDump(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("format"), {}, QStringLiteral("format"), QStringLiteral("json")});
    const QString usage = QStringLiteral("dump FILE.dat [--format json]");
    if (!parseCommand(parser, arguments, usage))
        return ExitUsage;
    if (parser.positionalArguments().size() != 1 ||
        parser.value(QStringLiteral("format")) != QLatin1String("json")) {
        printError(QStringLiteral("usage: zrp614tx-cli ") + usage);
        return ExitUsage;
    }
    Document doc(prompter);
    startDocument(doc);
    if (!OpenDataFile(doc, parser.positionalArguments().first()))
        return ExitFailed;
    printOut(QJsonDocument(documentJson(doc)).toJson(QJsonDocument::Indented));
    return ExitOk;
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
        {QStringLiteral("new"), QStringLiteral("new [--band 0|1|2] -o FILE.dat"), runNew},
        {QStringLiteral("dump"), QStringLiteral("dump FILE.dat [--format json]"), runDump},
    };
}

} // namespace zrp::cli
