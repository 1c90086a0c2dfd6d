/*
 * Shared command-line plumbing: printing to stderr and stdout, a progress bar redrawn in place on
 * one stderr line, escaping of radio text before it reaches a terminal, a round-trip check on
 * argv, the prompter that answers questions without a user, and the option parsing every command
 * starts with. printError and the progress functions share progressLineOpen, so a message written
 * while a bar is showing starts on a line of its own instead of overwriting the bar. parseCommand
 * runs parseCommonOptions and then its own empty-argument test. usageError prints the text built
 * by commandUsage.
 */
#include "cli.h"

#include "core/app/settings.h"
#include "core/lang/lang.h"
#include "core/lang/messages.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zrp::cli {

namespace {
// Set by showProgress and cleared by endProgress; printError reads it to end the bar's line before
// writing.
bool progressLineOpen = false;
} // namespace

void printError(const QString& text) {
    if (progressLineOpen) endProgress();
    const QByteArray bytes = text.toUtf8();
    // fwrite with the byte count writes the UTF-8 bytes as they are, with no format string
    // involved.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

void printOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Flushed at once, so stdout text and stderr messages appear on a terminal in the order they
    // were written.
    std::fflush(stdout);
}

bool stderrIsTerminal() {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr));
#else
    return ::isatty(fileno(stderr));
#endif
}

void showProgress(int percent) {
    constexpr int Width = 40;
    // Integer division rounds down: 55% fills 55 * 40 / 100 = 22 cells and leaves 18 dots.
    const int filled = percent * Width / 100;
    // The leading "\r" returns to the start of the line, so each call overwrites the last bar; no
    // newline comes until endProgress.
    std::fprintf(stderr, "\r[%s%s] %3d%%", QByteArray(filled, '#').constData(),
                 QByteArray(Width - filled, '.').constData(), percent);
    std::fflush(stderr);
    progressLineOpen = true;
}

void endProgress() {
    std::fputc('\n', stderr);
    progressLineOpen = false;
}

QString escapeControls(const QString& text) {
    QString shown;
    for (const QChar c : text) {
        // The backslash is doubled, so an escape such as "\n" in the output cannot be mistaken for
        // a real backslash followed by n.
        if (c == QLatin1Char('\\'))
            shown += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            shown += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            shown += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            shown += QLatin1String("\\t");
        else if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

bool keptByteForByte(const char* argument) {
    const QByteArray raw(argument);
    // The raw bytes are decoded with the local file-name encoding and encoded again. Bytes that
    // the encoding cannot hold do not come back the same, so the comparison fails.
    return QFile::encodeName(QFile::decodeName(raw)) == raw;
}

void CliPrompter::message(const QString& text, Icon, const QString&, const QString& detail) {
    printError(text);
    // The second line is printed only when detailOf gives a non-empty text.
    if (const QString shown = detailOf(text, detail); !shown.isEmpty()) printError(shown);
}

Answer CliPrompter::ask(const QString& text, Icon, Buttons buttons, const QString&) {
    bool ok = false;
    // The no-answer question is matched by its start, because more text can follow the caption.
    // Each accepted retry uses one up: with retriesLeft 2, the first two such questions are
    // accepted and the third is refused.
    if (text == Caption(Msg::ConfirmRead) || text == Caption(Msg::ConfirmWrite))
        ok = true;
    else if (text == Caption(Msg::BandDiffers))
        ok = acceptBandChange;
    else if (text.startsWith(Caption(Msg::NoAnswer)) && retriesLeft > 0) {
        --retriesLeft;
        ok = true;
    }
    // A Yes/No/Cancel question gets Yes; any other button set gets Ok.
    if (ok) return buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    // Only refused questions are printed, because the refusal is the reason the command stops.
    printError(text);
    return Answer::Cancel;
}

ParseResult parseCommonOptions(QCommandLineParser& parser, const QStringList& arguments,
                               const QString& usageText) {
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    // parse() returns false on a bad option instead of exiting, so the reason and the usage can
    // both be printed here.
    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        printError(usageText);
        return ParseResult::Error;
    }
    if (parser.isSet(help)) {
        printOut((usageText + QLatin1Char('\n')).toUtf8());
        return ParseResult::Answered;
    }
    if (parser.isSet(version)) {
        printOut(QStringLiteral("zrp614tx-cli %1\n")
                     .arg(QCoreApplication::applicationVersion())
                     .toUtf8());
        return ParseResult::Answered;
    }
    return ParseResult::Parsed;
}

bool parseCommand(QCommandLineParser& parser, const QStringList& arguments, const QString& usage) {
    // With this mode "-password" is read as the long option password, not as the letters p, a, s
    // and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    switch (parseCommonOptions(parser, arguments, commandUsage(usage))) {
    case ParseResult::Error:
        return false;
    case ParseResult::Answered:
        // Nothing is left for the command to do; QCommandLineParser's own help ends the same way.
        std::exit(ExitOk);
    case ParseResult::Parsed:
        break;
    }
    // An empty positional argument, or an empty value for any option except password, is refused.
    // For example, -o "" fails here.
    bool empty = parser.positionalArguments().contains(QString());
    for (const QString& option : parser.optionNames())
        if (option != QLatin1String("password"))
            empty = empty || parser.values(option).contains(QString());
    if (empty) {
        printError(QStringLiteral("an empty argument"));
        usageError(usage);
        return false;
    }
    return true;
}

QString commandUsage(const QString& usage) {
    return QStringLiteral("usage: zrp614tx-cli ") + usage;
}

int usageError(const QString& usage) {
    printError(commandUsage(usage));
    return ExitUsage;
}

int writeOutput(Prompter& prompter, const QString& path, const QByteArray& bytes) {
    QString failure;
    // On failure, `failure` holds the reason, which is shown as the message's detail.
    if (writeFileAtomically(path, bytes, &failure)) return ExitOk;
    prompter.message(Caption(Msg::FileError), Icon::Critical, {}, failure);
    return ExitFailed;
}

} // namespace zrp::cli
