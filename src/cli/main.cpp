/*
 * Entry point of the command-line tool. It checks that every argument survives the local encoding
 * and reads the global --lang option, which sets the message language. It then passes the
 * remaining arguments to the command whose name matches. The command list is built from each
 * command file's list, and the same list supplies the usage text. Only the print command gets a
 * GUI application. Any usage error prints every command's usage line and returns ExitUsage.
 */
#include "cli.h"

#include "core/lang/lang.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

using namespace zrp;
using namespace zrp::cli;

namespace {

QList<Command> allCommands() {
    // This order is both the order of the usage lines and the order main searches for a command
    // name.
    return fileCommands() + radioCommands() + compareCommands() + printCommands() +
           productionCommands();
}

QString programUsage(const QList<Command>& commands) {
    QString text = QStringLiteral("usage: zrp614tx-cli [--lang en|zh] COMMAND [OPTIONS]\n"
                                  "       zrp614tx-cli COMMAND --help | --version\n"
                                  "commands:");
    for (const Command& c : commands)
        text += QStringLiteral("\n  ") + c.usage;
    return text;
}

int usage(const QList<Command>& commands) {
    printError(programUsage(commands));
    return ExitUsage;
}

// Whether the command line names `command`, after the global options.
bool commandIs(int argc, char* argv[], const char* command) {
    int i = 1;
    // A --lang is skipped only when a value follows it. For example, "--lang zh print x.dat" moves
    // i to 3, where argv[3] is "print", but a bare "--lang" leaves i at 1.
    if (i + 1 < argc && std::strcmp(argv[i], "--lang") == 0) i += 2;
    return i < argc && std::strcmp(argv[i], command) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Printing lays text out in fonts, which takes a GUI application; it never
    // shows a window, so it runs on the offscreen platform, display or not.
    std::unique_ptr<QCoreApplication> application;
    if (commandIs(argc, argv, "print")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationVersion(QStringLiteral(ZRP_VERSION));
    const QList<Command> commands = allCommands();
    // This runs before Qt decodes the arguments into app.arguments(). Any argument that fails
    // keptByteForByte ends the run with usage, because a file named in it would be opened under
    // another name.
    for (int i = 1; i < argc; ++i)
        if (!keptByteForByte(argv[i])) {
            printError(QStringLiteral("argument %1 is not valid text in this system's encoding, "
                                      "and a file would get another name")
                           .arg(i));
            return usage(commands);
        }

    // The program's own options stand before the command; the command parses the rest.
    QCommandLineParser parser;
    // Everything from the command name on, options included, stays positional so that the
    // command's own parser can read it.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption lang(QStringLiteral("lang"), {}, QStringLiteral("en|zh"),
                                  QStringLiteral("en"));
    parser.addOption(lang);
    switch (parseCommonOptions(parser, app.arguments(), programUsage(commands))) {
    case ParseResult::Error:
        return ExitUsage;
    case ParseResult::Answered:
        return ExitOk;
    case ParseResult::Parsed:
        break;
    }
    const QString language = parser.value(lang);
    // A value other than en or zh is a usage error; it does not fall back to English.
    if (language != QLatin1String("en") && language != QLatin1String("zh")) return usage(commands);
    setLangIndex(language == QLatin1String("zh") ? LangChinese : LangEnglish);
    setStartLangIndex(LangIndex());

    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) return usage(commands);
    // Names compare exactly, case included, and the first match wins. A name that matches nothing
    // falls through to the unknown-command error.
    for (const Command& command : commands)
        if (command.name == arguments.first()) {
            CliPrompter prompter;
            // The parser expects the program name first.
            return command.run(QStringList{QStringLiteral("zrp614tx-cli ") + command.name} +
                                   arguments.mid(1),
                               prompter);
        }
    printError(QStringLiteral("unknown command: ") + arguments.first());
    return usage(commands);
}
