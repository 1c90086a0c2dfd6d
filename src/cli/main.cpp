#include "cli.h"

#include "core/lang/lang.h"

#include <QCoreApplication>

using namespace zrp;
using namespace zrp::cli;

namespace {

QList<Command> allCommands() {
    return fileCommands() + radioCommands() + compareCommands() + productionCommands();
}

int usage(const QList<Command>& commands) {
    printError(QStringLiteral("usage: zrp614tx-cli [--lang en|zh] COMMAND [OPTIONS]\ncommands:"));
    for (const Command& c : commands)
        printError(QStringLiteral("  ") + c.usage);
    return ExitUsage;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (!keptByteForByte(argv[i])) {
            printError(QStringLiteral("argument %1 is not valid text in this system's encoding, "
                                      "and a file would get another name")
                           .arg(i));
            return usage(allCommands());
        }
    QStringList arguments = app.arguments();
    arguments.removeFirst();

    setLangIndex(LangEnglish);
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--lang")) {
        if (arguments[1] == QLatin1String("zh"))
            setLangIndex(LangChinese);
        else if (arguments[1] != QLatin1String("en"))
            return usage(allCommands());
        arguments = arguments.mid(2);
    }
    setStartLangIndex(LangIndex());

    const QList<Command> commands = allCommands();
    if (arguments.isEmpty()) return usage(commands);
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
