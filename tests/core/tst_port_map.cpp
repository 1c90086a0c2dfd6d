/*
 * Checks the COM-name rules and the PortMap that ties COM numbers to device paths through the
 * [ports] section of language/mysetup.ini. Each test writes that settings file in a
 * test::ProgramFolder, or leaves it out, before building a PortMap. It then reads the results back
 * through a fresh PortMap or the raw file, so what is checked is what was stored, not only what
 * one object holds in memory.
 */
#include "core/link/port_map.h"
#include "test_support.h"

#include <QtTest>

using namespace zrp;

class PortMapTest : public QObject {
    Q_OBJECT

private slots:
    void portNumbersFollowTheListRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("one digit") << "COM3" << 3;
        QTest::newRow("two digits") << "COM10" << 10;
        QTest::newRow("three digits") << "COM255" << 255;
        QTest::newRow("blank before the digits") << "COM 7" << 7;
        // Only the first three characters after the prefix count, so COM1234 gives 123, not 1234.
        QTest::newRow("only three characters taken") << "COM1234" << 123;
        // A missing, non-numeric or differently prefixed name gives 0, which the check below
        // treats as no number.
        QTest::newRow("no number") << "COM" << 0;
        QTest::newRow("not numeric") << "COMx" << 0;
        QTest::newRow("other prefix") << "LPT1" << 0;
    }
    void portNumbersFollowTheListRule() {
        QFETCH(QString, name);
        QFETCH(int, number);
        QCOMPARE(comPortNumber(name), number);
        // The round trip through comPortName is checked only for 1 to 99, so the 255 and 123 rows
        // test parsing alone.
        if (number > 0 && number < 100) QCOMPARE(comPortNumber(comPortName(number)), number);
    }

    void portNamesResolveThroughTheMap_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("device");
        QTest::newRow("mapped") << "COM3"
                                << "/dev/ttyUSB0";
        // A lower-case name still finds the upper-case key written in the file.
        QTest::newRow("lower case") << "com12"
                                    << "/dev/pts/4";
        QTest::newRow("not mapped") << "COM4"
                                    << "";
        // Anything that is not exactly COM followed by a number comes back unchanged, while an
        // unmapped COM name gives an empty string.
        QTest::newRow("a path stays a path") << "/dev/ttyACM1"
                                             << "/dev/ttyACM1";
        QTest::newRow("a name that only starts like one") << "COM3x"
                                                          << "COM3x";
    }
    void portNamesResolveThroughTheMap() {
        QFETCH(QString, port);
        QFETCH(QString, device);
        test::ProgramFolder home;
        home.write(
            "language/mysetup.ini",
            "[language]\r\ncomPort=3\r\n[ports]\r\nCOM3=/dev/ttyUSB0\r\nCOM12=/dev/pts/4\r\n");
        // The PortMap is built after the file is written, so it sees both [ports] entries.
        QCOMPARE(resolvePortName(port, PortMap()), device);
    }

    void aNewDeviceGetsTheLowestFreeNumber() {
        test::ProgramFolder home;
        home.write("language/mysetup.ini", "[language]\r\ncomPort=2\r\nStopBit=1\r\n"
                                           "[ports]\r\nCOM1=/dev/ttyS0\r\nCOM3=/dev/ttyUSB0\r\n");
        PortMap map;
        QCOMPARE(map.assign("/dev/ttyUSB0"), 3); // a known device keeps its number
        // COM1 and COM3 are taken, so the lowest free number is 2; after that 1, 2 and 3 are all
        // taken and the next device gets 4.
        QCOMPARE(map.assign("/dev/ttyUSB1"), 2);
        QCOMPARE(map.assign("/dev/ttyACM0"), 4);

        // Written at once, next to everything else the file holds.
        const PortMap reread;
        // A second map reading the file sees the new entries without any explicit save call.
        QCOMPARE(reread.devicePath(2), QString("/dev/ttyUSB1"));
        QCOMPARE(reread.devicePath(4), QString("/dev/ttyACM0"));
        QCOMPARE(reread.numberOf("/dev/ttyUSB0"), 3);
        const QByteArray ini = home.read("language/mysetup.ini");
        // The keys of the [language] section survive the rewrite of [ports].
        QVERIFY(ini.contains("comPort=2"));
        QVERIFY(ini.contains("StopBit=1"));
    }

    void theFirstMappingCreatesTheFile() {
        test::ProgramFolder home;
        PortMap map;
        // With no settings file at all the first device gets 1, and a fresh map finding it shows
        // the file was created.
        QCOMPARE(map.assign("/dev/ttyUSB0"), 1);
        QCOMPARE(PortMap().devicePath(1), QString("/dev/ttyUSB0"));
    }

    void aPathMappedByHandCanBeRemovedAgain() {
        test::ProgramFolder home;
        PortMap map;
        QVERIFY(map.map(9, "/dev/pts/7"));
        QCOMPARE(resolvePortName("COM9", PortMap()), QString("/dev/pts/7"));
        // Mapping an empty path removes the entry instead of storing a blank one, which leaves no
        // COM9 key in the file.
        QVERIFY(map.map(9, {}));
        QCOMPARE(resolvePortName("COM9", PortMap()), QString());
        QCOMPARE(PortMap().entries().size(), 0);
        QVERIFY(!home.read("language/mysetup.ini").contains("COM9"));
    }
};

QTEST_GUILESS_MAIN(PortMapTest)
#include "tst_port_map.moc"
