// zrp614tx-radio: a ZE614T on a pseudo-terminal, for tests, benchmarks and demos.
#include "core/app/settings.h"
#include "core/lang/messages.h"
#include "core/link/port_map.h"
#include "sim/virtual_radio.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <unistd.h>

using namespace zrp;

namespace {

// The self-pipe between the signal handler and the event loop: onSignal writes to index 1, the
// notifier in watchSignals reads index 0. Both stay -1 until watchSignals opens the pipe.
int signalPipe[2] = {-1, -1};

// Runs in signal context, so it only writes the signal number as one byte to the pipe and leaves
// the real work to the event loop.
void onSignal(int signal) {
    const char number = char(signal);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &number, 1);
}

// SIGUSR1 plugs in the next radio of the fleet; SIGINT, SIGTERM and SIGHUP quit
// the event loop so that the exit steps run.
void watchSignals(QCoreApplication& app, VirtualRadio& radio) {
    // Without a pipe no handler is installed, so these signals keep their default action and end
    // the process before the exit steps in main can run.
    if (::pipe(signalPipe) != 0) return;
    // Value-initialised, so there are no flags and no extra signals are blocked while the handler
    // runs.
    struct sigaction action {};
    action.sa_handler = onSignal;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1})
        ::sigaction(signal, &action, nullptr);
    // Parented to the application, so the notifier lives as long as the event loop. It fires while
    // a byte waits in the pipe.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    // Captures radio by reference, so the radio must outlive the event loop; in main both are
    // locals that do.
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, &radio] {
        char signal = 0;
        // One byte stands for one signal, so each activation handles exactly one signal.
        if (::read(signalPipe[0], &signal, 1) != 1) return;
        // Every signal except SIGUSR1 ends the event loop, so main still takes back the port
        // mapping and dumps memory afterwards.
        if (signal == SIGUSR1)
            radio.nextRadio();
        else
            app.quit();
    });
}

// Ties the name of a fault switch to its RadioFault kind. Whether valueName is set decides if the
// option takes an argument.
struct FaultOption {
    const char* name;
    RadioFault kind;
    const char* valueName; // nullptr: a plain switch
    const char* help;
};

// radioOptionList and applyRadioOptions both walk this table, so one row here both declares a
// fault option and maps it to its kind.
const FaultOption FaultOptions[] = {
    {"no-answer", RadioFault::NoAnswer, nullptr, "Never answer."},
    {"silent-after", RadioFault::SilentAfter, "N", "Answer frames 1..N, then nothing."},
    {"wrong-address", RadioFault::WrongAddress, "N",
     "Echo a wrong address in the reply to read frame N."},
    {"short-reply", RadioFault::ShortReply, "N", "Leave out the last byte of reply N."},
    {"long-reply", RadioFault::LongReply, "N", "Add a stray byte to reply N."},
    {"garbage", RadioFault::Garbage, "N", "Replace reply N by garbage of the same length."},
    {"no-final-ack", RadioFault::NoFinalAck, nullptr, "Do not acknowledge \"E\"."},
    {"late-reply", RadioFault::LateReply, "N", "Send reply N late (see --late-ms)."},
    {"hang-up", RadioFault::HangUp, "N", "Close the line when frame N arrives."},
    {"store-wrong", RadioFault::StoreWrong, "N",
     "Store the N-th written block (W frames counted from 1) with one bit changed, and "
     "acknowledge it as usual."},
    {"flip-read", RadioFault::FlipRead, "N",
     "Flip one data byte of the reply to read frame N (its header intact), and another "
     "byte on every later read of that block, so no two reads of it agree."},
    {"flip-read-once", RadioFault::FlipReadOnce, "N",
     "Flip one data byte of the reply to read frame N only: a re-read gives the true bytes."},
    {"vanish-after", RadioFault::Vanish, "N",
     "Once the reply to frame N has been read, the terminal goes away, its device node "
     "too: the program's port gets an error."},
    {"noise", RadioFault::Noise, "RATE",
     "Line noise: each byte crossing the line, both ways, is with probability RATE (for "
     "example 0.0003) changed in one bit or repeated. See --seed."},
};

// The options that describe one radio: on the command line for the radio (or
// every radio of a fleet), and as key=value in a line of a fleet file.
QList<QCommandLineOption> radioOptionList() {
    // The same list serves the command line and each fleet line, so every radio option can be
    // given in either place.
    QList<QCommandLineOption> options = {
        {"model", "Model tag at A51..A55 (default Z614T).", "TAG"},
        {"band", "Band byte at A56: 0, 1, 2 (default 2).", "N"},
        {"identity", "Identity bytes A57..A5D as 14 hex digits (default 01020304050607).", "HEX"},
        {"serial",
         "Serial number at A90..A9F, up to 16 characters (default all FF; in a fleet "
         "2026121300000001, counted up per radio).",
         "TEXT"},
        {"password", "Programming password at ABC..ABF, up to 4 characters.", "TEXT"},
        {"memory", "Initial memory: a file of 4096 bytes (default all FF).", "FILE"},
        {"paced", "Take and send every byte at true 9600 baud 8N1 (1/960 s)."},
        {"late-ms", "Delay of --late-reply in milliseconds (default 400).", "MS"},
        {"seed", "Seed of --noise, to repeat a run (default: random, printed on stderr).", "S"},
        {"swap-after-sessions",
         "In a fleet: unplug the radio once K sessions ended with \"E\" (default: only on "
         "SIGUSR1).",
         "K"},
        {"unplug-ms",
         "In a fleet: how long nothing answers once the radio is unplugged (default "
         "1000).",
         "MS"},
    };
    // A fault row with a valueName becomes an option with a value; any other row becomes a plain
    // switch.
    for (const FaultOption& fault : FaultOptions) {
        if (fault.valueName)
            options.append(QCommandLineOption(fault.name, fault.help, fault.valueName));
        else
            options.append(QCommandLineOption(fault.name, fault.help));
    }
    return options;
}

// Does not return: it exits with status 2 right away. The event loop is never reached, and neither
// are the exit steps.
[[noreturn]] void usageError(const QString& text) {
    QTextStream(stderr) << "zrp614tx-radio: " << text << "\nTry --help. ";
    ::exit(2);
}

// Where an option was given, for messages: "" for the command line, else "FILE line N: ".
int parseNumber(const QCommandLineParser& parser, const QString& option, int low, int high,
                const QString& where = {}) {
    bool ok = false;
    // Base 0 also takes 0x-prefixed hex and leading-zero octal: "--band 0x10" gives 16, "--band
    // 010" gives 8.
    const int value = parser.value(option).toInt(&ok, 0);
    // Anything unparsable or out of range ends the program. For example, --band 300 against 0..255
    // prints "--band takes a number from 0 to 255".
    if (!ok || value < low || value > high)
        usageError(QStringLiteral("%1--%2 takes a number from %3 to %4")
                       .arg(where, option)
                       .arg(low)
                       .arg(high));
    return value;
}

double parseRate(const QCommandLineParser& parser, const QString& option, const QString& where) {
    bool ok = false;
    const double value = parser.value(option).toDouble(&ok);
    // The negated form also turns away NaN, because both comparisons are false for it.
    if (!ok || !(value >= 0 && value <= 1))
        usageError(QStringLiteral("%1--%2 takes a probability from 0 to 1").arg(where, option));
    return value;
}

// Applies the radio options given in `parser` on top of `radio`; a fault given
// replaces the one `radio` had.
void applyRadioOptions(const QCommandLineParser& parser, RadioOptions& radio,
                       const QString& where = {}) {
    if (parser.isSet("memory")) {
        const QString path = parser.value("memory");
        // A missing file gets its own short message. Other refusals use the shared English text.
        // The size check below then turns away any file that is not exactly 4096 bytes.
        const FileRead file = readRegularFile(path, RadioMemorySize);
        if (file.outcome == FileRead::Missing)
            usageError(QStringLiteral("%1cannot read %2: no such file").arg(where, path));
        if (!file) usageError(where + Msg::FileRefusalText(path, file, LangEnglish));
        radio.memory = file.bytes;
        if (radio.memory.size() != RadioMemorySize)
            usageError(
                QStringLiteral("%1%2 is not %3 bytes").arg(where, path).arg(RadioMemorySize));
    }
    // The model tag is cut to 5 bytes, the serial number to 16 and the password to 4. Longer text
    // is shortened without a message.
    if (parser.isSet("model")) radio.modelTag = parser.value("model").toLatin1().left(5);
    if (parser.isSet("band")) radio.band = quint8(parseNumber(parser, "band", 0, 255, where));
    if (parser.isSet("identity")) {
        const QString hex = parser.value("identity");
        // The round trip through fromHex and toHex catches non-hex digits, because the re-encoded
        // text no longer matches. Comparing against the lowercase input lets uppercase digits
        // pass: "0102030405060A" is accepted.
        if (hex.size() != 14 ||
            QByteArray::fromHex(hex.toLatin1()).toHex() != hex.toLower().toLatin1())
            usageError(where + "--identity takes 7 bytes as 14 hexadecimal digits");
        radio.identity = QByteArray::fromHex(hex.toLatin1());
    }
    if (parser.isSet("serial")) radio.serialNo = parser.value("serial").toLatin1().left(16);
    if (parser.isSet("password")) radio.password = parser.value("password").toLatin1().left(4);
    if (parser.isSet("paced")) radio.paced = true;
    if (parser.isSet("swap-after-sessions"))
        radio.sessionsBeforeUnplug =
            parseNumber(parser, "swap-after-sessions", 1, 1'000'000, where);
    if (parser.isSet("unplug-ms"))
        radio.unplugTime =
            std::chrono::milliseconds(parseNumber(parser, "unplug-ms", 0, 600'000, where));
    // Every fault option is checked, so two faults in one place are refused rather than the later
    // one winning.
    const FaultOption* given = nullptr;
    for (const FaultOption& fault : FaultOptions) {
        if (!parser.isSet(fault.name)) continue;
        if (given) usageError(where + "only one fault at a time");
        given = &fault;
    }
    // A fault given here replaces the kind. Noise takes its value as a probability, and other
    // valued faults take a frame number from 1. Plain switches keep radio.fault.frame as it was.
    if (given) {
        radio.fault.kind = given->kind;
        if (given->kind == RadioFault::Noise)
            radio.fault.noiseRate = parseRate(parser, given->name, where);
        else if (given->valueName)
            radio.fault.frame = parseNumber(parser, given->name, 1, 1'000'000, where);
    }
    // The delay and the seed apply whether or not a fault was given here, so a fleet line can keep
    // the inherited fault and change only these.
    if (parser.isSet("late-ms"))
        radio.fault.lateMs = parseNumber(parser, "late-ms", 0, 60'000, where);
    if (parser.isSet("seed")) {
        bool ok = false;
        // Base 0 as with parseNumber; a value above 4294967295 fails to parse and is refused.
        radio.fault.seed = parser.value("seed").toUInt(&ok, 0);
        if (!ok) usageError(where + "--seed takes a number from 0 to 4294967295");
    }
}

// The radios of a fleet file: one line per radio, the radio options without
// their dashes ("serial=2026121300000007 band=1 fault=store-wrong:40 paced"),
// `fault=NAME[:VALUE]` for a fault option; "#" starts a comment. Each line
// starts from the command line's options, with identity and serial number
// counted up per radio.
Fleet readFleet(const QString& path, const RadioOptions& base) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        usageError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QList<QStringList> lines;
    QList<int> lineNumbers;
    for (int number = 1; !file.atEnd(); ++number) {
        // Everything from "#" on is dropped, and simplified() collapses runs of whitespace, so
        // split(' ') yields no empty tokens. Skipped lines still count in number, so messages name
        // the file's real line.
        const QString line = QString::fromUtf8(file.readLine()).section('#', 0, 0).simplified();
        if (line.isEmpty()) continue;
        // QCommandLineParser::parse treats the first element as the program name, so it needs a
        // placeholder.
        QStringList arguments{"fleet"};
        for (const QString& token : line.split(' ')) {
            const QString key = token.section('=', 0, 0);
            const bool hasValue = token.contains('=');
            const QString value = token.section('=', 1);
            // "fault=store-wrong:40" becomes "--store-wrong 40" and "fault=no-answer" becomes
            // "--no-answer". Other tokens map directly: "band=1" becomes "--band 1" and "paced"
            // becomes "--paced".
            if (key == "fault") {
                arguments << "--" + value.section(':', 0, 0);
                if (value.contains(':')) arguments << value.section(':', 1);
            } else {
                arguments << "--" + key;
                if (hasValue) arguments << value;
            }
        }
        lines.append(arguments);
        lineNumbers.append(number);
    }
    // A file with only comments or blank lines is refused, just as a missing one is.
    if (lines.isEmpty()) usageError(path + " names no radio");
    // Each radio starts from the base options, with identity and serial number counted up, and its
    // own line is applied on top.
    Fleet fleet = numberedFleet(base, int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const QString where = QStringLiteral("%1 line %2: ").arg(path).arg(lineNumbers[i]);
        // A fresh parser per line, so options set on one line do not carry over to the next.
        QCommandLineParser parser;
        parser.addOptions(radioOptionList());
        if (!parser.parse(lines[i])) usageError(where + parser.errorText());
        if (!parser.positionalArguments().isEmpty())
            usageError(where + "unexpected " + parser.positionalArguments().constFirst());
        applyRadioOptions(parser, fleet.radios[i], where);
    }
    return fleet;
}

// The text of a fixed field of `memory`, up to its first FF or NUL.
QString fieldText(const QByteArray& memory, int address, int length) {
    QByteArray text = memory.mid(address, length);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == '\0' || text[i] == char(0xFF)) text.truncate(i);
    return QString::fromLatin1(text);
}

// Where radio `index` of `count` dumps its memory: the file itself for one
// radio, else "-N" (from 1) before its suffix.
QString dumpPath(const QString& path, int index, int count) {
    // For example, "mem.bin" with three radios gives "mem-1.bin" for index 0, and "a.tar.gz" gives
    // "a.tar-1.gz".
    if (count == 1) return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    return info.dir().filePath(
        QStringLiteral("%1-%2%3").arg(info.completeBaseName()).arg(index + 1).arg(suffix));
}

// A [ports] entry of mysetup.ini made for this run only. Taking it back leaves
// the file as it was found: byte for byte when nothing else wrote it meanwhile,
// otherwise with just the entry back at its old value (or gone again).
class TemporaryPortMapping {
public:
    // Everything is recorded before anything is written: the file's bytes (none when it cannot be
    // opened), the path mapped to this number, and whether the folder existed.
    TemporaryPortMapping(const QString& iniPath, int number)
        : iniPath_(iniPath), number_(number),
          folderExisted_(QFileInfo(iniPath).absoluteDir().exists()) {
        QFile file(iniPath_);
        if (file.open(QIODevice::ReadOnly)) original_ = file.readAll();
        previousPath_ = PortMap(iniPath_).devicePath(number_);
    }

    bool map(const QString& devicePath) {
        devicePath_ = devicePath;
        // written_ keeps the file exactly as this mapping left it, so takeBack can tell whether
        // anyone else wrote it later.
        if (!PortMap(iniPath_).map(number_, devicePath)) return false;
        written_ = readIni();
        return true;
    }

    void takeBack() {
        if (!written_) return;
        // Unchanged since our write: the original bytes go back, or the file is removed if there
        // was none. The folder is removed only if it did not exist before; rmdir leaves a folder
        // that is not empty.
        if (readIni() == *written_) {
            if (original_)
                writeFileAtomically(iniPath_, *original_);
            else
                QFile::remove(iniPath_);
            if (!folderExisted_) QDir().rmdir(QFileInfo(iniPath_).absolutePath());
        } else if (PortMap(iniPath_).devicePath(number_) == devicePath_) {
            PortMap(iniPath_).map(number_, previousPath_);
        }
        // A second takeBack, or one without a successful map, does nothing.
        written_.reset();
    }

private:
    QByteArray readIni() const {
        QFile file(iniPath_);
        // An unreadable file reads as empty, which matches written_ only if the mapping left an
        // empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString iniPath_;
    int number_;
    bool folderExisted_;
    std::optional<QByteArray> original_; // none: there was no file
    QString previousPath_;
    QString devicePath_;
    std::optional<QByteArray> written_; // the file as the mapping left it, while the entry is ours
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("zrp614tx-radio");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A ZE614T radio on a pseudo-terminal. Prints the terminal's path, then answers the\n"
        "clone protocol until it is stopped (Ctrl+C). Frames are counted from 1 since the\n"
        "radio was plugged in, every \"PROGRAM\" included: a read is PROGRAM, 02, 06, R\n"
        "(password), 06, then R/06 pairs; a write has W frames in their place.\n"
        "A fleet (--radios, --fleet) serves several radios one after another on the same\n"
        "terminal: SIGUSR1 (or --swap-after-sessions) unplugs the radio on the line, nothing\n"
        "answers for --unplug-ms, then the next radio answers. Radio changes show on stderr.");
    parser.addHelpOption();
    parser.addOptions(radioOptionList());
    parser.addOptions({
        {"radios", "A fleet of N radios like the one the options describe.", "N"},
        {"fleet",
         "A fleet from FILE: one line per radio, the radio options above without "
         "their dashes, a fault as fault=NAME[:VALUE], for example "
         "\"serial=2026121300000002 model=Z614T band=2 fault=store-wrong:40\". "
         "The command line's options are every line's defaults.",
         "FILE"},
        {"map-com",
         "Map the terminal as COMN in [ports] of language/mysetup.ini; the file is "
         "left as it was found on exit.",
         "N"},
        {"home", "Program folder for --map-com (default: the programs' own).", "DIR"},
        {"dump-memory",
         "Write the 4096 bytes of memory to FILE on exit (a fleet: one file per "
         "radio, FILE with -1, -2, ... before its suffix).",
         "FILE"},
    });
    // process() handles --help and unknown options itself and exits.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        usageError("unexpected argument " + parser.positionalArguments().constFirst());

    RadioOptions base;
    // Drawn before the options are applied, so --seed overrides it. describe prints the seed so a
    // noise run can be repeated.
    base.fault.seed = QRandomGenerator::global()->generate();
    applyRadioOptions(parser, base);
    // One radio unless --radios or --fleet asks for more; both build on base.
    Fleet fleet({base});
    if (parser.isSet("fleet") && parser.isSet("radios"))
        usageError("--fleet and --radios do not go together");
    if (parser.isSet("radios"))
        fleet = numberedFleet(base, parseNumber(parser, "radios", 1, 10'000));
    if (parser.isSet("fleet")) fleet = readFleet(parser.value("fleet"), base);
    // 0 means no mapping, which is why the range starts at 1.
    const int comNumber = parser.isSet("map-com") ? parseNumber(parser, "map-com", 1, 255) : 0;

    VirtualRadio radio(fleet);
    // Tells which radio is on the line, and the noise seed that repeats its run.
    const auto describe = [&radio, &radios = fleet.radios](int index) {
        QTextStream err(stderr);
        if (index < 0) {
            err << "radio unplugged" << Qt::endl;
            return;
        }
        if (radios.size() > 1)
            err << "radio " << index + 1 << " of " << radios.size() << " plugged in, serial "
                << fieldText(radio.memoryOf(index), 0xA90, 16) << Qt::endl;
        if (radios[index].fault.kind == RadioFault::Noise)
            err << "noise seed " << radios[index].fault.seed << Qt::endl;
    };
    QObject::connect(&radio, &VirtualRadio::radioChanged, &app, describe);
    // Fails before any mapping is written, so nothing needs taking back.
    if (!radio.start()) {
        QTextStream(stderr) << "zrp614tx-radio: " << radio.errorString() << '\n';
        return 1;
    }
    const QString iniPath = parser.isSet("home")
                                ? QDir(parser.value("home")).filePath("language/mysetup.ini")
                                : PortMap::defaultIniPath();
    std::optional<TemporaryPortMapping> mapping;
    if (comNumber) {
        mapping.emplace(iniPath, comNumber);
        // On failure written_ stays empty, so nothing is taken back and the file is left as map
        // left it.
        if (!mapping->map(radio.slavePath())) {
            QTextStream(stderr) << "zrp614tx-radio: cannot write " << iniPath << '\n';
            return 1;
        }
        QTextStream(stderr) << "mapped as " << comPortName(comNumber) << " in " << iniPath << '\n';
    }
    watchSignals(app, radio);
    // Printed once the mapping is written and the signals are watched, so whoever reads the
    // path can use the number, and signal, at once.
    QTextStream(stdout) << radio.slavePath() << Qt::endl;
    describe(radio.currentRadio());

    // When the radio closes the line, the loop ends and the same exit steps run as after SIGINT.
    QObject::connect(&radio, &VirtualRadio::lineClosed, &app, &QCoreApplication::quit);
    app.exec();

    // Leave no mapping to a terminal that is about to vanish.
    if (mapping) mapping->takeBack();
    // Runs after the event loop and the mapping's removal. The first write that fails ends the run
    // with status 1, and later radios are not dumped.
    if (parser.isSet("dump-memory")) {
        for (int i = 0; i < radio.radioCount(); ++i) {
            const QString path = dumpPath(parser.value("dump-memory"), i, radio.radioCount());
            if (!writeFileAtomically(path, radio.memoryOf(i))) {
                QTextStream(stderr) << "zrp614tx-radio: cannot write " << path << '\n';
                return 1;
            }
        }
    }
    return 0;
}
