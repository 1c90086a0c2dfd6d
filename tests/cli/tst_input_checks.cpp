/*
 * Runs the command-line program against a simulated radio (RadioProcess) or with raw shell
 * arguments, and checks how it treats what it is given: passwords, trace files, file names, texts
 * from the radio and the terminal output. The trace cases read the trace file the program writes
 * and look for the password bytes. Other cases compare exit codes and stderr, and use newNames to
 * check that no file appeared beyond the fixtures each case starts with. runCliRaw goes through
 * /bin/sh so that an argument can hold bytes QStringList cannot carry.
 */
#include "cli_fixtures.h"
#include "cli_runner.h"
#include "cli_terminal.h"
#include "test_support.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <sys/stat.h>

using namespace zrp;
using test::RadioProcess;
using test::runCli;

namespace {

// Every RadioProcess listens on the same fixed port, which runCli passes through --port.
const QString Port = QString::fromLatin1(RadioProcess::Port);
const QByteArray Password = "Q7x!";

// Runs the cli through the shell, so an argument can hold any bytes (`printf`
// escapes), also those that are not valid text.
test::CliResult runCliRaw(const QByteArray& shellArguments) {
    // In sh -c, the program path is the first argument after the script, so it becomes $0. exec
    // then replaces the shell, and the exit code is the program's own.
    QProcess process;
    process.start(QStringLiteral("/bin/sh"),
                  {"-c", QString::fromLatin1("exec \"$0\" " + shellArguments),
                   test::builtProgramFile(QStringLiteral("zrp614tx-cli"))});
    process.waitForFinished(20000);
    // A crash or timeout is reported as exit code -1, which matches none of the expected codes.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// Names in the folder besides the ones every case starts with.
QStringList newNames(const test::ProgramFolder& folder) {
    // System and Hidden entries are listed so that FIFOs, links and temporary files left by the
    // program also count as new names.
    QStringList names =
        QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const char* known : {"language", "mem.bin", "in.dat", "in.NVD", "fifo", "folder",
                              "out.dat", "out.NVD", "link.dat"})
        names.removeAll(QString::fromLatin1(known));
    return names;
}

} // namespace

class InputChecksTest : public QObject {
    Q_OBJECT

private slots:
    // The password's four bytes (ABC-ABF) never show in a trace, whichever
    // block carries them: the password block, the information area's 64-byte
    // block of a read, the 16-byte blocks of an info read.
    void theTraceMasksThePasswordInEveryFrame_data() {
        // The second column names the reply headers whose blocks must show the password masked.
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QStringList>("maskedFrames"); // reply headers whose block carries it
        QTest::newRow("read") << QStringList{"read", "-o", "out.dat", "--password", Password}
                              << QStringList{"57 0A B0 40", "57 0A 80 40"};
        QTest::newRow("write") << QStringList{"write", "in.dat", "--password", Password}
                               << QStringList{"57 0A B0 10"};
        QTest::newRow("info") << QStringList{"info"} << QStringList{"57 0A B0 10"};
    }
    void theTraceMasksThePasswordInEveryFrame() {
        QFETCH(QStringList, command);
        QFETCH(QStringList, maskedFrames);
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "in.dat", test::fillFullDocument));
        RadioProcess radio;
        // The simulated radio holds the same password that the command gives.
        QVERIFY(radio.start(folder, {"--password", Password}));
        QDir::setCurrent(folder.path());
        const auto r = runCli(command + QStringList{"--port", Port, "--trace", "trace.txt"});
        QVERIFY2(r.exitCode == 0, r.err.constData());

        const QByteArray trace = folder.read("trace.txt");
        QVERIFY(!trace.isEmpty());
        // The password may not appear as upper-case hex with spaces, the same form the trace uses
        // for bytes.
        QVERIFY2(!trace.contains(Password.toHex(' ').toUpper()), trace.constData());
        for (const QString& header : maskedFrames) {
            // The header's address bytes give the start of the block, and the password sits that
            // many bytes in. "57 0A B0 40" gives 0x0AB0, so 0xABC - 0xAB0 = 12 bytes come before
            // the four masked ones. "57 0A 80 40" gives 0x0A80 and an offset of 60.
            const int offset = 0xABC - (header.mid(3, 2) + header.mid(6, 2)).toInt(nullptr, 16);
            // The frame must show the header, the counted bytes and then four "**" groups in place
            // of the password.
            const QRegularExpression masked(
                QStringLiteral(" RX %1( [0-9A-F]{2}){%2}( \\*\\*){4}").arg(header).arg(offset));
            QVERIFY2(masked.match(QString::fromLatin1(trace)).hasMatch(), qPrintable(header));
        }
    }

    // A trace that would destroy one of the command's own files, or block on
    // a FIFO, is refused before the radio is touched; the files stay as they were.
    void aTraceOntoTheCommandsOwnFilesIsRefused_data() {
        // Refusing one of the command's own files is a usage error with exit 2, while a FIFO or a
        // folder is refused as not a regular file with exit 1.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        const QString own = "--trace %1: this is a file of the command itself\n";
        QTest::newRow("read: the output")
            << QStringList{"read", "-o", "out.dat", "--trace", "out.dat"} << 2
            << own.arg("out.dat");
        // An output named without .dat still counts as out.dat.
        QTest::newRow("read: the output named without .dat")
            << QStringList{"read", "-o", "out", "--trace", "out.dat"} << 2 << own.arg("out.dat");
        QTest::newRow("read: the output's lock file")
            << QStringList{"read", "-o", "out.dat", "--trace", "out.NVD"} << 2
            << own.arg("out.NVD");
        // The link and the path through folder/.. both lead to out.dat, so the check compares the
        // file that is reached and not the name as written.
        QTest::newRow("read: a link to the output")
            << QStringList{"read", "-o", "out.dat", "--trace", "link.dat"} << 2
            << own.arg("link.dat");
        QTest::newRow("read: the output by another path")
            << QStringList{"read", "-o", "out.dat", "--trace", "folder/../out.dat"} << 2
            << own.arg("folder/../out.dat");
        QTest::newRow("write: the data file")
            << QStringList{"write", "in.dat", "--trace", "in.dat"} << 2 << own.arg("in.dat");
        QTest::newRow("write: its lock file")
            << QStringList{"write", "in.dat", "--trace", "in.NVD"} << 2 << own.arg("in.NVD");
        QTest::newRow("read: a FIFO") << QStringList{"read", "-o", "out.dat", "--trace", "fifo"}
                                      << 1 << "fifo: not a regular file.\n";
        QTest::newRow("info: a folder")
            << QStringList{"info", "--trace", "folder"} << 1 << "folder: not a regular file.\n";
    }
    void aTraceOntoTheCommandsOwnFilesIsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "in.dat", test::fillFullDocument));
        QVERIFY(test::saveDocument(folder, "out.dat", [](Document&) {}));
        // Both data files are read before the run, so any write to them shows as a difference
        // afterwards.
        const QByteArray before = folder.read("out.dat") + folder.read("in.dat");
        QVERIFY(QFile::link(folder.file("out.dat"), folder.file("link.dat")));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.file("fifo")).constData(), 0600), 0);
        QVERIFY(QDir().mkdir(folder.file("folder")));
        RadioProcess radio;
        QVERIFY(radio.start(folder, {}));
        QDir::setCurrent(folder.path());

        const auto r = runCli(arguments + QStringList{"--port", Port}, 20000);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(r.err).startsWith(error), r.err.constData());
        QCOMPARE(folder.read("out.dat") + folder.read("in.dat"), before);
        // Neither a trace file nor any other file may be left in the folder.
        QVERIFY2(newNames(folder).isEmpty(), qPrintable(newNames(folder).join(", ")));
    }

    // A file name is used as given or not at all.
    void fileNamesAreKeptByteForByte_data() {
        // The rows are shell text. Empty names are given as '' and bytes that are not UTF-8 come
        // from printf escapes, such as \377 or a lone \351 or \200.
        QTest::addColumn<QByteArray>("shellArguments");
        QTest::newRow("new, empty output") << QByteArray("new -o ''");
        QTest::newRow("decode, empty output") << QByteArray("decode mem.bin -o ''");
        QTest::newRow("decode, empty base") << QByteArray("decode mem.bin --base '' -o x.dat");
        QTest::newRow("dump, empty file") << QByteArray("dump ''");
        QTest::newRow("export-csv, empty output") << QByteArray("export-csv in.dat -o ''");
        // COM3 is never opened, because the name is refused while the arguments are still being
        // checked.
        QTest::newRow("read, empty output") << QByteArray("read --port COM3 -o ''");
        QTest::newRow("read, empty trace") << QByteArray("read --port COM3 -o x.dat --trace ''");
        QTest::newRow("new, not UTF-8") << QByteArray("new -o \"$(printf 'a\\377.dat')\"");
        QTest::newRow("decode, not UTF-8")
            << QByteArray("decode mem.bin -o \"$(printf 'r\\351sum\\351.dat')\"");
        QTest::newRow("encode, not UTF-8")
            << QByteArray("encode in.dat -o \"$(printf 'm\\200.bin')\"");
    }
    void fileNamesAreKeptByteForByte() {
        QFETCH(QByteArray, shellArguments);
        test::ProgramFolder folder;
        folder.write("mem.bin", QByteArray(RadioBuf::Size, '\xFF'));
        QVERIFY(test::saveDocument(folder, "in.dat", [](Document&) {}));
        QDir::setCurrent(folder.path());
        const auto r = runCliRaw(shellArguments);
        // Every row counts as a usage error with exit 2, and nothing may be created under another
        // name.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("usage: zrp614tx-cli"), r.err.constData());
        QVERIFY2(newNames(folder).isEmpty(), qPrintable(newNames(folder).join(", ")));
    }

    // Valid names outside ASCII are used exactly.
    void aNameOutsideAsciiIsWrittenAsGiven() {
        test::ProgramFolder folder;
        QDir::setCurrent(folder.path());
        // \303\251 is the UTF-8 form of é, so the name is valid text and the data file and its
        // lock file are created under it.
        const auto r = runCliRaw("new -o \"$(printf 'r\\303\\251sum\\303\\251.dat')\"");
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY(QFile::exists(folder.file(QString::fromUtf8("résumé.dat"))));
        QVERIFY(QFile::exists(folder.file(QString::fromUtf8("résumé.NVD"))));
    }

    void aPasswordLongerThanTheFieldIsRefused_data() {
        QTest::addColumn<QStringList>("option");
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        // The same limit gives different results: a usage error with exit 2 for the option, and a
        // run error with exit 1 for the environment variable.
        QTest::newRow("option") << QStringList{"--password", "Q7x!!"} << QByteArray() << 2
                                << "--password: at most 4 characters\n";
        QTest::newRow("environment") << QStringList{} << QByteArray("Q7x!!") << 1
                                     << "ZRP614TX_PASSWORD is longer than the radio's password (4 "
                                        "characters).\n";
    }
    void aPasswordLongerThanTheFieldIsRefused() {
        QFETCH(QStringList, option);
        QFETCH(QByteArray, variable);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        // The variable is set only for rows that give one, and the scope guard removes it again
        // when the case ends, even if a check returns early.
        if (!variable.isNull()) qputenv("ZRP614TX_PASSWORD", variable);
        const auto unsetPassword = qScopeGuard([] { qunsetenv("ZRP614TX_PASSWORD"); });
        test::ProgramFolder folder;
        RadioProcess radio;
        QVERIFY(radio.start(folder, {"--password", Password}));
        const auto r =
            runCli(QStringList{"read", "--port", Port, "-o", folder.file("out.dat")} + option);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(r.err).startsWith(error), r.err.constData());
        // The refusal comes before anything is read, so no output file appears.
        QVERIFY(!QFile::exists(folder.file("out.dat")));
    }

    // Texts from the radio reach the terminal with their control characters escaped.
    void infoEscapesControlCharacters_data() {
        QTest::addColumn<bool>("json");
        QTest::newRow("text") << false;
        QTest::newRow("json") << true;
    }
    void infoEscapesControlCharacters() {
        QFETCH(bool, json);
        test::ProgramFolder folder;
        QByteArray memory(RadioBuf::Size, '\xFF');
        // Only the identification, the text at 0xB00 and its NUL terminator are written, and the
        // rest of memory stays 0xFF.
        memory.replace(RadioAddr::Identification, 7, "PZ614T\x02");
        // The text holds ESC, tab, backslash, CR, LF and DEL between plain letters, and the count
        // of 12 keeps the bytes from being cut short.
        memory.replace(0xB00, 12, QByteArray("A\x1b[2J\tB\\\r\n\x7f", 12));
        memory[0xB0C] = '\0';
        folder.write("mem.bin", memory);
        RadioProcess radio;
        QVERIFY(radio.start(folder, {"--memory", folder.file("mem.bin")}));
        QStringList arguments{"info", "--port", Port};
        if (json)
            arguments << "--format"
                      << "json";
        const auto r = runCli(arguments);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // Each control byte becomes a visible escape, ESC as \x1b, tab as \t, CR as \r, LF as \n
        // and DEL as \x7f, and the backslash is doubled so the result reads back without
        // ambiguity.
        const QString escaped = QStringLiteral("A\\x1b[2J\\tB\\\\\\r\\n\\x7f");
        if (json)
            QCOMPARE(QJsonDocument::fromJson(r.out).object()["Seller"].toString(), escaped);
        else
            QVERIFY2(r.out.contains("\nSeller: " + escaped.toUtf8() + "\n"), r.out.constData());
        // Apart from the newlines of the text layout, stdout may not hold any byte below 0x20.
        for (const char c : r.out)
            QVERIFY(uchar(c) >= 0x20 || c == '\n');
    }

    // A message after a progress bar begins on a line of its own.
    void aMessageAfterTheProgressBarStartsItsOwnLine() {
        test::ProgramFolder folder;
        RadioProcess radio;
        // The simulated radio stops answering partway through the read, so the command fails while
        // the bar is on screen.
        QVERIFY(radio.start(folder, {"--silent-after", "30"}));
        // The program runs on a terminal so that it draws the progress bar at all.
        const auto r =
            test::runCliOnTerminal({"read", "--port", Port, "-o", folder.file("out.dat")});
        QCOMPARE(r.exitCode, 1);
        // The prompt must come right after a CRLF that ends the bar's line at its percent sign,
        // and not be written over the bar.
        QVERIFY2(r.err.contains("%\r\nCheck Connection. Retry or Cancel?"), r.err.constData());
        QVERIFY2(r.err.contains("\r["), r.err.constData()); // the bar was drawn
    }
};

QTEST_GUILESS_MAIN(InputChecksTest)
#include "tst_input_checks.moc"
