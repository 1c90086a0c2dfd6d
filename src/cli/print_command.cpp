#include "cli.h"

#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/lang/messages.h"
#include "print/print_layout.h"

namespace zrp::cli {

namespace {

constexpr const char* PrintUsage = "print FILE.dat -o FILE.pdf";

// Every part a data file holds (a file carries no radio information).
int runPrint(const QStringList& arguments, CliPrompter& prompter) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("o"), {}, QStringLiteral("file")});
    const QString usage = QLatin1String(PrintUsage);
    if (!parseCommand(parser, arguments, usage)) return ExitUsage;
    if (parser.positionalArguments().size() != 1 || !parser.isSet(QStringLiteral("o")))
        return usageError(usage);
    Document doc(prompter);
    startDocument(doc);
    if (!OpenDataFile(doc, parser.positionalArguments().first())) return ExitFailed;
    if (SavePdf(doc, PrintableParts(doc), parser.value(QStringLiteral("o")))) return ExitOk;
    prompter.message(Caption(Msg::FileError), Icon::Critical);
    return ExitFailed;
}

} // namespace

QList<Command> printCommands() {
    return {{QStringLiteral("print"), QLatin1String(PrintUsage), runPrint}};
}

} // namespace zrp::cli
