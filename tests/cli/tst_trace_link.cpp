/*
 * Checks that PasswordMask::hex turns link bytes into uppercase spaced hex, with each password
 * byte (stored at addresses ABC–ABF) shown as "**". Each data row gives a stream, the offsets at
 * which it is cut and how many bytes must be masked. The test feeds the pieces in order to one
 * PasswordMask, so a frame split across calls must still be masked. It then checks that no secret
 * byte shows and that the joined output equals the stream's hex with the password bytes zeroed.
 */
#include "trace_link.h"

#include <QtTest>

using namespace zrp::cli;

namespace {

// A block frame ('W', address, length, data) whose data is 00 except the
// password's bytes A1 A2 A3 A4 at ABC-ABF, where the block covers them.
QByteArray block(int address, int length) {
    QByteArray frame{"W"};
    // The header is the address as two bytes, high byte first, then the length as one byte, so
    // block(0xA80, 64) begins 57 0A 80 40 and its data starts at offset 4.
    frame.append(char(address >> 8)).append(char(address & 0xFF)).append(char(length));
    for (int a = address; a < address + length; ++a)
        frame.append(a >= 0xABC && a < 0xAC0 ? char(0xA1 + a - 0xABC) : '\0');
    return frame;
}

} // namespace

class TraceLinkTest : public QObject {
    Q_OBJECT

private slots:
    // However the bytes of a direction are cut into pieces, and whatever
    // stands before a frame, no byte of the password shows.
    void thePasswordNeverShows_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QList<int>>("cuts"); // where the stream is cut into pieces
        QTest::addColumn<int>("maskedBytes");
        // a80 covers 0xA80–0xABF, so the password bytes are its last four, at stream offsets
        // 64–67; ab0 covers 0xAB0–0xABF and is 20 bytes long.
        const QByteArray a80 = block(0xA80, 64), ab0 = block(0xAB0, 16);
        QTest::newRow("information block of a read") << a80 << QList<int>{} << 4;
        QTest::newRow("password block, 64 bytes") << block(0xAB0, 64) << QList<int>{} << 4;
        QTest::newRow("16-byte block of an info read") << ab0 << QList<int>{} << 4;
        // 0xA70 + 0x4C = 0xABC, so the data stops just before the password.
        QTest::newRow("block ending at the password") << block(0xA70, 0x4C) << QList<int>{} << 0;
        QTest::newRow("block starting after it") << block(0xAC0, 64) << QList<int>{} << 0;
        // 0xABE–0xACD holds only A3 and A4, so two bytes are masked.
        QTest::newRow("block with part of it") << block(0xABE, 16) << QList<int>{} << 2;
        // Offset 62 falls two data bytes before the password, 66 falls between A2 and A3, and 2
        // falls between the two address bytes.
        QTest::newRow("cut inside the data") << a80 << QList<int>{62} << 4;
        QTest::newRow("cut between password bytes") << a80 << QList<int>{66} << 4;
        QTest::newRow("cut inside the header") << a80 << QList<int>{2} << 4;
        QTest::newRow("one byte a piece") << ab0 << [] {
            QList<int> every;
            for (int i = 1; i < 20; ++i)
                every.append(i);
            return every;
        }() << 4;
        QTest::newRow("acknowledge first") << QByteArray(1, '\x06') + ab0 << QList<int>{} << 4;
        QTest::newRow("a stray W first") << QByteArray("W") + a80 << QList<int>{} << 4;
        QTest::newRow("two blocks in one piece") << a80 + ab0 << QList<int>{} << 8;
    }
    void thePasswordNeverShows() {
        QFETCH(QByteArray, stream);
        QFETCH(QList<int>, cuts);
        QFETCH(int, maskedBytes);
        PasswordMask mask;
        QByteArray shown;
        int from = 0;
        // The stream size is added as the last cut so the final piece runs to the end; with no
        // cuts the stream goes in whole.
        for (int cut : cuts + QList<int>{int(stream.size())}) {
            shown += mask.hex(stream.mid(from, cut - from)) + ' ';
            from = cut;
        }
        for (const char* secret : {"A1", "A2", "A3", "A4"})
            QVERIFY2(!shown.contains(secret), shown.constData());
        // One "**" per hidden byte; below, simplified() removes the extra spaces added between
        // pieces so the text can be compared with toHex(' ').
        QCOMPARE(int(shown.count("**")), maskedBytes);
        // Every other byte shows as it is.
        QCOMPARE(shown.simplified().replace("**", "00"), QByteArray(stream)
                                                             .replace('\xA1', '\0')
                                                             .replace('\xA2', '\0')
                                                             .replace('\xA3', '\0')
                                                             .replace('\xA4', '\0')
                                                             .toHex(' ')
                                                             .toUpper());
    }
};

QTEST_GUILESS_MAIN(TraceLinkTest)
#include "tst_trace_link.moc"
