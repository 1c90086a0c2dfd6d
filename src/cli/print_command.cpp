/*
 * Provides the print command: it opens one data file and saves every printable part of it as a PDF
 * at the path given with -o. Argument and opening errors come back as openFileWithOutput's exit
 * code. A failed save shows its reason through the prompter and returns ExitFailed.
 */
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
    Document doc(prompter);
    QString output;
    if (const int opened = openFileWithOutput(arguments, QLatin1String(PrintUsage), doc, output);
        opened != ExitOk)
        return opened;
    QString failure;
    if (SavePdf(doc, PrintableParts(doc), output, &failure)) return ExitOk;
    prompter.message(Caption(Msg::FileError), Icon::Critical, {}, failure);
    return ExitFailed;
}

} // namespace

QList<Command> printCommands() {
    return {{QStringLiteral("print"), QLatin1String(PrintUsage), runPrint}};
}

} // namespace zrp::cli
