// zrp614tx-radio: a ZE614T on a pseudo-terminal, for tests, benchmarks and demos.
#include "core/app/program_folder.h"
#include "core/app/settings.h"
#include "core/link/port_map.h"
#include "sim/virtual_radio.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <unistd.h>

using namespace zrp;

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char wake = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &wake, 1);
}

// Quits the event loop on SIGINT, SIGTERM or SIGHUP so that the exit steps run.
void quitOnSignals(QCoreApplication& app) {
    if (::pipe(signalPipe) != 0) return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
}

struct FaultOption {
    const char* name;
    RadioFault kind;
    bool takesFrame;
    const char* help;
};

const FaultOption FaultOptions[] = {
    {"no-answer", RadioFault::NoAnswer, false, "Never answer."},
    {"silent-after", RadioFault::SilentAfter, true, "Answer frames 1..N, then nothing."},
    {"wrong-address", RadioFault::WrongAddress, true,
     "Echo a wrong address in the reply to read frame N."},
    {"short-reply", RadioFault::ShortReply, true, "Leave out the last byte of reply N."},
    {"long-reply", RadioFault::LongReply, true, "Add a stray byte to reply N."},
    {"garbage", RadioFault::Garbage, true, "Replace reply N by garbage of the same length."},
    {"no-final-ack", RadioFault::NoFinalAck, false, "Do not acknowledge \"E\"."},
    {"late-reply", RadioFault::LateReply, true, "Send reply N late (see --late-ms)."},
    {"hang-up", RadioFault::HangUp, true, "Close the line when frame N arrives."},
};

[[noreturn]] void usageError(const QString& text) {
    QTextStream(stderr) << "zrp614tx-radio: " << text << "\nTry --help.\n";
    ::exit(2);
}

int parseNumber(const QCommandLineParser& parser, const QString& option, int low, int high) {
    bool ok = false;
    const int value = parser.value(option).toInt(&ok, 0);
    if (!ok || value < low || value > high)
        usageError(
            QStringLiteral("--%1 takes a number from %2 to %3").arg(option).arg(low).arg(high));
    return value;
}

RadioOptions radioOptions(const QCommandLineParser& parser) {
    RadioOptions options;
    if (parser.isSet("memory")) {
        QFile file(parser.value("memory"));
        if (!file.open(QIODevice::ReadOnly))
            usageError(
                QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
        options.memory = file.readAll();
        if (options.memory.size() != RadioMemorySize)
            usageError(
                QStringLiteral("%1 is not %2 bytes").arg(file.fileName()).arg(RadioMemorySize));
    }
    if (parser.isSet("model")) options.modelTag = parser.value("model").toLatin1().left(5);
    if (parser.isSet("band")) options.band = quint8(parseNumber(parser, "band", 0, 255));
    if (parser.isSet("identity")) {
        const QString hex = parser.value("identity");
        if (hex.size() != 14 ||
            QByteArray::fromHex(hex.toLatin1()).toHex() != hex.toLower().toLatin1())
            usageError("--identity takes 7 bytes as 14 hexadecimal digits");
        options.identity = QByteArray::fromHex(hex.toLatin1());
    }
    if (parser.isSet("password")) options.password = parser.value("password").toLatin1().left(4);
    options.paced = parser.isSet("paced");
    for (const FaultOption& fault : FaultOptions) {
        if (!parser.isSet(fault.name)) continue;
        if (options.fault.kind != RadioFault::None) usageError("only one fault at a time");
        options.fault.kind = fault.kind;
        if (fault.takesFrame) options.fault.frame = parseNumber(parser, fault.name, 1, 1'000'000);
    }
    if (parser.isSet("late-ms")) options.fault.lateMs = parseNumber(parser, "late-ms", 0, 60'000);
    return options;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("zrp614tx-radio");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A ZE614T radio on a pseudo-terminal. Prints the terminal's path, then answers the\n"
        "clone protocol until it is stopped (Ctrl+C). Frames are counted from 1 since the\n"
        "start, every \"PROGRAM\" included: a read is PROGRAM, 02, 06, R (password), 06,\n"
        "then R/06 pairs; a write has W frames in their place.");
    parser.addHelpOption();
    parser.addOptions({
        {"model", "Model tag at A51..A55 (default Z614T).", "TAG"},
        {"band", "Band byte at A56: 0, 1, 2 (default 2).", "N"},
        {"identity", "Identity bytes A57..A5D as 14 hex digits (default 01020304050607).", "HEX"},
        {"password", "Programming password at ABC..ABF, up to 4 characters.", "TEXT"},
        {"memory", "Initial memory: a file of 4096 bytes (default all FF).", "FILE"},
        {"paced", "Take and send every byte at true 9600 baud 8N1 (1/960 s)."},
        {"late-ms", "Delay of --late-reply in milliseconds (default 400).", "MS"},
        {"map-com", "Map the terminal as COMN in [ports] of language/mysetup.ini.", "N"},
        {"home", "Program folder for --map-com (default: ZRP614TX_HOME or this folder).", "DIR"},
        {"dump-memory", "Write the 4096 bytes of memory to FILE on exit.", "FILE"},
    });
    for (const FaultOption& fault : FaultOptions) {
        if (fault.takesFrame)
            parser.addOption({fault.name, fault.help, "N"});
        else
            parser.addOption({fault.name, fault.help});
    }
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        usageError("unexpected argument " + parser.positionalArguments().constFirst());

    VirtualRadio radio(radioOptions(parser));
    const int comNumber = parser.isSet("map-com") ? parseNumber(parser, "map-com", 1, 255) : 0;
    if (!radio.start()) {
        QTextStream(stderr) << "zrp614tx-radio: " << radio.errorString() << '\n';
        return 1;
    }
    const QString home = parser.isSet("home") ? parser.value("home") : programFolder();
    PortMap ports(QDir(home).filePath("language/mysetup.ini"));
    if (comNumber) {
        if (!ports.map(comNumber, radio.slavePath())) {
            QTextStream(stderr) << "zrp614tx-radio: cannot write " << ports.iniPath() << '\n';
            return 1;
        }
        QTextStream(stderr) << "mapped as " << comPortName(comNumber) << " in " << ports.iniPath()
                            << '\n';
    }
    // Printed once the mapping is written, so whoever reads the path can use the number at once.
    QTextStream(stdout) << radio.slavePath() << Qt::endl;

    quitOnSignals(app);
    QObject::connect(&radio, &VirtualRadio::lineClosed, &app, &QCoreApplication::quit);
    app.exec();

    // Leave no mapping to a terminal that is about to vanish.
    if (comNumber && PortMap(ports.iniPath()).devicePath(comNumber) == radio.slavePath())
        ports.map(comNumber, {});
    if (parser.isSet("dump-memory") &&
        !writeFileAtomically(parser.value("dump-memory"), radio.memory())) {
        QTextStream(stderr) << "zrp614tx-radio: cannot write " << parser.value("dump-memory")
                            << '\n';
        return 1;
    }
    return 0;
}
