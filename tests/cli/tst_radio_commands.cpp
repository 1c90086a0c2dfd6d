/*
 * Runs read, write, info and restore, and their failure paths, against RadioProcess: a simulated
 * radio on the fixed Port whose memory, password, band, model and silences are set by options.
 * Saved documents are compared with ZRP_COMPARE_IMAGES and raw memory with ZRP_COMPARE_BUFFERS.
 * The --trace file is also checked: each of its lines is a time, TX or RX and hex bytes, with
 * password bytes shown as **. Memory images come either from encoding a saved document with
 * test::encoded or from a RadioBuf::Size buffer with text placed at RadioAddr offsets by
 * writeText. With --dump-memory, the radio's final memory is read back after radio.stop().
 */
#include "cli_fixtures.h"
#include "cli_runner.h"
#include "cli_terminal.h"
#include "core/image/image_packing.h"
#include "test_support.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

using namespace zrp;
using test::RadioProcess;
using test::runCli;

namespace {

const QString Port = QString::fromLatin1(RadioProcess::Port);

// The memory of a radio holding the full test document, in band `band`.
QByteArray fullRadioMemory(const test::ProgramFolder& folder, char band = 2) {
    // An empty array comes back when the document cannot be saved.
    if (!test::saveDocument(folder, "full.dat", test::fillFullDocument)) return {};
    QByteArray memory = test::encoded(folder.file("full.dat"));
    // Overwriting the band byte lets a row show a radio in another band. Rows with the default 2
    // need no --yes, while the band-0 row does.
    memory[RadioAddr::BandIndex] = band;
    return memory;
}

void writeText(QByteArray& memory, int address, const QByteArray& text) {
    // The text replaces the same number of bytes, so the buffer keeps its size. The text must fit
    // before the end of the buffer.
    memory.replace(address, text.size(), text);
}

} // namespace

class RadioCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void readSavesWhatTheRadioHolds_data() {
        QTest::addColumn<char>("band");
        QTest::addColumn<QStringList>("radioOptions");
        QTest::addColumn<QStringList>("cliOptions");
        QTest::addColumn<QString>("passwordVariable"); // null: not set
        QTest::newRow("plain") << char(2) << QStringList{} << QStringList{} << QString();
        QTest::newRow("password") << char(2) << QStringList{"--password", "Ab1"}
                                  << QStringList{"--password", "Ab1"} << QString();
        QTest::newRow("password from the environment")
            << char(2) << QStringList{"--password", "Ab1"} << QStringList{} << "Ab1";
        // The environment holds "zz" while the option gives the radio's Ab1. The read can only
        // succeed if the option wins.
        QTest::newRow("the option before the environment")
            << char(2) << QStringList{"--password", "Ab1"} << QStringList{"--password", "Ab1"}
            << "zz";
        QTest::newRow("other band, overwrite")
            << char(0) << QStringList{} << QStringList{"--yes"} << QString();
    }
    void readSavesWhatTheRadioHolds() {
        QFETCH(char, band);
        QFETCH(QStringList, radioOptions);
        QFETCH(QStringList, cliOptions);
        QFETCH(QString, passwordVariable);
        // The variable is set only when the row names one. The guard unsets it on every way out,
        // including a failed QVERIFY, so later rows do not inherit it.
        if (!passwordVariable.isNull()) qputenv("ZRP614TX_PASSWORD", passwordVariable.toUtf8());
        const auto unsetPassword = qScopeGuard([] { qunsetenv("ZRP614TX_PASSWORD"); });
        test::ProgramFolder folder;
        folder.write("mem.bin", fullRadioMemory(folder, band));
        RadioProcess radio;
        QVERIFY(
            radio.start(folder, QStringList{"--memory", folder.file("mem.bin")} + radioOptions));

        const auto r = runCli(QStringList{"read", "--port", Port, "-o", folder.file("out.dat"),
                                          "--trace", folder.file("trace.txt")} +
                              cliOptions);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // With stderr not on a terminal, the only output is the completion line.
        QCOMPARE(r.err, QByteArray("Read Data Completed.\n")); // no progress bar off a terminal
        // What a read keeps is the radio's memory decoded onto a new document.
        QCOMPARE(
            runCli({"decode", folder.file("mem.bin"), "-o", folder.file("expected.dat")}).exitCode,
            0);
        ZRP_COMPARE_IMAGES(folder.read("out.dat"), folder.read("expected.dat"));
        // The saved document must claim every channel slot and carry the radio's band.
        const RadioImage image = unpackImage(folder.read("out.dat"));
        QCOMPARE(image.ChannelCount, int16_t(MaxChannels));
        QCOMPARE(image.BandIndex, int16_t(band));
        // The trace never shows the radio's password.
        const QByteArray trace = folder.read("trace.txt");
        // The reply that holds the password shows its four bytes as **. The 12 bytes before them
        // and the 48 after are printed as they are, here all FF.
        QVERIFY2(trace.contains(" RX 57 0A B0 40" + QByteArray(" FF").repeated(12) +
                                " ** ** ** **" + QByteArray(" FF").repeated(48) + "\n"),
                 trace.constData());
    }

    void aProgressBarShowsOnATerminal() {
        test::ProgramFolder folder;
        RadioProcess radio;
        QVERIFY(radio.start(folder, {}));
        // The terminal helper runs the cli with a terminal on stderr, which is what brings up the
        // progress bar.
        const auto r =
            test::runCliOnTerminal({"read", "--port", Port, "-o", folder.file("out.dat")});
        QCOMPARE(r.exitCode, 0);
        const QByteArray& terminal = r.err;
        // The bar is 40 cells wide. It starts at 0% with every cell a dot; at 98%, 39.2 cells
        // round down to 39 filled. A \r\n then ends the bar before the completion message.
        QVERIFY2(terminal.startsWith("\r[" + QByteArray(40, '.') + "]   0%"), terminal.constData());
        QVERIFY2(terminal.contains("\r[" + QByteArray(39, '#') + ".]  98%\r\nRead Data Completed."),
                 terminal.constData());
    }

    void writeSendsTheImageAndKeepsTheRadiosIdentity() {
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "full.dat", test::fillFullDocument));
        // Filling with 0x5A makes any byte the write leaves alone stand apart from the image's
        // bytes.
        QByteArray before(RadioBuf::Size, '\x5A');
        writeText(before, RadioAddr::Identification, "PZ614T\x02");
        writeText(before, RadioAddr::Password, "\xFF\xFF\xFF\xFF"); // no password
        folder.write("before.bin", before);
        RadioProcess radio;
        QVERIFY(radio.start(folder, {"--memory", folder.file("before.bin"), "--identity",
                                     "0A0B0C0D0E0F10", "--dump-memory", folder.file("after.bin")}));

        const auto r = runCli({"write", "--port", Port, folder.file("full.dat")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.err, QByteArray("Write Data Completed.\n"));
        radio.stop();

        const QByteArray after = folder.read("after.bin");
        const QByteArray image = test::encoded(folder.file("full.dat"));
        QCOMPARE(after.size(), RadioBuf::Size);
        // Everything below Identification must equal the encoded document exactly.
        ZRP_COMPARE_BUFFERS(after.left(RadioAddr::Identification),
                            image.left(RadioAddr::Identification));
        // The model tag must read as in the identification placed in before.
        QCOMPARE(after.mid(RadioAddr::ModelTag, 6), QByteArray("Z614T\x02"));
        QCOMPARE(after.mid(RadioAddr::BandIndex + 1, 7), QByteArray::fromHex("0A0B0C0D0E0F10"));
        QCOMPARE(after.mid(0xA5E, 2), image.mid(0xA5E, 2));
        // Nothing from A60 on is written.
        ZRP_COMPARE_BUFFERS(after.mid(0xA60), before.mid(0xA60));
    }

    void infoPrintsTheRadioInformation_data() {
        QTest::addColumn<bool>("json");
        QTest::newRow("json") << true;
        QTest::newRow("text") << false;
    }
    void infoPrintsTheRadioInformation() {
        QFETCH(bool, json);
        test::ProgramFolder folder;
        // Memory is FF apart from the text written below. DealerCode, which gets no text, must
        // come out as an empty string.
        QByteArray memory(RadioBuf::Size, '\xFF');
        writeText(memory, RadioAddr::Identification, "PZ614T\x02");
        memory[RadioAddr::Info] = '\x05';
        writeText(memory, 0xA81, "Z614T\x01");
        writeText(memory, 0xA88, "0595");
        writeText(memory, 0xA90, "2026121300000001");
        writeText(memory, 0xB10, QByteArray("Battery replaced") + '\0');
        folder.write("mem.bin", memory);
        RadioProcess radio;
        QVERIFY(radio.start(folder, {"--memory", folder.file("mem.bin")}));

        QStringList arguments{"info", "--port", Port, "--trace", folder.file("trace.txt")};
        if (json)
            arguments << "--format"
                      << "json";
        const auto r = runCli(arguments);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        if (json) {
            const QJsonObject o = QJsonDocument::fromJson(r.out).object();
            // Exactly 14 keys, so adding or dropping a field fails the test.
            QCOMPARE(o.size(), 14);
            QCOMPARE(o["Model"].toString(), QStringLiteral("Z614T"));
            QCOMPARE(o["Band"].toInt(), 1);
            QCOMPARE(o["AreaCode"].toString(), QStringLiteral("0595"));
            QCOMPARE(o["SerialNo"].toString(), QStringLiteral("2026121300000001"));
            QCOMPARE(o["MaintReason"].toString(), QStringLiteral("Battery replaced"));
            QCOMPARE(o["DealerCode"].toString(), QString());
            QCOMPARE(o["Version"].toString(), QStringLiteral("V2.01"));
        } else {
            QVERIFY2(r.out.startsWith("Model: Z614T\nBand: 1\nAreaCode: 0595\n"
                                      "SerialNo: 2026121300000001\n"),
                     r.out.constData());
            QVERIFY(r.out.endsWith("MaintReason: Battery replaced\nVersion: V2.01\n"));
        }
        // The option bits the radio taught are kept, as the desktop program keeps them.
        QCOMPARE(folder.read("Setting.ini"), QByteArray("\1\0\0\0\1\0", 6));

        const QStringList trace = QString::fromLatin1(folder.read("trace.txt")).split('\n');
        // Every trace line must be a time with milliseconds, TX or RX, and one or more hex bytes
        // or **.
        static const QRegularExpression line(
            R"(^\d\d:\d\d:\d\d\.\d\d\d (TX|RX) [0-9A-F]{2}( ([0-9A-F]{2}|\*\*))*$)");
        // mid(13) skips the 12-character "hh:mm:ss.mmm" stamp and its space, leaving the direction
        // and bytes.
        QCOMPARE(trace.first().mid(13), QStringLiteral("TX 50 52 4F 47 52 41 4D"));
        QCOMPARE(trace[1].mid(13), QStringLiteral("RX 06"));
        // Each of these frames must appear exactly once in the trace.
        QVERIFY(trace.filter(QRegularExpression(" TX 52 0A 80 10$")).size() == 1);
        QVERIFY(trace.filter(QRegularExpression(" RX 57 0B 70 10( FF){16}$")).size() == 1);
        QVERIFY(trace.filter(QRegularExpression(" RX 57 0A B0 10( FF){12}( \\*\\*){4}$")).size() ==
                1);
        // The last element is the empty piece after the final newline, so it is left out.
        for (const QString& entry : trace.mid(0, trace.size() - 1))
            QVERIFY2(line.match(entry).hasMatch(), qPrintable(entry));
    }

    void aFailedReadLeavesTheOutputAlone_data() {
        QTest::addColumn<QStringList>("radioOptions");
        QTest::addColumn<QStringList>("cliOptions");
        QTest::addColumn<QString>("error");
        QTest::newRow("other band, no --yes") << QStringList{"--band", "0"} << QStringList{}
                                              << "Frequency band is different,Overwrite?\n";
        // Ab1 and ab1 differ only in case, and the read must still fail.
        QTest::newRow("wrong password")
            << QStringList{"--password", "Ab1"} << QStringList{"--password", "ab1"}
            << "PassWord Failure!\n";
        QTest::newRow("no password given")
            << QStringList{"--password", "Ab1"} << QStringList{} << "PassWord Failure!\n";
        QTest::newRow("other model") << QStringList{"--model", "X614T"} << QStringList{}
                                     << "Model type is wrong.\r\nPC is Z614T\r\nRadio is X614T\n";
        // The radio stops answering after 4 frames. One retry means the prompt is answered OK
        // once, and the next silence cancels the read.
        QTest::newRow("radio falls silent, one retry")
            << QStringList{"--silent-after", "4"} << QStringList{"--retries", "1"}
            << "Check Connection. Retry or Cancel?\n";
        QTest::newRow("unmapped port") << QStringList{} << QStringList{"--port", "COM9"}
                                       << "Cannot Open Communication Port.\n"
                                          "COM9 is not mapped to a device";
        // After the colon comes the system's own error text, which is why rows are matched as a
        // prefix.
        QTest::newRow("missing device") << QStringList{} << QStringList{"--port", "/dev/zrp-none"}
                                        << "Cannot Open Communication Port.\n/dev/zrp-none: ";
    }
    void aFailedReadLeavesTheOutputAlone() {
        QFETCH(QStringList, radioOptions);
        QFETCH(QStringList, cliOptions);
        QFETCH(QString, error);
        test::ProgramFolder folder;
        // Earlier content lets the test prove that a failed read did not overwrite the output.
        folder.write("out.dat", "earlier");
        RadioProcess radio;
        QVERIFY(radio.start(folder, radioOptions));

        QStringList arguments{"read", "-o", folder.file("out.dat"), "--trace",
                              folder.file("trace.txt")};
        // A row that brings its own --port replaces the default one rather than adding a second.
        arguments +=
            cliOptions.contains("--port") ? cliOptions : QStringList{"--port", Port} + cliOptions;
        const auto r = runCli(arguments);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(QString::fromUtf8(r.err).startsWith(error), r.err.constData());
        QCOMPARE(folder.read("out.dat"), QByteArray("earlier"));
        // No out.NVD may appear beside the output either.
        QVERIFY(!QFile::exists(folder.file("out.NVD")));

        if (cliOptions.contains("--retries")) {
            // OK once: the handshake starts again after the silence, then Cancel.
            const QString trace = QString::fromLatin1(folder.read("trace.txt"));
            // The search for the handshake frame starts after the first RX of the watched reply,
            // so it finds a second handshake only.
            const qsizetype restart =
                trace.indexOf(" TX 50 52 4F 47 52 41 4D", trace.indexOf(" RX 57 0A B0 40"));
            QVERIFY2(restart > 0, qPrintable(trace));
            // The prompt must appear once: one retry, then Cancel.
            QCOMPARE(r.err.count("Retry or Cancel"), 1);
        }
    }

    void aReadIntoAMissingFolderStopsBeforeTheRadio() {
        test::ProgramFolder folder;
        RadioProcess radio;
        QVERIFY(radio.start(folder, {}));

        const auto r = runCli({"read", "--port", Port, "-o", folder.file("none/out.dat"), "--trace",
                               folder.file("trace.txt")});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("file error.\n%1: no such folder\n").arg(folder.file("none")));
        // The folder check comes before any radio contact, so no trace file is ever opened.
        QVERIFY(!QFile::exists(folder.file("trace.txt"))); // not a frame was sent
    }

    void writeRefusals_data() {
        QTest::addColumn<QStringList>("radioOptions");
        QTest::addColumn<bool>("withChannels");
        QTest::addColumn<QString>("error");
        QTest::newRow("other band")
            << QStringList{"--band", "1"} << true << "Frequency band is different,Overwrite?";
        // The message is matched character for character as a prefix, exactly as the cli prints
        // it.
        QTest::newRow("no channels") << QStringList{} << false
                                     << "Only when it at least has data of one channel,  can it be "
                                        "writed.";
    }
    void writeRefusals() {
        QFETCH(QStringList, radioOptions);
        QFETCH(bool, withChannels);
        QFETCH(QString, error);
        test::ProgramFolder folder;
        if (withChannels)
            QVERIFY(test::saveDocument(folder, "doc.dat", test::fillFullDocument));
        else
            QVERIFY(test::saveDocument(folder, "doc.dat", [](Document&) {}));
        RadioProcess radio;
        // This radio starts without --memory. The check after the refusal expects every byte below
        // Identification to be FF.
        QVERIFY(radio.start(folder,
                            radioOptions + QStringList{"--dump-memory", folder.file("after.bin")}));

        const auto r = runCli({"write", "--port", Port, folder.file("doc.dat")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(QString::fromUtf8(r.err).startsWith(error), r.err.constData());
        radio.stop();
        // Not a byte of the image reached the radio.
        QCOMPARE(folder.read("after.bin").left(RadioAddr::Identification),
                 QByteArray(RadioAddr::Identification, '\xFF'));
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("read without port") << QStringList{"read", "-o", "x.dat"};
        QTest::newRow("read without output") << QStringList{"read", "--port", "COM3"};
        // Retry counts that are negative or not numbers are refused as usage errors. info also
        // refuses the xml format and --yes.
        QTest::newRow("negative retries")
            << QStringList{"read", "--port", "COM3", "-o", "x.dat", "--retries", "-1"};
        QTest::newRow("retries not a number")
            << QStringList{"write", "--port", "COM3", "x.dat", "--retries", "many"};
        QTest::newRow("write without file") << QStringList{"write", "--port", "COM3"};
        QTest::newRow("info in xml") << QStringList{"info", "--port", "COM3", "--format", "xml"};
        QTest::newRow("info takes no --yes") << QStringList{"info", "--port", "COM3", "--yes"};
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        test::ProgramFolder folder;
        const auto r = runCli(arguments);
        QCOMPARE(r.exitCode, 2);
        // The usage line names the subcommand, for example "usage: zrp614tx-cli read".
        QVERIFY2(r.err.contains("usage: zrp614tx-cli " + arguments.first().toLatin1()),
                 r.err.constData());
    }

    // write --backup --verify keeps the radio's old memory, and restore puts
    // it back byte for byte in what a write carries.
    void aBackedUpWriteCanBeRestored() {
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "full.dat", test::fillFullDocument));
        QByteArray before(RadioBuf::Size, '\x5A');
        before[0xA50] = 'P'; // every write leaves the identification's first byte there
        writeText(before, RadioAddr::ModelTag, "Z614T\x02");
        // Ab1 is padded with FF to fill the password field.
        writeText(before, RadioAddr::Password, "Ab1\xFF");
        folder.write("before.bin", before);
        RadioProcess radio;
        QVERIFY(radio.start(folder, {"--memory", folder.file("before.bin"), "--password", "Ab1",
                                     "--dump-memory", folder.file("after.bin")}));
        const QString backups = folder.file("backups");

        auto r = runCli({"write", "--port", Port, folder.file("full.dat"), "--backup", backups,
                         "--verify", "--password", "Ab1"});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.err, QByteArray("Write Data Completed.\n"));
        // The backup is one .bin with a .dat of the same name beside it.
        const QStringList bins = QDir(backups).entryList({"*.bin"});
        QCOMPARE(bins.size(), 1);
        QVERIFY(
            QFileInfo::exists(QDir(backups).filePath(QString(bins[0]).replace(".bin", ".dat"))));
        // The backup holds the old memory with the password bytes set to FF. Every other byte must
        // equal before.
        QByteArray masked = before;
        masked.replace(RadioAddr::Password, PasswordSize, QByteArray(PasswordSize, '\xFF'));
        ZRP_COMPARE_BUFFERS(folder.read("backups/" + bins[0]), masked);

        r = runCli({"restore", "--port", Port, QDir(backups).filePath(bins[0]), "--verify",
                    "--password", "Ab1"});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        radio.stop();
        // After restore, the dump must equal before byte for byte, password included, even though
        // the backup file holds only FF in its place.
        ZRP_COMPARE_BUFFERS(folder.read("after.bin"), before);
    }

    // A write that breaks off says what the radio may hold and where its backup is.
    void aBrokenWriteNamesItsBackup() {
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "full.dat", test::fillFullDocument));
        RadioProcess radio;
        // The backup read takes 134 frames; the write breaks off after 40 blocks.
        QVERIFY(radio.start(folder, {"--silent-after", "180"}));
        const QString backups = folder.file("backups");
        const auto r =
            runCli({"write", "--port", Port, folder.file("full.dat"), "--backup", backups});
        QCOMPARE(r.exitCode, 1);
        const QStringList bins = QDir(backups).entryList({"*.bin"});
        QCOMPARE(bins.size(), 1);
        QVERIFY2(r.err.contains("the radio may now hold a mixture of old and new data"),
                 r.err.constData());
        // The error must give the backup's full path.
        QVERIFY2(r.err.contains(QDir(backups).filePath(bins[0]).toUtf8()), r.err.constData());
    }

    // read --verify saves the same file as a plain read when the line is clean.
    void aReadTwiceSavesWhatAPlainReadSaves() {
        test::ProgramFolder folder;
        folder.write("mem.bin", fullRadioMemory(folder));
        RadioProcess radio;
        QVERIFY(radio.start(folder, {"--memory", folder.file("mem.bin")}));
        // Both reads run against the same memory, so the --verify read must save the same image as
        // the plain one.
        QCOMPARE(runCli({"read", "--port", Port, "-o", folder.file("plain.dat")}).exitCode, 0);
        const auto r = runCli({"read", "--port", Port, "-o", folder.file("twice.dat"), "--verify"});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.err, QByteArray("Read Data Completed.\n"));
        ZRP_COMPARE_IMAGES(folder.read("twice.dat"), folder.read("plain.dat"));
    }
};

QTEST_GUILESS_MAIN(RadioCommandsTest)
#include "tst_radio_commands.moc"
