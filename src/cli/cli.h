#pragma once

#include "core/app/prompter.h"
#include "core/lang/lang.h"

#include <QCommandLineParser>
#include <QStringList>
#include <functional>

// Shared pieces of the command-line companion.
namespace zrp {
class Document;
class RadioBuf;
} // namespace zrp

namespace zrp::cli {

// ExitCannotRun: a command that judges something (check, diff) could not read it.
enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2, ExitCannotRun = 3 };

// Shows every message on stderr; answers the band question from --yes and the
// retry question from --retries, the confirmation of a read or write with OK
// (the command itself is the confirmation), every other question with Cancel.
class CliPrompter : public Prompter {
public:
    bool acceptBandChange = false;
    int retriesLeft = 0;

    // The detail (what failed and why) goes on the next line.
    void message(const QString& text, Icon icon, const QString& title = {},
                 const QString& detail = {}) override;
    // A question answered Cancel is printed, as the reason the command fails.
    Answer ask(const QString& text, Icon icon, Buttons buttons, const QString& title = {}) override;
};

// A line on stderr; one that follows a progress bar starts a line of its own.
void printError(const QString& text);
void printOut(const QByteArray& bytes);

// A bar on stderr while a transfer runs, redrawn in place, when stderr is a
// terminal; endProgress() ends its line.
bool stderrIsTerminal();
void showProgress(int percent);
void endProgress();

// A text from the radio as it can be printed: control characters as \n, \r,
// \t or \xHH, and the backslash doubled, so no byte reaches a terminal raw.
QString escapeControls(const QString& text);

// An argument as the system gave it (argv) must come out of its decoded form
// byte for byte: a file name that does not would be written under another name.
bool keptByteForByte(const char* argument);

inline constexpr Tr PasswordTooLong{"%1 is longer than the radio's password (%2 characters).",
                                    "%1 比对讲机密码长（最多 %2 个字符）。"};

enum class ParseResult { Parsed, Answered, Error };
// Adds --help/-h and --version to `parser` and parses `arguments`. Help prints
// `usageText` and version the program's version, both on stdout (Answered); a
// usage error prints the parser's reason and `usageText` on stderr (Error).
ParseResult parseCommonOptions(QCommandLineParser& parser, const QStringList& arguments,
                               const QString& usageText);
// Parses the options of one command; on a usage error prints it with the
// command's usage and returns false. No argument may be empty (an empty file
// name would save a hidden ".dat"), except a password: an empty one is what the
// password dialog sends when nothing was typed. --help and --version answer and
// end the program.
bool parseCommand(QCommandLineParser& parser, const QStringList& arguments, const QString& usage);
// "usage: zrp614tx-cli " and a command's usage.
QString commandUsage(const QString& usage);
// Prints a command's usage; returns ExitUsage.
int usageError(const QString& usage);
// Writes a whole output file atomically; on failure shows "file error." and returns ExitFailed.
int writeOutput(Prompter& prompter, const QString& path, const QByteArray& bytes);

struct Command {
    QString name;
    QString usage;
    std::function<int(const QStringList& arguments, CliPrompter& prompter)> run;
};

QList<Command> fileCommands();
QList<Command> radioCommands();
QList<Command> compareCommands();
QList<Command> productionCommands();
QList<Command> printCommands();

// The options `read` takes besides its output file, for commands that read a
// radio the way `read` does.
void addRadioReadOptions(QCommandLineParser& parser);
// Reads the whole memory of the radio at `port` with the read sequence of
// `read` and the radio options of `parser`, starting from a new document of
// `band` (a radio of another band asks the band question). ExitOk with the
// memory in `memory`, ExitUsage for a bad option, else ExitFailed after the message.
int readRadioMemory(const QCommandLineParser& parser, const QString& port, int band,
                    CliPrompter& prompter, RadioBuf& memory);
// True when the document has no check errors; otherwise its findings go to
// stderr, one a line, and the caller refuses to go on.
bool passesCheck(const Document& doc);

// A new document of a band, as the desktop program builds one at start-up.
void startDocument(Document& doc, int band = 2);
// A new document, then the data file --base names when it is given; false after
// the open's message.
bool startFromBase(const QCommandLineParser& parser, Document& doc);
// For "COMMAND FILE.dat -o OUTPUT": parses the arguments and opens FILE.dat over
// a new document. ExitOk with the output path in `output`, else the exit code.
int openFileWithOutput(const QStringList& arguments, const QString& usage, Document& doc,
                       QString& output);

} // namespace zrp::cli
