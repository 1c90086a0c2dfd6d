/*
 * Tests the two diff entry points. DiffDocuments compares two documents; DiffWithRadio compares a
 * document with a raw RadioBuf. Each Difference holds a place, a field, an old and a new value,
 * and DifferenceLine turns it into "place: field old -> new". Channels are matched by number, so
 * reordering slots is no change. Bytes no editor shows are listed by offset in the data file or by
 * radio address. writtenRadio imitates a radio after a write, so the radio tests can show which
 * memory the diff ignores, how RadioSide::Old swaps the sides, and that the test data block counts
 * only when the file has test data turned on.
 */
#include "core/app/prompter.h"
#include "core/compare/document_diff.h"
#include "core/image/new_document.h"
#include "core/lang/lang.h"
#include "core/link/memory_map.h"
#include "link_fixtures.h"
#include "test_support.h"

#include <QtTest>
#include <functional>

using namespace zrp;
using Change = std::function<void(Document&)>;
// Makes the std::function Change storable in a QTest data column.
Q_DECLARE_METATYPE(Change)

namespace {

// Channels 3, 12 and 20 as the editors make them, a message and the defaults.
void baseDocument(Document& doc) {
    // NewDocument comes first and sets the defaults. The three channels land in slots 1 to 3 in
    // order, so slot 1 holds channel 3.
    NewDocument(doc);
    for (const int no : {3, 12, 20})
        test::appendChannel(doc.Image, test::radioChannel(no));
    doc.Image.EmbMessage.EmbMsgLine1.setTerminated(QByteArrayView("ABC"));
}

QStringList lines(const QList<Difference>& differences) {
    QStringList out;
    for (const Difference& d : differences)
        out << DifferenceLine(d);
    return out;
}

ChannelRecord& channel3(Document& doc) {
    return doc.Image.channel(1);
}

// What a radio holds after a write of `doc`: the image below A60 with its own
// identity bytes, its other memory untouched.
RadioBuf writtenRadio(const Document& doc) {
    // Every byte starts as the low byte of address × 7, so memory the write does not cover holds a
    // known pattern rather than image bytes, and the diff would report it if it looked there.
    RadioBuf radio;
    for (int a = 0; a < RadioBuf::Size; ++a)
        radio[a] = uint8_t(a * 7);
    RadioBuf image;
    EncodeImage(doc, image);
    // Copies image bytes below 0xA60 except the range from ModelTag to 0xA5D. BandIndex inside
    // that range is still copied, so only the identity bytes keep the pattern.
    for (int a = 0; a < 0xA60; ++a)
        if (a < RadioAddr::ModelTag || a == RadioAddr::BandIndex || a > 0xA5D) radio[a] = image[a];
    // Writes the five characters of the literal over the model tag, giving the radio its own tag.
    for (int i = 0; i < 5; ++i)
        radio[RadioAddr::ModelTag + i] = uint8_t("Z614T"[i]);
    return radio;
}

} // namespace

class DocumentDiffTest : public QObject {
    Q_OBJECT
    ScriptedPrompter prompter;

private slots:
    void init() { setLangIndex(LangEnglish); }

    void twoFiles_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, Change change, QStringList expected) {
            QTest::newRow(name) << change << expected;
        };
        row("the same", [](Document&) {}, {});
        // Swapping slots 1 and 3 gives no difference, because channels are paired by their number,
        // not their slot.
        row("the channels in another order",
            [](Document& d) { std::swap(d.Image.channel(1), d.Image.channel(3)); }, {});
        row("an RX frequency",
            [](Document& d) { channel3(d).RxFreq.setPadded(QByteArrayView("43813750")); },
            {"Channel 3: RX Frequency 438.12500 -> 438.13750"});
        // An all-F code shows as None on the new side.
        row("no TX frequency any more",
            [](Document& d) { channel3(d).TxFreq.setPadded(QByteArrayView("FFFFFFFF")); },
            {"Channel 3: TX Frequency 438.12500 -> None"});
        // Two changed fields on one channel give two lines, in the order shown.
        row("a tone and the power",
            [](Document& d) {
                channel3(d).TxTone.setPadded(QByteArrayView("0201"));
                channel3(d).TxPower = 0;
            },
            {"Channel 3: CTCSS/DCS Encode None -> D023N", "Channel 3: TX Power High -> Low"});
        row("a channel added",
            [](Document& d) { test::appendChannel(d.Image, test::radioChannel(9)); },
            {"Channel 9: added"});
        // Copying slot 3 over slot 2 and cutting the count to 2 drops channel 12 while keeping 3
        // and 20.
        row("a channel removed",
            [](Document& d) {
                d.Image.channel(2) = d.Image.channel(3);
                d.Image.ChannelCount = 2;
            },
            {"Channel 12: removed"});
        row("the squelch level", [](Document& d) { d.Image.OptFeatures.SquelchLevel = 5; },
            {"Function Setup: Squelch Level 4 -> 5"});
        // A code with no display entry is shown as "code 50".
        row("a code without an entry", [](Document& d) { d.Image.OptFeatures.TotTime = 50; },
            {"Function Setup: Time Out Timer(TOT)[s] 60 -> code 50"});
        // When old and new display the same text, both codes are added so the line still shows a
        // change.
        row("codes that show alike", [](Document& d) { d.Image.OptFeatures.TotWarning = 3; },
            {"Function Setup: TOT Warnig Time[s] 5 (code 5) -> 5 (code 3)"});
        // Lock flags live outside the Image but are reported under Function Setup.
        row("a lock value", [](Document& d) { d.LockFlags.AlertUnlock = 1; },
            {"Function Setup: Alert Locked On -> Off"});
        row("a key", [](Document& d) { d.Image.KeyAssign.Pf1Short = 4; },
            {"Key Setting: PF1 None -> Scan"});
        row("a priority channel", [](Document& d) { d.Image.ScanInfo.PriorityChannel[0] = 3; },
            {"Scan Information: Priority Channel 1 None -> 3"});
        row("the embedded message",
            [](Document& d) {
                d.Image.EmbMessage.EmbMsgLine1.setTerminated(QByteArrayView("ABD"));
            },
            {"Embedded Message: Line 1 \"ABC\" -> \"ABD\""});
        row("the band", [](Document& d) { d.Image.BandIndex = 0; },
            {"Model Information: Frequency 400 - 480 MHz -> 136 - 174 MHz"});
        // Bytes no editor shows, by their offset in the data file.
        row("a spare field of a channel", [](Document& d) { channel3(d).ChSpare1 = 1; },
            {"Data File: offset 22-23 00 00 -> 01 00"});
        // Only the one changed byte is listed, as a single offset rather than a range.
        row("a hidden function setup text",
            [](Document& d) { d.Image.OptFeatures.BotId.setTerminated(QByteArrayView("12346")); },
            {"Data File: offset 7459 35 -> 36"});
        // Bytes are shown in hex: 42 becomes 2A, and the old value is 0A.
        row("a record without an editor",
            [](Document& d) { d.Image.DtmfSetup.AutoResetTimer = 42; },
            {"Data File: offset 7567 0A -> 2A"});
        // Slot 100 is past ChannelCount 3, yet its bytes are still compared, by data-file offset.
        row("a slot past the last channel", [](Document& d) { d.Image.channel(100).ChSpare3 = 7; },
            {"Data File: offset 5794 00 -> 07"});
        // TestData[1] has a field (PowerH). TestData[15] has none, so it appears as two raw bytes
        // at 30-31, which fits two bytes per value: 15 × 2 = 30.
        row("test data",
            [](Document& d) {
                d.TestData[1] = 7;
                d.TestData[15] = 1;
            },
            {"Test Data: PowerH 0 -> 7", "Test Data File: offset 30-31 00 00 -> 01 00"});
    }
    void twoFiles() {
        QFETCH(Change, change);
        QFETCH(QStringList, expected);
        test::ProgramFolder folder;
        Document a(prompter), b(prompter);
        baseDocument(a);
        baseDocument(b);
        // Test data is turned on for both sides, so the test data row above can show.
        a.TestDataEnabled = b.TestDataEnabled = true;
        change(b);
        QCOMPARE(lines(DiffDocuments(a, b)), expected);
    }

    // With the arguments swapped, b is the old side: channel 9 exists only in the old document and
    // so reads as removed, and the squelch goes 5 -> 4.
    void theOldSideIsA() {
        test::ProgramFolder folder;
        Document a(prompter), b(prompter);
        baseDocument(a);
        baseDocument(b);
        test::appendChannel(b.Image, test::radioChannel(9));
        b.Image.OptFeatures.SquelchLevel = 5;
        QCOMPARE(lines(DiffDocuments(b, a)),
                 QStringList({"Channel 9: removed", "Function Setup: Squelch Level 5 -> 4"}));
        const QList<Difference> json = DiffDocuments(b, a);
        // The same difference checked as a struct: place, field, old value, new value.
        QCOMPARE(json[1], (Difference{"Function Setup", "Squelch Level", "5", "4"}));
    }

    void differencesFollowTheLanguage() {
        test::ProgramFolder folder;
        Document a(prompter), b(prompter);
        baseDocument(a);
        baseDocument(b);
        channel3(b).RxFreq.setPadded(QByteArrayView("43813750"));
        test::appendChannel(b.Image, test::radioChannel(9));
        setLangIndex(LangChinese);
        QCOMPARE(lines(DiffDocuments(a, b)),
                 QStringList({"信道 3: 接收频率 438.12500 -> 438.13750", "信道 9: 已添加"}));
    }

    // changeRadio edits a document before it is encoded as the radio. damageRadio then edits the
    // raw bytes after encoding.
    void fileAndRadio_data() {
        QTest::addColumn<Change>("changeRadio"); // acts on a document decoded from the radio
        QTest::addColumn<std::function<void(RadioBuf&)>>("damageRadio");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, Change change, std::function<void(RadioBuf&)> damage,
                            QStringList expected) {
            QTest::newRow(name) << change << damage << expected;
        };
        const Change none = [](Document&) {};
        const std::function<void(RadioBuf&)> intact = [](RadioBuf&) {};
        row("just written", none, intact, {});
        // Flipping identity bytes and memory at 0xA60 gives no difference, so DiffWithRadio skips
        // them.
        row("other identity bytes", none,
            [](RadioBuf& m) {
                m[0xA57] ^= 0xFF;
                m[0xA5D] ^= 0xFF;
            },
            {});
        row("memory above A5F", none, [](RadioBuf& m) { m[0xA60] ^= 0xFF; }, {});
        row("an RX frequency",
            [](Document& d) { channel3(d).RxFreq.setPadded(QByteArrayView("43813750")); }, intact,
            {"Channel 3: RX Frequency 438.12500 -> 438.13750"});
        row("a channel the file lacks",
            [](Document& d) { test::appendChannel(d.Image, test::radioChannel(9)); }, intact,
            {"Channel 9: added"});
        // Clearing the byte at PresentBits makes the radio lack channel 3.
        row("a channel the radio lacks", none, [](RadioBuf& m) { m[RadioAddr::PresentBits] = 0; },
            {"Channel 3: removed"});
        row("the squelch level", [](Document& d) { d.Image.OptFeatures.SquelchLevel = 5; }, intact,
            {"Function Setup: Squelch Level 4 -> 5"});
        row("the band", none, [](RadioBuf& m) { m[RadioAddr::BandIndex] = 0; },
            {"Model Information: Frequency 400 - 480 MHz -> 136 - 174 MHz"});
        // Bytes the fields cannot carry, by their radio address.
        row("a feature byte out of range", none, [](RadioBuf& m) { m[0x8B0] = 0xFF; },
            {"Radio Memory: address 8B0 04 -> FF"});
        // The slot for index 3 starts at 0x30, so +15 is address 03F. Its unused byte is FF after
        // a write.
        row("the unused byte of a slot", none,
            [](RadioBuf& m) { m[ChannelSlotAddress(3) + 15] = 0; },
            {"Radio Memory: address 03F FF -> 00"});
        // Two changed neighbouring bytes are merged into one range, 1F0-1F1.
        row("an empty page edge", none,
            [](RadioBuf& m) {
                m[0x1F0] = 0x12;
                m[0x1F1] = 0x34;
            },
            {"Radio Memory: address 1F0-1F1 FF FF -> 12 34"});
    }
    void fileAndRadio() {
        QFETCH(Change, changeRadio);
        QFETCH(std::function<void(RadioBuf&)>, damageRadio);
        QFETCH(QStringList, expected);
        test::ProgramFolder folder;
        Document file(prompter), radioDoc(prompter);
        baseDocument(file);
        baseDocument(radioDoc);
        changeRadio(radioDoc);
        RadioBuf radio = writtenRadio(radioDoc);
        damageRadio(radio);
        QCOMPARE(lines(DiffWithRadio(file, radio)), expected);
    }

    void theRadioCanBeTheOldSide() {
        test::ProgramFolder folder;
        Document file(prompter);
        baseDocument(file);
        RadioBuf radio = writtenRadio(file);
        radio[RadioAddr::PresentBits] = 0; // channel 3 gone from the radio
        // RadioSide::Old makes the radio the old side, so a channel missing from the radio reads
        // as added in the file.
        QCOMPARE(lines(DiffWithRadio(file, radio, RadioSide::Old)),
                 QStringList({"Channel 3: added"}));
    }

    void theTestDataBlockCountsWhenTheFileCarriesIt() {
        test::ProgramFolder folder;
        Document file(prompter);
        baseDocument(file);
        file.TestData[0] = 12;
        RadioBuf radio = writtenRadio(file);
        // The encoded block is written first, so only the two bytes set next differ. TestDataBlock
        // + 14 is reported as address C1E.
        radio.write(RadioAddr::TestDataBlock, EncodeTestDataBlock(file.TestData));
        radio[RadioAddr::TestDataBlock] = 13;     // Freq
        radio[RadioAddr::TestDataBlock + 14] = 9; // index 12, which no field shows
        // With test data off in the file, the differing block is ignored. Turning it on below
        // reports the Freq field and the byte no field shows.
        QCOMPARE(lines(DiffWithRadio(file, radio)), QStringList());
        file.TestDataEnabled = true;
        QCOMPARE(lines(DiffWithRadio(file, radio)),
                 QStringList({"Test Data: Freq 12 -> 13", "Radio Memory: address C1E 00 -> 09"}));
    }
};

QTEST_GUILESS_MAIN(DocumentDiffTest)
#include "tst_document_diff.moc"
