#include "cli.h"

#include "core/app/settings.h"
#include "core/lang/lang.h"
#include "core/lang/messages.h"

#include <QTextStream>
#include <cstdio>

namespace zrp::cli {

void printError(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

void printOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void CliPrompter::message(const QString& text, Icon, const QString&) {
    printError(text);
    if (text == Caption(Msg::PortError) && portErrorDetail)
        if (const QString detail = portErrorDetail(); !detail.isEmpty()) printError(detail);
}

Answer CliPrompter::ask(const QString& text, Icon, Buttons buttons, const QString&) {
    bool ok = false;
    if (text == Caption(Msg::ConfirmRead) || text == Caption(Msg::ConfirmWrite))
        ok = true;
    else if (text == Caption(Msg::BandDiffers))
        ok = acceptBandChange;
    else if (text.startsWith(Caption(Msg::NoAnswer)) && retriesLeft > 0) {
        --retriesLeft;
        ok = true;
    }
    if (ok) return buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    printError(text);
    return Answer::Cancel;
}

bool parseCommand(QCommandLineParser& parser, const QStringList& arguments, const QString& usage) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        usageError(usage);
        return false;
    }
    return true;
}

int usageError(const QString& usage) {
    printError(QStringLiteral("usage: zrp614tx-cli ") + usage);
    return ExitUsage;
}

int writeOutput(Prompter& prompter, const QString& path, const QByteArray& bytes) {
    if (writeFileAtomically(path, bytes)) return ExitOk;
    prompter.message(Caption(Msg::FileError), Icon::Critical);
    return ExitFailed;
}

} // namespace zrp::cli
