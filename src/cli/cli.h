#pragma once

#include "core/app/prompter.h"

#include <QCommandLineParser>
#include <QStringList>
#include <functional>

// Shared pieces of the command-line companion.
namespace zrp {
class Document;
}

namespace zrp::cli {

enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// Shows every message on stderr; answers the band question from --yes and the
// retry question from --retries, the confirmation of a read or write with OK
// (the command itself is the confirmation), every other question with Cancel.
class CliPrompter : public Prompter {
public:
    bool acceptBandChange = false;
    int retriesLeft = 0;
    // The operating system's reason why the port did not open, printed on the
    // line after "Cannot Open Communication Port.".
    std::function<QString()> portErrorDetail;

    void message(const QString& text, Icon icon, const QString& title = {}) override;
    // A question answered Cancel is printed, as the reason the command fails.
    Answer ask(const QString& text, Icon icon, Buttons buttons, const QString& title = {}) override;
};

void printError(const QString& text);
void printOut(const QByteArray& bytes);

// Parses the options of one command; on a usage error prints it with the
// command's usage and returns false.
bool parseCommand(QCommandLineParser& parser, const QStringList& arguments, const QString& usage);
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

// A new document of a band, as the desktop program builds one at start-up.
void startDocument(Document& doc, int band = 2);

} // namespace zrp::cli
