/*
 * Drives the command-line program as a child process through runCli and checks what its file
 * commands write and print: new, dump, encode, decode, export-csv and import-csv. Each case builds
 * its input files in a fresh test::ProgramFolder, usually through test::saveDocument and a fill
 * function, and then compares the output bytes, the JSON, the CSV text, stdout, stderr and the
 * exit code. Exit code 0 means success, 1 a failed file or a refused input, and 2 a usage error.
 * Several cases call QDir::setCurrent so that relative names in the arguments resolve inside the
 * folder.
 */
#include "cli_fixtures.h"
#include "cli_runner.h"
#include "core/image/data_file.h"
#include "core/image/image_packing.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace zrp;
using test::runCli;

// Each private slot is one QtTest case, and a slot with the _data suffix fills the rows of the
// case with the same name.
class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // The rows are named after the bands and pass the band as its index 0, 1 or 2, which is the
    // form --band takes on the command line.
    void newWritesADocumentOfTheBand_data() {
        QTest::addColumn<QString>("band");
        QTest::newRow("136") << "0";
        QTest::newRow("200") << "1";
        QTest::newRow("400") << "2";
    }
    // A new document must be exactly DataFileSize bytes long and must come with an eight-byte lock
    // file next to it.
    void newWritesADocumentOfTheBand() {
        QFETCH(QString, band);
        test::ProgramFolder folder;
        const auto r = runCli({"new", "--band", band, "-o", folder.file("a.dat")});
        QCOMPARE(r.exitCode, 0);
        const QByteArray bytes = folder.read("a.dat");
        QCOMPARE(bytes.size(), DataFileSize);
        // The band index lands in byte 7431, right after the five-byte "Z614T" tag that starts at
        // 7426.
        QCOMPARE(int(bytes[7431]), band.toInt());
        QCOMPARE(bytes.mid(7426, 5), QByteArray("Z614T"));
        // Every band gets the same fixed lock file, whose only nonzero byte is the third one.
        QCOMPARE(folder.read("a.NVD"), QByteArray("\0\0\1\0\0\0\0\0", 8));
    }

    // The image is packed directly and not saved through a Document, so the dump has to read back
    // exactly the bytes packImage wrote.
    void dumpPrintsEveryFieldAsStored() {
        test::ProgramFolder folder;
        RadioImage image;
        image.ChannelCount = 1;
        image.channel(1).ChannelNo = 33;
        image.channel(1).RxFreq.setPadded(QByteArrayView("43812500"));
        image.channel(2).ChannelNo = 7; // beyond the count: not listed
        // All eight priority slots are set, including the 255 in the last one, so the array length
        // and the final value show that the dump lists every slot and does not trim unused ones.
        image.ScanInfo.PriorityChannel = {1, 2, 3, 4, 5, 6, 7, 255};
        image.EmbMessage.EmbMsgLine1.setTerminated(QByteArrayView("HI"));
        image.FleetSetup.OwnId = 70000;
        folder.write("d.dat", packImage(image));
        // The lock file is written by hand, and its values are expected back in the LockFlags
        // object of the dump.
        folder.write("d.NVD", QByteArray("\1\0\0\0\1\0\1\0", 8));

        const auto r = runCli({"dump", folder.file("d.dat"), "--format", "json"});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o["ChannelCount"].toInt(), 1);
        const QJsonArray channels = o["Channels"].toArray();
        // ChannelCount is 1, so only the first slot may appear even though slot 2 holds data.
        QCOMPARE(channels.size(), 1);
        QCOMPARE(channels[0].toObject()["ChannelNo"].toInt(), 33);
        QCOMPARE(channels[0].toObject()["RxFreq"].toString(), QStringLiteral("43812500"));
        // Each channel object has exactly 21 keys, so adding a channel field or dropping one fails
        // this check.
        QCOMPARE(channels[0].toObject().size(), 21);
        QCOMPARE(o["ScanInfo"].toObject()["PriorityChannel"].toArray().size(), 8);
        QCOMPARE(o["ScanInfo"].toObject()["PriorityChannel"].toArray()[7].toInt(), 255);
        // The text field comes back as stored, not trimmed: "HI", its NUL terminator and 29 spaces
        // of padding, 2 + 1 + 29 = 32 characters in all.
        QCOMPARE(o["EmbMessage"].toObject()["EmbMsgLine1"].toString(),
                 QString("HI") + QChar(0) + QString(29, ' '));
        QCOMPARE(o["FleetSetup"].toObject()["OwnId"].toInt(), 70000);
        QCOMPARE(o["LockFlags"].toObject()["AlertUnlock"].toInt(), 1);
        QCOMPARE(o["LockFlags"].toObject()["ResetAllowed"].toInt(), 1);
        QCOMPARE(o["LockFlags"].toObject()["FunctionLock"].toInt(), 0);
        // These sections are only checked for presence, so a dump that leaves out a whole part of
        // the image is caught.
        for (const char* key :
             {"ModelTag", "BandIndex", "OptFeatures", "KeyAssign", "DtmfSetup", "DtmfMemCount",
              "DtmfMem", "SpareCount", "SpareList", "FleetListCount", "FleetList"})
            QVERIFY2(o.contains(key), key);
    }

    // Encoding converts the data file into the radio's memory layout, and the result is compared
    // both with the helper test::encoded and with a few fixed addresses.
    void encodeWritesTheRadioMemoryOfTheDocument() {
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "full.dat", test::fillFullDocument));
        const auto r = runCli({"encode", folder.file("full.dat"), "-o", folder.file("mem.bin")});
        QCOMPARE(r.exitCode, 0);
        const QByteArray memory = folder.read("mem.bin");
        ZRP_COMPARE_BUFFERS(memory, test::encoded(folder.file("full.dat")));
        // Channel 1 receives on 400.125 MHz, stored big-endian in 1 Hz.
        QCOMPARE(memory.mid(ChannelSlotAddress(1), 4), QByteArray::fromHex("17D96C48"));
        // The model tag in memory is the same five letters as in the data file, followed by a 0x02
        // byte.
        QCOMPARE(memory.mid(RadioAddr::ModelTag, 6), QByteArray("Z614T\x02"));
        // Nothing beyond the image area is filled in.
        QCOMPARE(memory.mid(RadioAddr::Info), QByteArray(RadioBuf::Size - RadioAddr::Info, '\xFF'));
    }

    // The rows run decode with and without --base, so both sources of the fields the radio does
    // not hold are covered.
    void decodeBuildsADataFileFromRadioMemory_data() {
        QTest::addColumn<bool>("withBase");
        QTest::newRow("onto the same document") << true;
        QTest::newRow("onto a new document") << false;
    }
    void decodeBuildsADataFileFromRadioMemory() {
        QFETCH(bool, withBase);
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "full.dat", test::fillFullDocument));
        folder.write("mem.bin", test::encoded(folder.file("full.dat")));
        QStringList arguments{"decode", folder.file("mem.bin"), "-o", folder.file("out.dat")};
        // With --base, the fields missing from memory are taken from the original document.
        if (withBase) arguments << "--base" << folder.file("full.dat");
        const auto r = runCli(arguments);
        QCOMPARE(r.exitCode, 0);
        if (withBase) {
            // Every field the radio holds comes back, the others come from the base.
            ZRP_COMPARE_IMAGES(folder.read("out.dat"), folder.read("full.dat"));
            return;
        }
        ScriptedPrompter prompter;
        Document original(prompter), decoded(prompter);
        QVERIFY(OpenDataFile(original, folder.file("full.dat")));
        QVERIFY(OpenDataFile(decoded, folder.file("out.dat")));
        // Without a base, the expected channel count is MaxChannels.
        QCOMPARE(decoded.Image.ChannelCount, int16_t(MaxChannels));
        for (int p = 1; p <= MaxChannels; ++p) {
            const ChannelRecord &a = original.Image.channel(p), &b = decoded.Image.channel(p);
            QCOMPARE(b.ChannelNo, a.ChannelNo);
            QCOMPARE(b.RxFreq, a.RxFreq);
            QCOMPARE(b.TxFreq, a.TxFreq);
            QCOMPARE(b.TxTone, a.TxTone);
            QCOMPARE(b.CustomCtcss, a.CustomCtcss);
            // The loop compares only the fields memory carries, and checks that AutodialMemory
            // keeps the new document's value of 0.
            QCOMPARE(b.AutodialMemory, int16_t(0)); // not in the radio: the new document's
        }
        QCOMPARE(decoded.Image.EmbMessage, original.Image.EmbMessage);
        // OwnId is not restored from memory either, so it stays 0 as in a new document.
        QCOMPARE(decoded.Image.FleetSetup.OwnId, 0);
    }

    void exportCsvListsChannelsInNumberOrder_data() {
        QTest::addColumn<QStringList>("language");
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QString>("expected");
        // The header is the same in every language, and CSV lines end in CRLF.
        const QString header =
            "Group,Row,RX,TX,Decode,Encode,Power,Scan,Spacing,Busy Lockout,"
            "Unmute,Reverse,Talk Around,User CTCSS,Opt Signal,PTT ID,Autodial "
            "Memory,Encode Without TX,TX Flag,In Use,Spare 1,Spare 2,Spare 3\r\n";
        // In the expected text, the 146.125 channel comes first although it was appended last. Its
        // TX and Encode cells are empty because its TX frequency is all F.
        const QString english = header + "1,3,146.12500,,None,,High,Add,25K(Wide),Off,Carrier,0,0,"
                                         "88.5,None,Off,1,69.3,0,1,0,0,0\r\n"
                                         "2,4,438.12500,438.12500,69.3,D023N,Low,Del,12.5K(Narrow),"
                                         "Carrier,QT/DQT,1,1,88.5,None,Off,1,,"
                                         "0,1,0,0,0\r\n";
        QTest::newRow("to stdout") << QStringList{} << false << english;
        QTest::newRow("to a file") << QStringList{} << true << english;
        // The Chinese rows translate only the option texts, while the header, the numbers and the
        // tone codes stay the same.
        QTest::newRow("in chinese")
            << QStringList{"--lang", "zh"} << false
            << header + "1,3,146.12500,,无,,高,加入,25K(宽带),关,载波,0,0,88.5,无,关,1,69.3,0,1,0,"
                        "0,0\r\n"
                        "2,4,438.12500,438.12500,69.3,D023N,低,删除,12.5K(窄带),载波,QT/"
                        "DQT,1,1,88.5,无,关,1,,0,1,0,0,0\r\n";
    }
    void exportCsvListsChannelsInNumberOrder() {
        QFETCH(QStringList, language);
        QFETCH(bool, toFile);
        QFETCH(QString, expected);
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "two.dat", [](Document& doc) {
            // The second channel sets power, scan, spacing, busy lockout, reverse and talk-around
            // away from the helper's defaults, and the expected second row shows them as Low, Del,
            // 12.5K(Narrow), Carrier, 1 and 1.
            ChannelRecord second = test::radioChannel(20);
            second.RxTone.setPadded(QByteArrayView("0101"));
            second.TxTone.setPadded(QByteArrayView("0201"));
            second.TxPower = 0, second.ScanAdd = 0, second.Spacing = 0, second.BusyLockout = 1;
            second.Reverse = 1, second.TalkAround = 1;
            // The channels are appended in reverse of their listing order, so the export must sort
            // them by channel number instead of following slot order.
            test::appendChannel(doc.Image, second);
            ChannelRecord first = test::radioChannel(3, "14612500");
            first.TxFreq.setPadded(QByteArrayView("FFFFFFFF"));
            first.TxTone.setPadded(QByteArrayView("0101")); // not shown without TX
            test::appendChannel(doc.Image, first);
        }));
        QStringList arguments = language + QStringList{"export-csv", folder.file("two.dat")};
        if (toFile) arguments << "-o" << folder.file("two.csv");
        const auto r = runCli(arguments);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QString::fromUtf8(toFile ? folder.read("two.csv") : r.out), expected);
        // When the CSV goes to a file, nothing may be printed on stdout.
        QVERIFY(!toFile || r.out.isEmpty());
    }

    // Export and import give back the data file byte for byte (with its lock
    // file), and onto a new document the same CSV.
    void importCsvOfAnExportKeepsThePlan() {
        // The document is chosen so that the CSV cannot carry everything in it: a TX tone kept
        // without a TX frequency, a busy lockout of 3 and a lock flag. The base must supply these
        // for the round trip to match.
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "full.dat", [](Document& doc) {
            test::fillFullDocument(doc);
            doc.Image.channel(9).TxFreq.setPadded(QByteArrayView("FFFFFFFF"));
            doc.Image.channel(9).TxTone.setPadded(QByteArrayView("0310")); // kept without TX
            doc.Image.channel(12).OptSignal = 0;
            doc.Image.channel(12).BusyLockout = 3; // a lockout the editors would reset
            doc.LockFlags.BandExtension = 1;
        }));
        QCOMPARE(
            runCli({"export-csv", folder.file("full.dat"), "-o", folder.file("full.csv")}).exitCode,
            0);
        const auto same = runCli({"import-csv", folder.file("full.csv"), "--base",
                                  folder.file("full.dat"), "-o", folder.file("same.dat")});
        QCOMPARE(same.exitCode, 0);
        // The import must not print any warning for a CSV the program exported itself.
        QVERIFY2(same.err.isEmpty(), same.err.constData());
        ZRP_COMPARE_IMAGES(folder.read("same.dat"), folder.read("full.dat"));
        // With --base, the lock file is copied over unchanged as well.
        QCOMPARE(folder.read("same.NVD"), folder.read("full.NVD"));

        QCOMPARE(
            runCli({"import-csv", folder.file("full.csv"), "-o", folder.file("new.dat")}).exitCode,
            0);
        // Without a base, exporting the imported document again must reproduce the first CSV
        // character for character.
        const auto again = runCli({"export-csv", folder.file("new.dat")});
        QCOMPARE(QString::fromUtf8(again.out), QString::fromUtf8(folder.read("full.csv")));
    }

    void importCsvRefusesOrPreviewsWithoutWriting_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Every bad cell is reported, not just the first one. Each report gives the line, the
        // column and its header, and nothing goes to stdout.
        QTest::newRow("refused cells")
            << QByteArray("Group,Row,RX,Power\n1,1,438.125,High\n1,2,438.5.5,Mid\n")
            << QStringList{"-o", "x.dat"} << 1 << ""
            << "line 3, column 3 (RX): \"438.5.5\" is not a frequency in MHz (at most 3 digits "
               "before and 5 after the point)\nline 3, column 4 (Power): \"Mid\" is not one of: "
               "Low, High\n";
        QTest::newRow("refused in chinese")
            << QByteArray("Group,Row,RX,Power\n1,1,438.125,中\n") << QStringList{"-o", "x.dat"} << 1
            << ""
            << "第 2 行，第 4 列（Power）：“中”不是以下之一：低, 高\n";
        // The dry run prints the changes against the base on stdout and exits 0. The base has two
        // channels and priority 2, so a CSV with one row removes channel 2 and drops it from the
        // priority list.
        QTest::newRow("dry run") << QByteArray("Group,Row,RX,Power\n1,1,438.125,Low\n")
                                 << QStringList{"--dry-run", "-o", "x.dat"} << 0
                                 << "Channel 1: TX Power High -> Low\nChannel 2: removed\n"
                                    "Scan Information: Priority Channel 1 2 -> 1\n"
                                 << "";
    }
    void importCsvRefusesOrPreviewsWithoutWriting() {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        test::ProgramFolder folder;
        // The base holds channels 1 and 2, with 2 as the only priority channel and 255 in the
        // remaining slots.
        QVERIFY(test::saveDocument(folder, "base.dat", [](Document& doc) {
            test::appendChannel(doc.Image, test::radioChannel(1));
            test::appendChannel(doc.Image, test::radioChannel(2));
            doc.Image.ScanInfo.PriorityChannel = {2, 255, 255, 255, 255, 255, 255, 255};
        }));
        folder.write("in.csv", csv);
        // The relative names in the rows, in.csv, base.dat and x.dat, resolve inside the folder.
        QDir::setCurrent(folder.path());
        // The data tag alone decides whether --lang zh is added, so a Chinese row must keep
        // "chinese" in its name.
        const QStringList language = QString(QTest::currentDataTag()).contains("chinese")
                                         ? QStringList{"--lang", "zh"}
                                         : QStringList{};
        const auto r =
            runCli(language + QStringList{"import-csv", "in.csv", "--base", "base.dat"} + options);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(QString::fromUtf8(r.out), out);
        QCOMPARE(QString::fromUtf8(r.err), err);
        // In every row, whether refused or a dry run, x.dat must not be created.
        QVERIFY(!QFile::exists(folder.file("x.dat")));
    }

    // Help and version answer on stdout and exit 0, before and after a command.
    void helpAndVersionAnswerOnStdout_data() {
        // Each row gives the full argument list, and the expected column is only the start of
        // stdout.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected"); // the start of stdout
        // The version line is built from the ZRP_VERSION macro, so the test follows the build.
        const QString version = QStringLiteral("zrp614tx-cli ") + QStringLiteral(ZRP_VERSION);
        QTest::newRow("program --help") << QStringList{"--help"} << "usage: zrp614tx-cli [--lang";
        QTest::newRow("program -h, Chinese")
            << QStringList{"--lang", "zh", "-h"} << "usage: zrp614tx-cli [--lang";
        QTest::newRow("program --version") << QStringList{"--version"} << version;
        QTest::newRow("read --help")
            << QStringList{"read", "--help"} << "usage: zrp614tx-cli read --port PORT";
        // -h wins even after a file argument that does not exist, so the file is never opened.
        QTest::newRow("dump -h after its file")
            << QStringList{"dump", "none.dat", "-h"} << "usage: zrp614tx-cli dump FILE.dat";
        QTest::newRow("new --version") << QStringList{"new", "--version"} << version;
    }
    void helpAndVersionAnswerOnStdout() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        test::ProgramFolder folder;
        QDir::setCurrent(folder.path());
        const auto r = runCli(arguments);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(QString::fromUtf8(r.out).startsWith(expected), r.out.constData());
        QCOMPARE(r.err, QByteArray());
        // Help and version must not leave any file behind in the folder.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{}); // nothing ran
    }

    void failuresAndUsageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        // Files that are missing or too short are reported with the same "file version error."
        // message.
        QTest::newRow("short file")
            << QStringList{"dump", "short.dat"} << 1 << "file version error.";
        QTest::newRow("missing file")
            << QStringList{"dump", "none.dat"} << 1 << "file version error.";
        // The usage errors all exit with 2 and mention "usage", whichever part of the command line
        // is wrong.
        QTest::newRow("unknown command") << QStringList{"fly"} << 2 << "usage";
        QTest::newRow("unknown option") << QStringList{"dump", "x.dat", "--fast"} << 2 << "usage";
        QTest::newRow("unknown program option") << QStringList{"--fast", "dump"} << 2 << "usage";
        QTest::newRow("unknown language") << QStringList{"--lang", "fr", "dump"} << 2 << "usage";
        QTest::newRow("band out of range")
            << QStringList{"new", "--band", "3", "-o", "x.dat"} << 2 << "usage";
        QTest::newRow("missing output") << QStringList{"new"} << 2 << "usage";
        QTest::newRow("memory of the wrong size")
            << QStringList{"decode", "short.dat", "-o", "x.dat"} << 1 << "file version error.";
        QTest::newRow("missing base")
            << QStringList{"decode", "mem.bin", "--base", "none.dat", "-o", "x.dat"} << 1
            << "file version error.";
        QTest::newRow("encode of a short file")
            << QStringList{"encode", "short.dat", "-o", "x.dat"} << 1 << "file version error.";
        // The folder named none does not exist, so the output cannot be created and the error is
        // "file error.".
        QTest::newRow("unwritable output")
            << QStringList{"encode", "ok.dat", "-o", "none/x.dat"} << 1 << "file error.";
        QTest::newRow("csv of a missing file")
            << QStringList{"export-csv", "none.dat", "-o", "x.dat"} << 1 << "file version error.";
        QTest::newRow("encode without output") << QStringList{"encode", "ok.dat"} << 2 << "usage";
        QTest::newRow("decode without input")
            << QStringList{"decode", "-o", "x.dat"} << 2 << "usage";
        QTest::newRow("import without output")
            << QStringList{"import-csv", "ok.csv"} << 2 << "usage";
        QTest::newRow("import of a missing file")
            << QStringList{"import-csv", "none.csv", "-o", "x.dat"} << 1 << "file error.";
        // An input that is a folder is refused with its name and the reason.
        QTest::newRow("import of a folder")
            << QStringList{"import-csv", ".", "-o", "x.dat"} << 1 << ".: not a regular file.";
        QTest::newRow("import onto a missing base")
            << QStringList{"import-csv", "ok.csv", "--base", "none.dat", "-o", "x.dat"} << 1
            << "file version error.";
        QTest::newRow("chinese message")
            << QStringList{"--lang", "zh", "dump", "short.dat"} << 1 << "文件版本错误。";
    }
    void failuresAndUsageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        test::ProgramFolder folder;
        // short.dat is 8234 zero bytes. It is not a valid data file, and as memory for decode it
        // has the wrong size.
        folder.write("short.dat", QByteArray(8234, '\0'));
        // mem.bin has the right size for radio memory and is all 0xFF.
        folder.write("mem.bin", QByteArray(RadioBuf::Size, '\xFF'));
        // ok.dat is a saved new document, so the failure in a row comes only from its arguments
        // and not from a bad input.
        QVERIFY(test::saveDocument(folder, "ok.dat", [](Document&) {}));
        folder.write("ok.csv", "Group,Row,RX\n1,1,438.125\n");
        QDir::setCurrent(folder.path());
        const auto r = runCli(arguments);
        QCOMPARE(r.exitCode, exitCode);
        // The check looks for the error text anywhere in stderr, which allows a name prefix or
        // usage text around it.
        QVERIFY2(QString::fromUtf8(r.err).contains(error), r.err.constData());
        QVERIFY(!QFile::exists(folder.file("x.dat")));
    }
};

// QTEST_GUILESS_MAIN runs the cases without a GUI application.
QTEST_GUILESS_MAIN(FileCommandsTest)
#include "tst_file_commands.moc"
