/*
 * Checks the translation between a Document and RadioBuf, the byte image of the radio's memory.
 * EncodeImage writes channels into 16-byte slots with present and scan bit tables, plus feature
 * and key bytes, message lines and the model record. DecodeImage reads them back, replacing blank
 * or out-of-range bytes with fixed values, keeping fields the map does not cover, and setting
 * SettingFlags from option bits. DecodeRadioInfo, RadioPassword and the test-data block coders are
 * checked the same way. Most cases encode or decode one crafted buffer and compare exact bytes or
 * fields, several by a full round trip.
 */
#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/image/radio_info.h"
#include "core/link/memory_map.h"
#include "link_fixtures.h"
#include "test_support.h"

#include <QtTest>

using namespace zrp;
using namespace zrp::test;

class MemoryMapTest : public QObject {
    Q_OBJECT
    ScriptedPrompter prompter;

    // Each int is cut to its low 8 bits by char(v), so 0xFF and 255 give the same byte.
    static QByteArray bytes(std::initializer_list<int> values) {
        QByteArray out;
        for (int v : values)
            out.append(char(v));
        return out;
    }
    // FF is the blank byte: a RadioBuf starts as FF, and decoding reads FF as no value.
    static QByteArray blank(int n) { return QByteArray(n, char(0xFF)); }

    // A buffer as the radio would hold it: FF everywhere, one channel present.
    static RadioBuf bufWithChannel(int no, const QByteArray& slot, bool scan = true) {
        RadioBuf buf;
        // Only the present-bit table is cleared, so no other channel reads as present. Channel no
        // sets bit (no − 1) % 8 of byte (no − 1) / 8; channel 3, for example, gives 0x04 in byte
        // 0.
        for (int i = 0; i < 32; ++i)
            buf[RadioAddr::PresentBits + i] = 0;
        buf[RadioAddr::PresentBits + (no - 1) / 8] = uint8_t(1 << ((no - 1) % 8));
        // The scan bit uses the same position in its own table.
        if (scan) buf[RadioAddr::ScanBits + (no - 1) / 8] = uint8_t(1 << ((no - 1) % 8));
        buf.write(ChannelSlotAddress(no), slot);
        return buf;
    }

private slots:
    // Each 0x200-byte page has 32 slots of 16 bytes, but channels use slots 1 to 30 only. Channel
    // n sits at page (n − 1) / 30, slot (n − 1) % 30 + 1. So channel 31 starts page 1 at 0x210,
    // and channel 128 is page 4, slot 8: 0x800 + 0x80 = 0x880.
    void channelSlotsSkipTheFirstAndLastSlotOfEachPage_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("address");
        QTest::newRow("1") << 1 << 0x010;
        QTest::newRow("30") << 30 << 0x1E0;
        QTest::newRow("31") << 31 << 0x210;
        QTest::newRow("60") << 60 << 0x3E0;
        QTest::newRow("61") << 61 << 0x410;
        QTest::newRow("120") << 120 << 0x7E0;
        QTest::newRow("121") << 121 << 0x810;
        QTest::newRow("128") << 128 << 0x880;
    }
    void channelSlotsSkipTheFirstAndLastSlotOfEachPage() {
        QFETCH(int, channel);
        QFETCH(int, address);
        Document doc(prompter);
        fillFullDocument(doc);
        RadioBuf buf;
        EncodeImage(doc, buf);
        // The expected bytes are filled channel n's receive code, 40000000 + 12500 × n, times 10,
        // high byte first. A channel written to the wrong slot shows up here as the wrong number.
        const uint32_t hz = uint32_t(40000000 + 12500 * channel) * 10;
        QCOMPARE(buf.read(address, 4),
                 bytes({int(hz >> 24), int(hz >> 16 & 0xFF), int(hz >> 8 & 0xFF), int(hz & 0xFF)}));
    }

    // These ranges are the skipped slots at page edges, gaps between the feature bytes, and the
    // space after the identification data. Encoding a full document must leave them all at FF.
    void unlistedBytesStayBlank_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("page 0 first slot") << 0x000 << 0x00F;
        QTest::newRow("page 0 last, page 1 first") << 0x1F0 << 0x20F;
        QTest::newRow("page 1 last, page 2 first") << 0x3F0 << 0x40F;
        QTest::newRow("page 2 last, page 3 first") << 0x5F0 << 0x60F;
        QTest::newRow("page 3 last, page 4 first") << 0x7F0 << 0x80F;
        QTest::newRow("gaps in the feature bytes 8C1") << 0x8C1 << 0x8C1;
        QTest::newRow("8C7") << 0x8C7 << 0x8C7;
        QTest::newRow("8CA") << 0x8CA << 0x8CA;
        QTest::newRow("8CD..8CF") << 0x8CD << 0x8CF;
        QTest::newRow("8D4..8D7") << 0x8D4 << 0x8D7;
        QTest::newRow("8E0..A0F") << 0x8E0 << 0xA0F;
        QTest::newRow("identification P") << 0xA50 << 0xA50;
        QTest::newRow("A57..FFF") << 0xA57 << 0xFFF;
    }
    void unlistedBytesStayBlank() {
        QFETCH(int, from);
        QFETCH(int, to);
        Document doc(prompter);
        fillFullDocument(doc);
        RadioBuf buf;
        EncodeImage(doc, buf);
        QCOMPARE(buf.read(from, to - from + 1), blank(to - from + 1));
    }

    // Slot layout: bytes 0-3 receive, 4-7 transmit frequency; 8-9 and 10-11 the receive and
    // transmit tone codes, each pair of digits one byte; 12 the flags; 13-14 the custom CTCSS in
    // BCD, low byte first; 15 stays FF. The receive code 43812500 × 10 is 0x1A1D41C8. The flags
    // are 0x40 spacing + 0x10 reverse + 0x04 power + 0x02 busy 2 = 0x56, and 885 becomes 85 08.
    void channelSlotLayout() {
        Document doc(prompter);
        ChannelRecord r = radioChannel(9);
        r.TxFreq.setPadded(QByteArrayView("FFFFFFFF"));
        r.RxTone.setPadded(QByteArrayView("0201"));
        r.TxTone.setPadded(QByteArrayView("0132"));
        r.Spacing = 1, r.TalkAround = 0, r.Reverse = 1, r.TxPower = 1, r.BusyLockout = 2;
        r.CustomCtcss = 885;
        appendChannel(doc.Image, r);
        RadioBuf buf;
        EncodeImage(doc, buf);
        QCOMPARE(buf.read(ChannelSlotAddress(9), 16),
                 bytes({0x1A, 0x1D, 0x41, 0xC8, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x01, 0x01, 0x32,
                        0x56, 0x85, 0x08, 0xFF}));
        // Channel 9 is bit 0 of the second byte in both tables.
        QCOMPARE(buf.read(RadioAddr::PresentBits, 2), bytes({0x00, 0x01}));
        QCOMPARE(buf.read(RadioAddr::ScanBits, 2), bytes({0x00, 0x01}));
    }

    // A frequency code is read as a decimal number and sent times 10, big-endian: 13600000 gives
    // 136000000 = 0x081B3200, and the 7-digit 1465250 gives 14652500 = 0x00DF9454. FFFFFFFF, an
    // empty code or any non-digit gives four FF bytes.
    void frequencyCodesThatAreNotDigitsGoAsNone_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("136 MHz") << QByteArray("13600000") << bytes({0x08, 0x1B, 0x32, 0x00});
        QTest::newRow("short code") << QByteArray("1465250") << bytes({0x00, 0xDF, 0x94, 0x54});
        QTest::newRow("none") << QByteArray("FFFFFFFF") << blank(4);
        QTest::newRow("empty") << QByteArray("") << blank(4);
        QTest::newRow("foreign text") << QByteArray("43A12500") << blank(4);
    }
    void frequencyCodesThatAreNotDigitsGoAsNone() {
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, expected);
        Document doc(prompter);
        ChannelRecord r = radioChannel(1);
        r.TxFreq.setPadded(QByteArrayView(code));
        appendChannel(doc.Image, r);
        RadioBuf buf;
        EncodeImage(doc, buf);
        // The transmit frequency is bytes 4-7 of the slot.
        QCOMPARE(buf.read(ChannelSlotAddress(1) + 4, 4), expected);
    }

    // Bits 6, 5, 4 and 2 are spacing, talk-around, reverse and power. Bits 1-0 are busy lockout,
    // where 3 reads as 2. Bits 7 and 3 are dropped.
    void flagsByte_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QList<int>>("decoded"); // Spacing, TalkAround, Reverse, TxPower, Busy
        QTest::newRow("none") << 0x00 << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("spacing") << 0x40 << QList<int>{1, 0, 0, 0, 0};
        QTest::newRow("talk around") << 0x20 << QList<int>{0, 1, 0, 0, 0};
        QTest::newRow("reverse") << 0x10 << QList<int>{0, 0, 1, 0, 0};
        QTest::newRow("power") << 0x04 << QList<int>{0, 0, 0, 1, 0};
        QTest::newRow("busy carrier") << 0x01 << QList<int>{0, 0, 0, 0, 1};
        QTest::newRow("busy repeater") << 0x02 << QList<int>{0, 0, 0, 0, 2};
        QTest::newRow("busy bits 3 read as 2") << 0x03 << QList<int>{0, 0, 0, 0, 2};
        QTest::newRow("unused bits 7 and 3 ignored") << 0x88 << QList<int>{0, 0, 0, 0, 0};
    }
    void flagsByte() {
        QFETCH(int, flags);
        QFETCH(QList<int>, decoded);
        // The slot has a fixed receive frequency, blank transmit frequency and tones, and the
        // flags byte under test. It is placed as channel 3 and decodes as record 1.
        QByteArray slot = bytes({0x1A, 0x1D, 0x41, 0xC8}) + blank(4) + blank(4);
        slot += bytes({flags, 0x85, 0x08, 0xFF});
        Document doc(prompter);
        SettingFlags settingFlags{};
        DecodeImage(doc, bufWithChannel(3, slot), settingFlags);
        QCOMPARE(doc.Image.ChannelCount, int16_t(1));
        const ChannelRecord& r = doc.Image.channel(1);
        QCOMPARE((QList<int>{r.Spacing, r.TalkAround, r.Reverse, r.TxPower, r.BusyLockout}),
                 decoded);

        // Encoding writes the decoded values back without the unused bits.
        RadioBuf again;
        EncodeImage(doc, again);
        // Re-encoding keeps only the bits in 0x77, except that busy 3 was decoded as 2 and goes
        // back as 0x02.
        QCOMPARE(int(again[ChannelSlotAddress(3) + 12]), flags == 0x03 ? 0x02 : flags & 0x77);
    }

    // Byte 13 holds the units and tenths digits, byte 14 the hundreds and tens, so 03 25 is 250.3
    // Hz, stored as 2503. Values outside 670-2503, non-BCD bytes and blank bytes all decode to
    // 885.
    void customCtcssFromBcd_data() {
        QTest::addColumn<int>("low");  // slot byte 13
        QTest::addColumn<int>("high"); // slot byte 14
        QTest::addColumn<int>("ctcss");
        QTest::newRow("88.5") << 0x85 << 0x08 << 885;
        QTest::newRow("67.0") << 0x70 << 0x06 << 670;
        QTest::newRow("250.3") << 0x03 << 0x25 << 2503;
        QTest::newRow("250.4 out of range") << 0x04 << 0x25 << 885;
        QTest::newRow("66.9 out of range") << 0x69 << 0x06 << 885;
        QTest::newRow("not BCD") << 0x0A << 0x08 << 885;
        QTest::newRow("blank") << 0xFF << 0xFF << 885;
    }
    void customCtcssFromBcd() {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, ctcss);
        const QByteArray slot =
            bytes({0x1A, 0x1D, 0x41, 0xC8}) + blank(8) + bytes({0x00, low, high, 0xFF});
        Document doc(prompter);
        // The decode must write the replacement value, not leave this old one in the record.
        doc.Image.channel(1).CustomCtcss = 1234; // a stale record must not leak through
        SettingFlags settingFlags{};
        DecodeImage(doc, bufWithChannel(1, slot), settingFlags);
        QCOMPARE(int(doc.Image.channel(1).CustomCtcss), ctcss);
    }

    // Channel 5 has its present bit set but a blank slot, which yields no record. Only channel 6
    // decodes, and it becomes record 1. Its blank transmit frequency and tone come back as all-F
    // codes.
    void presentBitWithBlankReceiveFrequencyGivesNoRecord() {
        RadioBuf buf = bufWithChannel(5, blank(16));
        const QByteArray slot =
            bytes({0x1A, 0x1D, 0x41, 0xC8}) + blank(8) + bytes({0, 0x85, 8, 0xFF});
        // 1 << 5 in byte 0 is channel 6.
        buf[RadioAddr::PresentBits] |= 1 << 5; // channel 6
        buf.write(ChannelSlotAddress(6), slot);
        Document doc(prompter);
        SettingFlags settingFlags{};
        DecodeImage(doc, buf, settingFlags);
        QCOMPARE(doc.Image.ChannelCount, int16_t(1));
        QCOMPARE(doc.Image.channel(1).ChannelNo, int16_t(6));
        QCOMPARE(doc.Image.channel(1).RxFreq.text(), QStringLiteral("43812500"));
        QCOMPARE(doc.Image.channel(1).TxFreq.text(), QStringLiteral("FFFFFFFF"));
        QCOMPARE(doc.Image.channel(1).RxTone.text(), QStringLiteral("FFFF"));
    }

    // ScanAdd 0 clears only the scan bit. Channels 12 and 13 are bits 3 and 4 of byte 1, so the
    // present table reads 0x18 and the scan table 0x10. Decoding then sets ScanAdd from the scan
    // bit.
    void scanAddZeroKeepsThePresentBit() {
        Document doc(prompter);
        ChannelRecord r = radioChannel(12);
        r.ScanAdd = 0;
        appendChannel(doc.Image, r);
        appendChannel(doc.Image, radioChannel(13));
        RadioBuf buf;
        EncodeImage(doc, buf);
        QCOMPARE(int(buf[RadioAddr::PresentBits + 1]), 0x18);
        QCOMPARE(int(buf[RadioAddr::ScanBits + 1]), 0x10);

        Document decoded(prompter);
        SettingFlags settingFlags{};
        DecodeImage(decoded, buf, settingFlags);
        QCOMPARE(decoded.Image.ChannelCount, int16_t(2));
        QCOMPARE(decoded.Image.channel(1).ScanAdd, int16_t(0));
        QCOMPARE(decoded.Image.channel(2).ScanAdd, int16_t(1));
    }

    // With two records for channel 4, the slot holds the second: 15000000 × 10 = 0x08F0D180.
    void laterRecordOfTheSameChannelWins() {
        Document doc(prompter);
        appendChannel(doc.Image, radioChannel(4, "14000000"));
        appendChannel(doc.Image, radioChannel(4, "15000000"));
        RadioBuf buf;
        EncodeImage(doc, buf);
        QCOMPARE(buf.read(ChannelSlotAddress(4), 4), bytes({0x08, 0xF0, 0xD1, 0x80}));
    }

    // The radio gets the 32-byte line with trailing spaces removed and FF filling the rest.
    // Decoding gives the text, a NUL, then space padding. A line that fills all 32 bytes has no
    // terminator, but trailing spaces are still stripped, so "AB" plus 30 spaces returns as "AB",
    // a NUL and 29 spaces.
    void messageLines_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("terminated");
        QTest::addColumn<QByteArray>("radio");
        QTest::addColumn<QByteArray>("decoded");
        QTest::newRow("empty line")
            << QByteArray() << true << blank(32) << QByteArray(1, '\0') + QByteArray(31, ' ');
        QTest::newRow("short text")
            << QByteArray("HELLO") << true << QByteArray("HELLO") + blank(27)
            << QByteArray("HELLO") + '\0' + QByteArray(26, ' ');
        const QByteArray full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
        QTest::newRow("32 characters") << full << false << full << full;
        QTest::newRow("trailing spaces dropped, leading and inner kept")
            << QByteArray(" A B  ") << true << QByteArray(" A B") + blank(28)
            << QByteArray(" A B") + '\0' + QByteArray(27, ' ');
        QTest::newRow("32 characters ending in spaces")
            << QByteArray("AB") + QByteArray(30, ' ') << false << QByteArray("AB") + blank(30)
            << QByteArray("AB") + '\0' + QByteArray(29, ' ');
    }
    void messageLines() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, terminated);
        QFETCH(QByteArray, radio);
        QFETCH(QByteArray, decoded);
        Document doc(prompter);
        auto& line = doc.Image.EmbMessage.EmbMsgLine2;
        terminated ? line.setTerminated(QByteArrayView(stored))
                   : line.setPadded(QByteArrayView(stored));
        RadioBuf buf;
        EncodeImage(doc, buf);
        QCOMPARE(buf.read(RadioAddr::MessageLine2, 32), radio);

        Document back(prompter);
        SettingFlags settingFlags{};
        DecodeImage(back, buf, settingFlags);
        QCOMPARE(back.Image.EmbMessage.EmbMsgLine2.raw(), decoded);
    }

    // Decoding an all-FF buffer over a filled document sets every mapped feature and scan value to
    // its replacement. It clears all priority choices, sets every key to 255 and the lock flags to
    // 0, 0, 0, 1, and leaves no channels.
    void blankFeatureBytesGiveTheReplacementValues() {
        Document doc(prompter);
        fillFullDocument(doc);
        SettingFlags settingFlags{};
        DecodeImage(doc, RadioBuf(), settingFlags);
        const auto& o = doc.Image.OptFeatures;
        QCOMPARE(o.TotTime, int16_t(4));
        QCOMPARE(o.TotWarning, int16_t(0));
        QCOMPARE(o.VoicePrompt, int16_t(0));
        QCOMPARE(o.CallResponse, int16_t(0));
        QCOMPARE(o.SquelchLevel, int16_t(4));
        QCOMPARE(o.BatterySave, int16_t(0));
        QCOMPARE(o.Beep, int16_t(1));
        QCOMPARE(o.CancelOperation, int16_t(0));
        QCOMPARE(o.FrequencyShow, int16_t(0));
        QCOMPARE(o.VoxFunction, int16_t(0));
        QCOMPARE(o.VoxLevel, int16_t(4));
        QCOMPARE(o.VoxDelay, int16_t(1));
        QCOMPARE(o.VoxProceedTone, int16_t(0));
        QCOMPARE(o.Compander, int16_t(0));
        QCOMPARE(o.CloneMode, int16_t(0));
        QCOMPARE(o.SquelchTailElim, int16_t(0));
        const auto& s = doc.Image.ScanInfo;
        QCOMPARE(s.PriorityMode, int16_t(0));
        QCOMPARE(s.LookBackA, int16_t(10));
        QCOMPARE(s.LookBackB, int16_t(10));
        QCOMPARE(s.RevertChannel, int16_t(1));
        QCOMPARE(s.DropoutDelay, int16_t(30));
        QCOMPARE(s.TxDwell, int16_t(30));
        for (int16_t p : s.PriorityChannel)
            QCOMPARE(p, NoPriorityChannel);
        QVERIFY((doc.LockFlags == LockFlagsRecord{0, 0, 0, 1}));
        QVERIFY((doc.Image.KeyAssign == KeyAssignRecord{255, 255, 255, 255}));
        QCOMPARE(doc.Image.ChannelCount, int16_t(0));
    }

    // Decoding one byte and encoding it again shows the value the rule kept.
    void featureRangeRules_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("radio");
        QTest::addColumn<int>("kept");
        // Each byte has its own limits. TotTime up to 40 is kept, anything above becomes 4.
        // VoxDelay up to 27 is kept, above becomes 1. LookBack 0 or 51 becomes 10, and
        // ResetAllowed above 1 becomes 1. The key bytes from 0x8D0 differ: 10 is kept at 0x8D0 but
        // 11 is refused at 0x8D1, and a refused key goes back as 255. The priority bytes
        // 0x8D8-0x8DF keep 0 to 16 and turn 17 into 255.
        QTest::newRow("TotTime 40 kept") << 0x8B0 << 40 << 40;
        QTest::newRow("TotTime 41") << 0x8B0 << 41 << 4;
        QTest::newRow("VoxDelay 27 kept") << 0x8BB << 27 << 27;
        QTest::newRow("VoxDelay 28") << 0x8BB << 28 << 1;
        QTest::newRow("LookBackA 0") << 0x8C2 << 0 << 10;
        QTest::newRow("LookBackA 1 kept") << 0x8C2 << 1 << 1;
        QTest::newRow("LookBackB 51") << 0x8C3 << 51 << 10;
        QTest::newRow("ResetAllowed 2") << 0x8CB << 2 << 1;
        QTest::newRow("BandExtension 1 kept") << 0x8CC << 1 << 1;
        QTest::newRow("key 10 kept") << 0x8D0 << 10 << 10;
        QTest::newRow("key 11") << 0x8D1 << 11 << 255;
        QTest::newRow("key 16 kept") << 0x8D2 << 16 << 16;
        QTest::newRow("key 17") << 0x8D3 << 17 << 255;
        QTest::newRow("key 254") << 0x8D0 << 254 << 255;
        QTest::newRow("priority 0 kept") << 0x8D8 << 0 << 0;
        QTest::newRow("priority 16 kept") << 0x8DF << 16 << 16;
        QTest::newRow("priority 17") << 0x8DB << 17 << 255;
    }
    void featureRangeRules() {
        QFETCH(int, address);
        QFETCH(int, radio);
        QFETCH(int, kept);
        RadioBuf buf;
        // Only this byte is set; the rest stays blank, so its neighbours decode to their
        // replacements.
        buf[address] = uint8_t(radio);
        Document doc(prompter);
        SettingFlags settingFlags{};
        DecodeImage(doc, buf, settingFlags);
        RadioBuf again;
        EncodeImage(doc, again);
        QCOMPARE(int(again[address]), kept);
    }

    void modelRecord_data() {
        QTest::addColumn<QByteArray>("radio"); // A51..A56
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QString>("tagText");
        QTest::addColumn<QString>("band");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("136 band") << QByteArray("Z614T\x00", 6) << QByteArray("Z614T") << "Z614T"
                                  << "136 - 174 MHz" << 136.0 << 174.0;
        QTest::newRow("short tag, 200 band")
            << QByteArray("Z61\xFF\xFF\x01", 6) << QByteArray("Z61\0\0", 5) << "Z61"
            << "200 - 260 MHz" << 200.0 << 260.0;
        QTest::newRow("blank band byte")
            << QByteArray("Z614T\xFF", 6) << QByteArray("Z614T") << "Z614T"
            << "400 - 480 MHz" << 400.0 << 480.0;
    }
    // Record bytes 0-4 are the tag and byte 5 the band index, read unsigned so FF gives 255. FF
    // bytes in the tag become NULs. The band byte picks the band text and limits: 0 gives 136-174
    // MHz, 1 gives 200-260, FF gives 400-480. The decoded tag text replaces whatever ModelTagText
    // held.
    void modelRecord() {
        QFETCH(QByteArray, radio);
        QFETCH(QByteArray, tag);
        QFETCH(QString, tagText);
        QFETCH(QString, band);
        QFETCH(double, low);
        QFETCH(double, high);
        RadioBuf buf;
        buf.write(RadioAddr::ModelTag, radio);
        Document doc(prompter);
        doc.ModelTagText = QStringLiteral("XXXXX");
        SettingFlags settingFlags{};
        DecodeImage(doc, buf, settingFlags);
        QCOMPARE(doc.Image.ModelTag.raw(), tag);
        QCOMPARE(int(doc.Image.BandIndex), int(uint8_t(radio[5])));
        QCOMPARE(doc.ModelTagText, tagText);
        QCOMPARE(doc.BandText, band);
        QCOMPARE(doc.BandLow, low);
        QCOMPARE(doc.BandHigh, high);
    }

    // Encoding takes tag and band from ModelTagText and BandText, not from Image.ModelTag and
    // BandIndex. It pads the short tag with NULs and leaves the image itself unchanged.
    void modelRecordIsEncodedFromTheTexts() {
        Document doc(prompter);
        doc.ModelTagText = QStringLiteral("Z61");
        doc.BandText = QStringLiteral("200 - 260 MHz");
        doc.Image.ModelTag.setPadded(QByteArrayView("OTHER"));
        doc.Image.BandIndex = 2;
        const QByteArray before = packImage(doc.Image);
        RadioBuf buf;
        EncodeImage(doc, buf);
        QCOMPARE(buf.read(RadioAddr::ModelTag, 6), QByteArray("Z61\0\0\x01", 6));
        ZRP_COMPARE_IMAGES(packImage(doc.Image), before);
    }

    // Bit i of the option byte, for i from 0 to 2, sets flag i; a clear bit leaves its flag as it
    // was. So 0x05 sets flags 0 and 2, while 0xF8, with bits 0-2 clear, changes nothing.
    // DecodeImage and DecodeRadioInfo follow the same rule.
    void settingFlagsTakeStillClearBits_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("optionByte");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("bits set clear flags") << QList<int>{0, 1, 0} << 0x05 << QList<int>{1, 1, 1};
        QTest::newRow("set flags stay set") << QList<int>{1, 0, 1} << 0xF8 << QList<int>{1, 0, 1};
        QTest::newRow("blank byte") << QList<int>{0, 0, 0} << 0xFF << QList<int>{1, 1, 1};
    }
    void settingFlagsTakeStillClearBits() {
        QFETCH(QList<int>, before);
        QFETCH(int, optionByte);
        QFETCH(QList<int>, after);
        RadioBuf buf;
        buf[RadioAddr::Info] = uint8_t(optionByte);
        const auto toFlags = [](const QList<int>& l) {
            return SettingFlags{int16_t(l[0]), int16_t(l[1]), int16_t(l[2])};
        };
        SettingFlags imageFlags = toFlags(before);
        Document doc(prompter);
        DecodeImage(doc, buf, imageFlags);
        QVERIFY(imageFlags == toFlags(after));

        SettingFlags infoFlags = toFlags(before);
        RadioInfo info;
        DecodeRadioInfo(buf, info, infoFlags);
        QVERIFY(infoFlags == toFlags(after));
    }

    // The copy starts from the same image, so fields the map does not cover already match and any
    // difference comes from the decode. The second encode must then match the first byte for byte.
    void fullDocumentRoundTrip() {
        Document doc(prompter);
        fillFullDocument(doc);
        RadioBuf buf;
        EncodeImage(doc, buf);

        // Decoding into a copy must give back every byte.
        Document copy(prompter);
        copy.Image = doc.Image;
        SettingFlags settingFlags{};
        DecodeImage(copy, buf, settingFlags);
        ZRP_COMPARE_IMAGES(packImage(copy.Image), packImage(doc.Image));
        QVERIFY(copy.LockFlags == doc.LockFlags);

        // And encoding the decoded document gives the same radio memory.
        RadioBuf again;
        EncodeImage(copy, again);
        ZRP_COMPARE_BUFFERS(again.toByteArray(), buf.toByteArray());
    }

    // Decoding overwrites mapped channel fields by list position but keeps each record's other
    // fields. Record 1 becomes channel 1 yet keeps the stale OptSignal, spare bytes and the rest.
    // Fields the map does not reach, such as the DTMF and fleet setups and the DTMF, fleet and
    // spare lists with their counts, stay as they were.
    void fieldsOutsideTheMapSurviveADecode() {
        Document source(prompter);
        fillFullDocument(source);
        RadioBuf buf;
        EncodeImage(source, buf);

        Document doc(prompter);
        ChannelRecord stale = radioChannel(100);
        stale.OptSignal = 1, stale.SpUnmute = 2, stale.PttId = 1, stale.AutodialMemory = 7;
        stale.ChSpare1 = 11, stale.ChSpare2 = 12, stale.ChSpare3 = 13, stale.TxFlag = 0;
        appendChannel(doc.Image, stale);
        doc.Image.OptFeatures.MicSensitivity = 2;
        doc.Image.OptFeatures.EotId.setTerminated(QByteArrayView("EOT"));
        doc.Image.DtmfSetup.StunCode.setTerminated(QByteArrayView("99"));
        doc.Image.FleetSetup.DataTxDelay = 77;
        doc.Image.DtmfMemCount = 2;
        doc.Image.DtmfMem[1].Digits.setTerminated(QByteArrayView("123"));
        doc.Image.FleetListCount = 1;
        doc.Image.FleetList[0].Id = 5;
        doc.Image.SpareCount = 3;
        const RadioImage before = doc.Image;

        SettingFlags settingFlags{};
        DecodeImage(doc, buf, settingFlags);
        const ChannelRecord& first = doc.Image.channel(1);
        QCOMPARE(first.ChannelNo, int16_t(1));
        QCOMPARE(first.OptSignal, stale.OptSignal);
        QCOMPARE(first.SpUnmute, stale.SpUnmute);
        QCOMPARE(first.PttId, stale.PttId);
        QCOMPARE(first.AutodialMemory, stale.AutodialMemory);
        QCOMPARE(first.ChSpare1, stale.ChSpare1);
        QCOMPARE(first.ChSpare2, stale.ChSpare2);
        QCOMPARE(first.ChSpare3, stale.ChSpare3);
        QCOMPARE(first.TxFlag, stale.TxFlag);
        QCOMPARE(doc.Image.OptFeatures.MicSensitivity, int16_t(2));
        QVERIFY(doc.Image.OptFeatures.EotId == before.OptFeatures.EotId);
        QVERIFY(doc.Image.OptFeatures.BotId == before.OptFeatures.BotId);
        QVERIFY(doc.Image.DtmfSetup == before.DtmfSetup);
        QVERIFY(doc.Image.FleetSetup == before.FleetSetup);
        QCOMPARE(doc.Image.DtmfMemCount, before.DtmfMemCount);
        QVERIFY(doc.Image.DtmfMem == before.DtmfMem);
        QCOMPARE(doc.Image.FleetListCount, before.FleetListCount);
        QVERIFY(doc.Image.FleetList == before.FleetList);
        QCOMPARE(doc.Image.SpareCount, before.SpareCount);
        QVERIFY(doc.Image.SpareList == before.SpareList);
    }

    // Information texts sit at fixed addresses and end at the first NUL, as the user code shows,
    // while unwritten fields such as the maintenance date read back empty. Info byte 0x02 sets
    // flag 1 only, by the option-bit rule.
    void radioInformation() {
        RadioBuf buf;
        buf[RadioAddr::Info] = 0x02;
        buf.write(0xA81, QByteArray("ZE614"));
        buf[0xA86] = 1;
        buf.write(0xA88, QByteArray("0595"));
        buf.write(0xA90, QByteArray("2024010100000042"));
        buf.write(0xAA0, QByteArray("2024-01-01"));
        buf.write(0xAB0, QByteArray("01-1-E-1"));
        buf.write(0xAB8, QByteArray("01\0A", 4)); // ends at the 00
        buf.write(0xB10, QByteArray(96, 'r'));
        buf.write(0xB00, QByteArray("SHOP"));
        RadioInfo info = RadioInfo::startValues(QDate(2024, 5, 6));
        SettingFlags settingFlags{};
        DecodeRadioInfo(buf, info, settingFlags);
        QCOMPARE(info.Model, QStringLiteral("ZE614"));
        QCOMPARE(info.Band, 1);
        QCOMPARE(info.AreaCode, QStringLiteral("0595"));
        QCOMPARE(info.SerialNo, QStringLiteral("2024010100000042"));
        QCOMPARE(info.ProductDate, QStringLiteral("2024-01-01"));
        QCOMPARE(info.MakerCode, QStringLiteral("01-1-E-1"));
        QCOMPARE(info.UserCode, QStringLiteral("01"));
        QCOMPARE(info.MaintDate, QString());
        QCOMPARE(info.Seller, QStringLiteral("SHOP"));
        QCOMPARE(info.MaintReason, QString(96, QLatin1Char('r')));
        QCOMPARE(info.Version, QStringLiteral("V2.01"));
        QVERIFY((settingFlags == SettingFlags{0, 1, 0}));
    }

    // A blank area decodes every text empty, whatever startValues put there, and the band reads
    // 255.
    void blankInformationAreaGivesEmptyTexts() {
        RadioInfo info = RadioInfo::startValues(QDate(2024, 5, 6));
        SettingFlags settingFlags{};
        DecodeRadioInfo(RadioBuf(), info, settingFlags);
        for (const QString* text :
             {&info.Model, &info.AreaCode, &info.SerialNo, &info.ProductDate, &info.MakerCode,
              &info.UserCode, &info.MaintDate, &info.DealerCode, &info.StockDate, &info.SellDate,
              &info.Seller, &info.MaintReason})
            QVERIFY(text->isEmpty());
        QCOMPARE(info.Band, 255);
        QCOMPARE(info.Version, QStringLiteral("V2.01"));
    }

    // The password is up to four bytes, ending at the first FF or NUL, with trailing spaces
    // trimmed. A NUL in the first byte gives no password even though text follows.
    void radioPassword_data() {
        QTest::addColumn<QByteArray>("radio");
        QTest::addColumn<QString>("password");
        QTest::newRow("none, FF") << blank(4) << QString();
        QTest::newRow("none, 00") << QByteArray("\0AB\xFF", 4) << QString();
        QTest::newRow("two characters") << QByteArray("ab\xFF\xFF") << "ab";
        QTest::newRow("four characters") << QByteArray("A1b2") << "A1b2";
        QTest::newRow("trailing blank trimmed") << QByteArray("A \0\0", 4) << "A";
    }
    void radioPassword() {
        QFETCH(QByteArray, radio);
        QFETCH(QString, password);
        QCOMPARE(RadioPassword(radio), password);
    }

    // The 16 values pack into 16 bytes. Values 5 and 8 take two bytes each, high byte first, so
    // 1024 gives 04 00 and 0x0203 gives 02 03; the others take one byte. That leaves no room for
    // values 14 and 15, which decode as 0, and value 0's 300 is stored as FF.
    void testDataBlock() {
        TestDataValues values{};
        for (int i = 0; i < 16; ++i)
            values[std::size_t(i)] = int16_t(i + 1);
        values[5] = 1024;
        values[8] = 0x0203;
        values[0] = 300; // no window would let this through: it is limited, not wrapped
        const QByteArray block = EncodeTestDataBlock(values);
        QCOMPARE(block,
                 bytes({0xFF, 2, 3, 4, 5, 0x04, 0x00, 7, 8, 0x02, 0x03, 10, 11, 12, 13, 14}));

        const TestDataValues back = DecodeTestDataBlock(block);
        for (int i = 1; i < 14; ++i)
            QCOMPARE(back[std::size_t(i)], values[std::size_t(i)]);
        QCOMPARE(back[0], int16_t(255));
        QCOMPARE(back[14], int16_t(0));
        QCOMPARE(back[15], int16_t(0));
    }
};

QTEST_GUILESS_MAIN(MemoryMapTest)
#include "tst_memory_map.moc"
