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

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void newWritesADocumentOfTheBand_data() {
        QTest::addColumn<QString>("band");
        QTest::newRow("136") << "0";
        QTest::newRow("200") << "1";
        QTest::newRow("400") << "2";
    }
    void newWritesADocumentOfTheBand() {
        QFETCH(QString, band);
        test::ProgramFolder folder;
        const auto r = runCli({"new", "--band", band, "-o", folder.file("a.dat")});
        QCOMPARE(r.exitCode, 0);
        const QByteArray bytes = folder.read("a.dat");
        QCOMPARE(bytes.size(), DataFileSize);
        QCOMPARE(int(bytes[7431]), band.toInt());
        QCOMPARE(bytes.mid(7426, 5), QByteArray("Z614T"));
        QCOMPARE(folder.read("a.NVD"), QByteArray("\0\0\1\0\0\0\0\0", 8));
    }

    void dumpPrintsEveryFieldAsStored() {
        test::ProgramFolder folder;
        RadioImage image;
        image.ChannelCount = 1;
        image.channel(1).ChannelNo = 33;
        image.channel(1).RxFreq.setPadded(QByteArrayView("43812500"));
        image.channel(2).ChannelNo = 7; // beyond the count: not listed
        image.ScanInfo.PriorityChannel = {1, 2, 3, 4, 5, 6, 7, 255};
        image.EmbMessage.EmbMsgLine1.setTerminated(QByteArrayView("HI"));
        image.FleetSetup.OwnId = 70000;
        folder.write("d.dat", packImage(image));
        folder.write("d.NVD", QByteArray("\1\0\0\0\1\0\1\0", 8));

        const auto r = runCli({"dump", folder.file("d.dat"), "--format", "json"});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o["ChannelCount"].toInt(), 1);
        const QJsonArray channels = o["Channels"].toArray();
        QCOMPARE(channels.size(), 1);
        QCOMPARE(channels[0].toObject()["ChannelNo"].toInt(), 33);
        QCOMPARE(channels[0].toObject()["RxFreq"].toString(), QStringLiteral("43812500"));
        QCOMPARE(channels[0].toObject().size(), 21);
        QCOMPARE(o["ScanInfo"].toObject()["PriorityChannel"].toArray().size(), 8);
        QCOMPARE(o["ScanInfo"].toObject()["PriorityChannel"].toArray()[7].toInt(), 255);
        QCOMPARE(o["EmbMessage"].toObject()["EmbMsgLine1"].toString(),
                 QString("HI") + QChar(0) + QString(29, ' '));
        QCOMPARE(o["FleetSetup"].toObject()["OwnId"].toInt(), 70000);
        QCOMPARE(o["LockFlags"].toObject()["AlertUnlock"].toInt(), 1);
        QCOMPARE(o["LockFlags"].toObject()["ResetAllowed"].toInt(), 1);
        QCOMPARE(o["LockFlags"].toObject()["FunctionLock"].toInt(), 0);
        for (const char* key :
             {"ModelTag", "BandIndex", "OptFeatures", "KeyAssign", "DtmfSetup", "DtmfMemCount",
              "DtmfMem", "SpareCount", "SpareList", "FleetListCount", "FleetList"})
            QVERIFY2(o.contains(key), key);
    }

    void encodeWritesTheRadioMemoryOfTheDocument() {
        test::ProgramFolder folder;
        test::saveDocument(folder, "full.dat", test::fillFullDocument);
        const auto r = runCli({"encode", folder.file("full.dat"), "-o", folder.file("mem.bin")});
        QCOMPARE(r.exitCode, 0);
        const QByteArray memory = folder.read("mem.bin");
        ZRP_COMPARE_BUFFERS(memory, test::encoded(folder.file("full.dat")));
        // Channel 1 receives on 400.125 MHz, stored big-endian in 1 Hz.
        QCOMPARE(memory.mid(ChannelSlotAddress(1), 4), QByteArray::fromHex("17D96C48"));
        QCOMPARE(memory.mid(RadioAddr::ModelTag, 6), QByteArray("Z614T\x02"));
        // Nothing beyond the image area is filled in.
        QCOMPARE(memory.mid(RadioAddr::Info), QByteArray(RadioBuf::Size - RadioAddr::Info, '\xFF'));
    }

    void decodeBuildsADataFileFromRadioMemory_data() {
        QTest::addColumn<bool>("withBase");
        QTest::newRow("onto the same document") << true;
        QTest::newRow("onto a new document") << false;
    }
    void decodeBuildsADataFileFromRadioMemory() {
        QFETCH(bool, withBase);
        test::ProgramFolder folder;
        test::saveDocument(folder, "full.dat", test::fillFullDocument);
        folder.write("mem.bin", test::encoded(folder.file("full.dat")));
        QStringList arguments{"decode", folder.file("mem.bin"), "-o", folder.file("out.dat")};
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
        QCOMPARE(decoded.Image.ChannelCount, int16_t(MaxChannels));
        for (int p = 1; p <= MaxChannels; ++p) {
            const ChannelRecord &a = original.Image.channel(p), &b = decoded.Image.channel(p);
            QCOMPARE(b.ChannelNo, a.ChannelNo);
            QCOMPARE(b.RxFreq, a.RxFreq);
            QCOMPARE(b.TxFreq, a.TxFreq);
            QCOMPARE(b.TxTone, a.TxTone);
            QCOMPARE(b.CustomCtcss, a.CustomCtcss);
            QCOMPARE(b.AutodialMemory, int16_t(0)); // not in the radio: the new document's
        }
        QCOMPARE(decoded.Image.EmbMessage, original.Image.EmbMessage);
        QCOMPARE(decoded.Image.FleetSetup.OwnId, 0);
    }

    void exportCsvListsChannelsInNumberOrder_data() {
        QTest::addColumn<QStringList>("language");
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QString>("expected");
        const QString header = "Group,Row,RX,TX,Decode,Encode,Power,Scan,Spacing,Busy Lockout,"
                               "Unmute,Reverse,Talk Around,User CTCSS\r\n";
        const QString english =
            header +
            "1,3,146.12500,,None,,High,Add,25K(Wide),Off,Carrier,0,0,88.5\r\n"
            "2,4,438.12500,438.12500,69.3,D023N,Low,Del,12.5K(Narrow),Carrier,QT/DQT,1,1,88.5\r\n";
        QTest::newRow("to stdout") << QStringList{} << false << english;
        QTest::newRow("to a file") << QStringList{} << true << english;
        QTest::newRow("in chinese")
            << QStringList{"--lang", "zh"} << false
            << header + "1,3,146.12500,,无,,高,加入,25K(宽带),关,载波,0,0,88.5\r\n"
                        "2,4,438.12500,438.12500,69.3,D023N,低,删除,12.5K(窄带),载波,QT/"
                        "DQT,1,1,88.5\r\n";
    }
    void exportCsvListsChannelsInNumberOrder() {
        QFETCH(QStringList, language);
        QFETCH(bool, toFile);
        QFETCH(QString, expected);
        test::ProgramFolder folder;
        test::saveDocument(folder, "two.dat", [](Document& doc) {
            ChannelRecord second = test::radioChannel(20);
            second.RxTone.setPadded(QByteArrayView("0101"));
            second.TxTone.setPadded(QByteArrayView("0201"));
            second.TxPower = 0, second.ScanAdd = 0, second.Spacing = 0, second.BusyLockout = 1;
            second.Reverse = 1, second.TalkAround = 1;
            test::appendChannel(doc.Image, second);
            ChannelRecord first = test::radioChannel(3, "14612500");
            first.TxFreq.setPadded(QByteArrayView("FFFFFFFF"));
            first.TxTone.setPadded(QByteArrayView("0101")); // not shown without TX
            test::appendChannel(doc.Image, first);
        });
        QStringList arguments = language + QStringList{"export-csv", folder.file("two.dat")};
        if (toFile) arguments << "-o" << folder.file("two.csv");
        const auto r = runCli(arguments);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QString::fromUtf8(toFile ? folder.read("two.csv") : r.out), expected);
        QVERIFY(!toFile || r.out.isEmpty());
    }

    void failuresAndUsageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("short file")
            << QStringList{"dump", "short.dat"} << 1 << "file version error.";
        QTest::newRow("missing file")
            << QStringList{"dump", "none.dat"} << 1 << "file version error.";
        QTest::newRow("unknown command") << QStringList{"fly"} << 2 << "usage";
        QTest::newRow("unknown option") << QStringList{"dump", "x.dat", "--fast"} << 2 << "usage";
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
        QTest::newRow("unwritable output")
            << QStringList{"encode", "ok.dat", "-o", "none/x.dat"} << 1 << "file error.";
        QTest::newRow("csv of a missing file")
            << QStringList{"export-csv", "none.dat", "-o", "x.dat"} << 1 << "file version error.";
        QTest::newRow("encode without output") << QStringList{"encode", "ok.dat"} << 2 << "usage";
        QTest::newRow("decode without input")
            << QStringList{"decode", "-o", "x.dat"} << 2 << "usage";
        QTest::newRow("chinese message")
            << QStringList{"--lang", "zh", "dump", "short.dat"} << 1 << "文件版本错误。";
    }
    void failuresAndUsageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        test::ProgramFolder folder;
        folder.write("short.dat", QByteArray(8234, '\0'));
        folder.write("mem.bin", QByteArray(RadioBuf::Size, '\xFF'));
        test::saveDocument(folder, "ok.dat", [](Document&) {});
        QDir::setCurrent(folder.path());
        const auto r = runCli(arguments);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(r.err).contains(error), r.err.constData());
        QVERIFY(!QFile::exists(folder.file("x.dat")));
    }
};

QTEST_GUILESS_MAIN(FileCommandsTest)
#include "tst_file_commands.moc"
