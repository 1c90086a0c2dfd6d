/*
 * Tests the channel CSV export (ChannelsCsv) and import (ImportChannelsCsv). Random documents are
 * exported and imported again, in English and Chinese, onto the same document and onto a new one.
 * Malformed input must give an exact list of refusal texts. A partial Chinese CSV is merged onto a
 * base document, and export must write every channel field. Import returns a ChannelsCsvImport
 * holding a new image and its refusals; the tests copy that image into a Document themselves. A
 * ScriptedPrompter records any prompt the code shows, so the tests can require that none appeared.
 */
#include "core/app/prompter.h"
#include "core/channels/channel_csv.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/image/new_document.h"
#include "core/lang/lang.h"
#include "link_fixtures.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <numeric>

using namespace zrp;

namespace {

// A document the program can hold: unique channel numbers in a random list
// order, every field a value of its list (or any number where the field is a
// plain number), in combinations the editors would not make: encode tones
// without TX, option-signalling lockouts without option signalling, TX flags
// that disagree with TX. Stale records lie past the count.
void fillRandomDocument(Document& doc, QRandomGenerator& random) {
    // Inclusive range: bounded() excludes its upper bound, so high + 1 makes pick(0, 2) yield 0, 1
    // or 2. For pick(-32768, 32767) the bound 32768 still fits in int before the cast to int16_t.
    const auto pick = [&random](int low, int high) {
        return int16_t(random.bounded(low, high + 1));
    };
    // Any value below 100000000, zero-padded to eight digits (1234 becomes "00001234"), so codes
    // far outside any band occur too.
    const auto freq = [&random] {
        return QString::number(random.bounded(100000000)).rightJustified(8, QLatin1Char('0'));
    };
    RadioImage& image = doc.Image;
    // Channel numbers 1..MaxChannels in shuffled order give each slot a distinct number and a
    // random list order.
    std::vector<int> numbers(MaxChannels);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), random);
    // 0 to MaxChannels inclusive; every slot is filled below regardless, so the slots past the
    // count hold the stale records.
    const int count = random.bounded(MaxChannels + 1);
    for (int p = 1; p <= MaxChannels; ++p) {
        ChannelRecord& r = image.channel(p);
        r.ChannelNo = int16_t(numbers[std::size_t(p - 1)]);
        r.InUse = pick(0, 1);
        r.RxFreq.setPadded(freq());
        // About one record in three (bounded(3) == 0) has no TX frequency, independent of TxFlag.
        r.TxFreq.setPadded(random.bounded(3) == 0 ? NoTxFreqCode : freq());
        r.ChSpare1 = pick(-32768, 32767);
        r.TxFlag = pick(0, 1);
        // Tones are drawn by index, so any entry of the tone list can occur, in either column.
        r.RxTone.setPadded(ToneCodeOfIndex(random.bounded(ToneCount)));
        r.TxTone.setPadded(ToneCodeOfIndex(random.bounded(ToneCount)));
        r.OptSignal = pick(0, 2);
        r.SpUnmute = pick(0, 2);
        r.TxPower = pick(0, 1);
        r.Spacing = pick(0, 1);
        r.BusyLockout = pick(0, 3);
        r.PttId = pick(0, 1);
        r.AutodialMemory = pick(0, 7);
        r.ChSpare2 = pick(-32768, 32767);
        r.ScanAdd = pick(0, 1);
        r.ChSpare3 = pick(-32768, 32767);
        r.Reverse = pick(0, 1);
        r.TalkAround = pick(0, 1);
        r.CustomCtcss = pick(-32768, 32767);
    }
    // Set after the loop, which filled all MaxChannels slots.
    image.ChannelCount = int16_t(count);
    // Each group's priority is, with even odds, none or a row from 1 to 16, whether or not that
    // row holds a channel.
    for (auto& priority : image.ScanInfo.PriorityChannel)
        priority = random.bounded(2) ? NoPriorityChannel : pick(1, 16);
    // A field outside the channel list, which the import onto the same document must carry through
    // unchanged.
    image.EmbMessage.EmbMsgLine1.setPadded(QByteArrayView("KEEP ME"));
    // Lives in LockFlags rather than the image; CopyDocument carries it into the comparison
    // document.
    doc.LockFlags.BandExtension = pick(0, 1);
}

// Images are compared in their packed byte form, so any field that differs shows in the
// comparison.
QByteArray packedDocument(const Document& doc) {
    return packImage(doc.Image);
}

// Switches the language index for its lifetime and restores the previous one in its destructor,
// also when a QVERIFY returns early.
struct Language {
    explicit Language(int lang) : previous_(LangIndex()) { setLangIndex(lang); }
    ~Language() { setLangIndex(previous_); }
    int previous_;
};

// The full header export writes, in its column order and with CRLF line endings.
const QByteArray Header =
    "Group,Row,RX,TX,Decode,Encode,Power,Scan,Spacing,Busy Lockout,Unmute,Reverse,Talk Around,"
    "User CTCSS,Opt Signal,PTT ID,Autodial Memory,Encode Without TX,TX Flag,In Use,Spare 1,"
    "Spare 2,Spare 3\r\n";

} // namespace

class ChannelCsvTest : public QObject {
    Q_OBJECT

private slots:
    // 40 seeds times two languages gives 80 rows; one seed builds the same document in both
    // languages.
    void roundTripKeepsRandomPlans_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QTest::addRow("english %u", seed) << int(LangEnglish) << seed;
            QTest::addRow("chinese %u", seed) << int(LangChinese) << seed;
        }
    }
    void roundTripKeepsRandomPlans() {
        QFETCH(int, lang);
        QFETCH(quint32, seed);
        const Language language(lang);
        QRandomGenerator random(seed);
        ScriptedPrompter prompter;
        Document plan(prompter);
        NewDocument(plan);
        fillRandomDocument(plan, random);
        // Export of the random document, in the current language.
        const QByteArray csv = ChannelsCsv(plan);

        // Onto the same document: not one byte changes.
        const ChannelsCsvImport same = ImportChannelsCsv(plan, csv);
        // On failure the first refusal is printed as the message.
        QVERIFY2(same.ok(), qPrintable(CsvRefusalText(same.refusals.value(0))));
        Document back(prompter);
        // Copy first, then replace only the image, so back differs from plan at most in the
        // imported image.
        CopyDocument(plan, back);
        back.Image = same.image;
        ZRP_COMPARE_IMAGES(packedDocument(back), packedDocument(plan));

        // Onto a new document: the same CSV comes back.
        Document fresh(prompter);
        // A new document has none of plan's channels, so every channel is created from the CSV
        // cells plus start values.
        NewDocument(fresh);
        const ChannelsCsvImport created = ImportChannelsCsv(fresh, csv);
        QVERIFY2(created.ok(), qPrintable(CsvRefusalText(created.refusals.value(0))));
        fresh.Image = created.image;
        // Byte equality shows the CSV alone carries every field that export writes.
        QCOMPARE(QString::fromUtf8(ChannelsCsv(fresh)), QString::fromUtf8(csv));
        // Neither export nor either import may have shown a prompt.
        QVERIFY(prompter.shown.isEmpty());
    }

    // Every refused cell is named with its line, column and reason, all in one run.
    void refusedCells_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("refusals");
        // Ten of the columns only; the import accepts a subset of columns in any order.
        const QByteArray head =
            "Group,Row,RX,TX,Decode,Encode,Power,Scan,Autodial Memory,User CTCSS\n";
        QTest::newRow("not a frequency")
            << head + "1,1,438.1,43x,None,None,High,Add,1,88.5\n1,2,1438.1,,None,None,High,Add,1,"
                      "88.5\n"
                      "1,3,438.123456,,None,None,High,Add,1,88.5\n"
            << QStringList{
                   "line 2, column 4 (TX): \"43x\" is not a frequency in MHz (at most 3 digits "
                   "before and 5 after the point)",
                   "line 3, column 3 (RX): \"1438.1\" is not a frequency in MHz (at most 3 "
                   "digits before and 5 after the point)",
                   "line 4, column 3 (RX): \"438.123456\" is not a frequency in MHz (at most 3 "
                   "digits before and 5 after the point)"};
        // Several bad cells on one line each give their own refusal, in column order. Autodial
        // memory is entered 1 to 8, and "88.55" has two decimals.
        QTest::newRow("names not in their lists")
            << head + "1,1,438.1,438.1,D999N,67.1,Mid,Maybe,9,88.55\n"
            << QStringList{"line 2, column 5 (Decode): \"D999N\" is not in the tone list",
                           "line 2, column 6 (Encode): \"67.1\" is not in the tone list",
                           "line 2, column 7 (Power): \"Mid\" is not one of: Low, High",
                           "line 2, column 8 (Scan): \"Maybe\" is not one of: Add, Del",
                           "line 2, column 9 (Autodial Memory): \"9\" is not a whole number from "
                           "1 to 8",
                           "line 2, column 10 (User CTCSS): \"88.55\" is not a tone in Hz with at "
                           "most one decimal"};
        QTest::newRow("group and row out of range, their cells still checked")
            << head + "9,1,438.1,,None,None,High,Add,1,88.5\n1,0,438.1,,None,None,Low,Add,1,x\n"
            << QStringList{"line 2, column 1 (Group): \"9\" is not a whole number from 1 to 8",
                           "line 3, column 2 (Row): \"0\" is not a whole number from 1 to 16",
                           "line 3, column 10 (User CTCSS): \"x\" is not a tone in Hz with at "
                           "most one decimal"};
        QTest::newRow("a channel given twice")
            << head +
                   "2,1,438.1,,None,None,High,Add,1,88.5\n\n2,1,439.1,,None,None,High,Add,1,88.5\n"
            << QStringList{"line 4, column 1 (Group): channel 17 is given twice (first on line 2)"};
        // Channel 5 (group 1, row 5) is not in the new base document, so it cannot be created
        // without RX.
        QTest::newRow("a new channel without RX")
            << head + "1,5,,,None,None,High,Add,1,88.5\n"
            << QStringList{"line 2, column 3 (RX): channel 5 is new and needs an RX frequency"};
        // A width mismatch names the line only, with both cell counts.
        QTest::newRow("a line of another width")
            << head + "1,5,438.1\n"
            << QStringList{"line 2: the line has 3 cells, the header row 10"};
        // "rx" clashes with "RX", so header names are matched regardless of case; only the three
        // header refusals are listed.
        QTest::newRow("header: unknown, twice, no row")
            << QByteArray("Group,Frequency,RX,rx\n1,1,438.1,438.1\n")
            << QStringList{"line 1, column 2 (Frequency): \"Frequency\" names no column",
                           "line 1, column 4 (rx): the column is named twice",
                           "line 1: the header row names no column \"Row\""};
        QTest::newRow("a quoted cell that never ends")
            << QByteArray("Group,Row,RX\n1,1,438.1\n1,2,\"438.2\n")
            << QStringList{"line 3: a quoted cell is not closed"};
        // A file holding only a line break has no header row.
        QTest::newRow("an empty file")
            << QByteArray("\r\n") << QStringList{"line 1: the file holds no header row"};
    }
    // The whole list is compared, so count and order of refusals both matter.
    void refusedCells() {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, refusals);
        ScriptedPrompter prompter;
        Document base(prompter);
        NewDocument(base);
        const ChannelsCsvImport imported = ImportChannelsCsv(base, csv);
        QStringList texts;
        for (const CsvRefusal& refusal : imported.refusals)
            texts << CsvRefusalText(refusal);
        QCOMPARE(texts, refusals);
    }

    // Header names and values are read in the current language; "中" is not a Chinese power value,
    // and the refusal text and value list come out in Chinese.
    void refusalsInChinese() {
        const Language language(LangChinese);
        ScriptedPrompter prompter;
        Document base(prompter);
        NewDocument(base);
        const auto imported = ImportChannelsCsv(base, "信道组,行,接收,功率\n1,1,438.1,中\n");
        QCOMPARE(imported.refusals.size(), 1);
        QCOMPARE(CsvRefusalText(imported.refusals.first()),
                 QStringLiteral("第 2 行，第 4 列（功率）：“中”不是以下之一：低, 高"));
    }

    // Cells are stored as they stand; what the CSV leaves out comes from the base.
    void importPlacesChannelsAndKeepsTheRest() {
        ScriptedPrompter prompter;
        Document base(prompter);
        NewDocument(base);
        RadioImage& image = base.Image;
        // Fields the CSV below does not hold (AutodialMemory, ChSpare2) must survive from this
        // record; BusyLockout and OptSignal are overwritten by the CSV.
        ChannelRecord kept = test::radioChannel(20, "43000000");
        kept.BusyLockout = 3;
        kept.OptSignal = 1;
        kept.AutodialMemory = 6;
        kept.ChSpare2 = 77;
        test::appendChannel(image, kept);
        // Channel 2 is group 1, row 2, which the priority set below points at.
        test::appendChannel(image, test::radioChannel(2)); // not in the CSV: removed
        test::appendChannel(image, test::radioChannel(5)); // listed last in the CSV
        // Group 1's priority is row 2, the channel the import drops.
        image.ScanInfo.PriorityChannel[0] = 2;
        image.EmbMessage.EmbMsgLine2.setPadded(QByteArrayView("BASE"));

        // Chinese header and values, rows out of order, a new channel, columns missing.
        const QByteArray csv = "行,信道组,接收,发射,解码,可选信令,遇忙禁发\n"
                               "3,1,145.5,,67.0,无,中继\n"
                               "4,2,430.00000,430,无,无,信令\n"
                               "5,1,438.125,438.125,None,None,Off\n";
        // Rows map to channels 3 (new), 20 (group 2, row 4) and 5.
        const ChannelsCsvImport imported = ImportChannelsCsv(base, csv);
        QVERIFY2(imported.ok(), qPrintable(CsvRefusalText(imported.refusals.value(0))));
        const RadioImage& out = imported.image;
        // Three channels: 20 and 5 from the base, 3 new; channel 2 is gone.
        QCOMPARE(out.ChannelCount, int16_t(3));
        // Base channels keep their places; the new one comes last.
        QCOMPARE(out.channel(1).ChannelNo, int16_t(20));
        QCOMPARE(out.channel(2).ChannelNo, int16_t(5));
        QCOMPARE(out.channel(3).ChannelNo, int16_t(3));

        // "None" for option signalling keeps the option-signalling lockout the
        // CSV asks for; autodial memory and spare come from the base.
        const ChannelRecord& twenty = out.channel(1);
        QCOMPARE(twenty.OptSignal, int16_t(0));
        QCOMPARE(twenty.BusyLockout, int16_t(3));
        QCOMPARE(twenty.AutodialMemory, int16_t(6));
        QCOMPARE(twenty.ChSpare2, int16_t(77));
        // TX "430" becomes the eight-digit code "43000000".
        QCOMPARE(twenty.TxFreq.text(), QStringLiteral("43000000"));

        // A new channel starts from the start values; a decode tone does not
        // copy itself to the encode tone, a repeater lockout stays without tone.
        const ChannelRecord& three = out.channel(3);
        // 145.5 MHz becomes "14550000"; the empty TX cell gives NoTxFreqCode and the decode tone
        // 67.0 is code "0100".
        QCOMPARE(three.RxFreq.text(), QStringLiteral("14550000"));
        QCOMPARE(three.TxFreq.text(), NoTxFreqCode);
        QCOMPARE(three.RxTone.text(), QStringLiteral("0100"));
        QCOMPARE(three.TxTone.text(), NoToneCode);
        // 中继 is lockout 2; TxPower 1, CustomCtcss 885 and TxFlag 1 are the start values no CSV
        // column set.
        QCOMPARE(three.BusyLockout, int16_t(2));
        QCOMPARE(three.TxPower, int16_t(1));
        QCOMPARE(three.CustomCtcss, int16_t(885));
        QCOMPARE(three.TxFlag, int16_t(1));

        // The channel set changed: group 1's priority row 2 went, its last-listed channel is row 3.
        QCOMPARE(out.ScanInfo.PriorityChannel[0], int16_t(3));
        // Channel 20 is group 2's only channel, at row 4.
        QCOMPARE(out.ScanInfo.PriorityChannel[1], int16_t(4));
        QCOMPARE(out.EmbMessage.EmbMsgLine2.text().trimmed(), QStringLiteral("BASE"));
        // The base document itself is untouched.
        QCOMPARE(base.Image.ChannelCount, int16_t(3));
    }

    // Channel 18 is group 2, row 2. With no TX frequency the TX and Encode cells are empty and the
    // encode tone "0201" is written as D023N in Encode Without TX; OptSignal 2 prints FleetSync
    // and AutodialMemory 7 prints 8.
    void exportWritesEveryChannelField() {
        ScriptedPrompter prompter;
        Document doc(prompter);
        NewDocument(doc);
        ChannelRecord r = test::radioChannel(18, "14612500");
        r.TxFreq.setPadded(NoTxFreqCode);
        r.TxTone.setPadded(QByteArrayView("0201"));
        // Comma expressions, each assignment on its own.
        r.OptSignal = 2, r.PttId = 1, r.AutodialMemory = 7, r.TxFlag = 0, r.InUse = 1;
        r.ChSpare1 = -1, r.ChSpare2 = 2, r.ChSpare3 = 300;
        test::appendChannel(doc.Image, r);
        QCOMPARE(ChannelsCsv(doc), Header +
                                       "2,2,146.12500,,None,,High,Add,25K(Wide),Off,Carrier,0,0,"
                                       "88.5,FleetSync,On,8,D023N,0,1,-1,2,300\r\n");
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(ChannelCsvTest)
#include "tst_channel_csv.moc"
