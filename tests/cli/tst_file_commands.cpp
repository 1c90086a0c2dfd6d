#include "cli_runner.h"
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
        for (const char* key : {"ModelTag", "BandIndex", "OptFeatures", "KeyAssign", "DtmfSetup",
                                "DtmfMemCount", "DtmfMem", "SpareCount", "SpareList",
                                "FleetListCount", "FleetList"})
            QVERIFY2(o.contains(key), key);
    }

    void failuresAndUsageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("short file") << QStringList{"dump", "short.dat"} << 1
                                    << "file version error.";
        QTest::newRow("missing file") << QStringList{"dump", "none.dat"} << 1
                                      << "file version error.";
        QTest::newRow("unknown command") << QStringList{"fly"} << 2 << "usage";
        QTest::newRow("unknown option") << QStringList{"dump", "x.dat", "--fast"} << 2 << "usage";
        QTest::newRow("band out of range") << QStringList{"new", "--band", "3", "-o", "x.dat"}
                                           << 2 << "usage";
        QTest::newRow("missing output") << QStringList{"new"} << 2 << "usage";
        QTest::newRow("chinese message") << QStringList{"--lang", "zh", "dump", "short.dat"} << 1
                                         << "文件版本错误。";
    }
    void failuresAndUsageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        test::ProgramFolder folder;
        folder.write("short.dat", QByteArray(8234, '\0'));
        QDir::setCurrent(folder.path());
        const auto r = runCli(arguments);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(r.err).contains(error), r.err.constData());
        QVERIFY(!QFile::exists(folder.file("x.dat")));
    }
};

QTEST_GUILESS_MAIN(FileCommandsTest)
#include "tst_file_commands.moc"
