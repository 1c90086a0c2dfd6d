/*
 * Tests the BatchFun.ini item settings, the box-text helpers and ApplyBatchEdit, which fills or
 * changes a range of channels. init() gives each test a fresh Document with a scripted prompter
 * and every priority slot empty. only() builds an edit with just the given items on, over a
 * channel range. Settings tests run inside a test::ProgramFolder and compare the file byte for
 * byte. Apply tests read results back by channel number through record(), with frequencies as
 * eight-digit codes and tones as four-hex-digit codes.
 */
#include "core/app/prompter.h"
#include "core/channels/batch.h"
#include "core/channels/channel_ops.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace zrp;

class BatchTest : public QObject {
    Q_OBJECT
    ScriptedPrompter prompter;
    std::unique_ptr<Document> doc;

    static const QByteArray& defaultFile() {
        // Expected content of a newly created BatchFun.ini, one byte per item. The length is
        // passed because the literal holds NUL bytes, at which QByteArray would otherwise stop.
        static const QByteArray bytes("\1\1\1\1\1\0\0\1\1\0\0\0\0\1\0\0\1\1\0\0\0", BatchItemCount);
        return bytes;
    }
    // A batch over channels first..last with only the given items on.
    static BatchEdit only(std::initializer_list<BatchItem> items, int first, int last) {
        BatchEdit edit;
        // Clearing every flag first keeps items that were not asked for out of the edit.
        edit.items.bytes.fill(0);
        for (BatchItem item : items)
            edit.items.setOn(item, true);
        edit.allChannels = false;
        edit.firstChannel = QString::number(first);
        edit.lastChannel = QString::number(last);
        // A start of 430 lies inside the 400–520 receive range and the 400–480 transmit range that
        // the band-limit rows show.
        edit.rxStart = edit.txStart = QStringLiteral("430");
        return edit;
    }
    // [[nodiscard]] so callers wrap it in QVERIFY; the channel number is split into the group and
    // row that CreateChannel takes.
    [[nodiscard]] bool create(int no, const QString& rx = "450") {
        ZRP_CHECK(CreateChannel(*doc, GroupOfChannel(no), RowOfChannel(no), rx) > 0);
        return true;
    }
    // FindChannel maps a channel number to its 1-based place in the image; the channel must exist.
    ChannelRecord& record(int no) { return doc->Image.channel(doc->FindChannel(no)); }
    QString rx(int no) { return record(no).RxFreq.text(); }
    QString tx(int no) { return record(no).TxFreq.text(); }
    // Lists channel numbers in stored order, so tests see both which channels remain and in what
    // order.
    QList<int> channelNumbers() const {
        QList<int> numbers;
        for (int p = 1; p <= doc->Image.channelCount(); ++p)
            numbers << doc->Image.channel(p).ChannelNo;
        return numbers;
    }

private slots:
    void init() {
        prompter = ScriptedPrompter();
        doc = std::make_unique<Document>(prompter);
        // Emptying every priority slot lets tests see which slots an edit fills or clears.
        doc->Image.ScanInfo.PriorityChannel.fill(NoPriorityChannel);
    }

    // ---- BatchFun.ini ----

    void missingFileIsCreatedWithTheDefaults() {
        test::ProgramFolder folder;
        BatchItemSettings settings;
        // With no file present, InitBatchEdit writes the defaults out as a new file.
        settings.InitBatchEdit();
        QCOMPARE(settings.BatchItems(), BatchItemFlags::defaults());
        QCOMPARE(folder.read("BatchFun.ini"), defaultFile());
    }

    void anItemChangeIsFoundAfterTheNextStart() {
        test::ProgramFolder folder;
        BatchItemSettings settings;
        settings.InitBatchEdit();
        // Each change is written at once: turning CustomCtcss on and RxFreq off changes bytes 20
        // and 0 of the file.
        settings.SetBatchItem(BatchItem::CustomCtcss, true);
        settings.SetBatchItem(BatchItem::RxFreq, false);
        QByteArray expected = defaultFile();
        expected[20] = 1;
        expected[0] = 0;
        QCOMPARE(folder.read("BatchFun.ini"), expected);
        // A fresh load reads the file as the next start would.
        const BatchItemFlags read = LoadBatchItemFlags();
        QVERIFY(read.isOn(BatchItem::CustomCtcss));
        QVERIFY(!read.isOn(BatchItem::RxFreq));
        QCOMPARE(read, settings.BatchItems());
        // InitialBatchEdit takes its item flags from the settings it is given.
        QCOMPARE(InitialBatchEdit(*doc, settings.BatchItems()).items, settings.BatchItems());
    }

    void filesOfAnotherLengthGiveTheDefaults_data() {
        QTest::addColumn<QByteArray>("content");
        // An empty file, one a byte short and one a byte long.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("short") << QByteArray(20, '\0');
        QTest::newRow("long") << QByteArray(22, '\0');
    }
    void filesOfAnotherLengthGiveTheDefaults() {
        QFETCH(QByteArray, content);
        test::ProgramFolder folder;
        folder.write("BatchFun.ini", content);
        QCOMPARE(LoadBatchItemFlags(), BatchItemFlags::defaults());
        // A file of the wrong length is left as it is, not rewritten.
        QCOMPARE(folder.read("BatchFun.ini"), content);
    }

    void anUnwritableFolderIsIgnored() {
        test::ProgramFolder folder;
        // Points ZRP614TX_HOME at a folder that does not exist; settings still change in memory,
        // but no file appears.
        qputenv("ZRP614TX_HOME", folder.file("missing/folder").toLocal8Bit());
        BatchItemSettings settings;
        settings.InitBatchEdit();
        QCOMPARE(settings.BatchItems(), BatchItemFlags::defaults());
        settings.SetBatchItem(BatchItem::TxPower, false);
        QVERIFY(!settings.BatchItems().isOn(BatchItem::TxPower));
        QVERIFY(!QFile::exists(folder.file("missing/folder/BatchFun.ini")));
    }

    // ---- value boxes ----

    void normalisesBoxTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("typedStep");
        QTest::addColumn<QString>("typedChannel");
        // Columns give StepData, DefaultData with "0" as fallback, TypedStepText and
        // TypedChannelText. Trailing zeros go from steps. 1500 is capped at 1000 as a step and at
        // 128 as a channel. Channels go no lower than 1. Text that is no number becomes 0 or the
        // fallback, while TypedStepText keeps it.
        QTest::newRow("number") << "12.50"
                                << "12.5"
                                << "12.50"
                                << "12.50"
                                << "12";
        QTest::newRow("large") << "1500"
                               << "1500"
                               << "1500"
                               << "1000"
                               << "128";
        QTest::newRow("zero") << "0"
                              << "0"
                              << "0"
                              << "0"
                              << "1";
        QTest::newRow("offset") << "0.00000"
                                << "0"
                                << "0.00000"
                                << "0.00000"
                                << "1";
        QTest::newRow("text") << "abc"
                              << "0"
                              << "0"
                              << "abc"
                              << "1";
        QTest::newRow("empty") << ""
                               << "0"
                               << "0"
                               << ""
                               << "1";
    }
    void normalisesBoxTexts() {
        QFETCH(QString, text);
        QFETCH(QString, step);
        QFETCH(QString, interval);
        QFETCH(QString, typedStep);
        QFETCH(QString, typedChannel);
        QCOMPARE(StepData(text), step);
        QCOMPARE(DefaultData(text, "0"), interval);
        QCOMPARE(TypedStepText(text), typedStep);
        QCOMPARE(TypedChannelText(text), typedChannel);
    }

    void initialValuesStartAtTheBandsLowerLimit() {
        doc->BandText = "136 - 174 MHz";
        doc->UpdateBandLimits();
        // Start frequencies come from the lower band limit written with five decimals, here
        // 136.00000.
        const BatchEdit edit = InitialBatchEdit(*doc, BatchItemFlags::defaults());
        QCOMPARE(edit.rxStart, QString("136.00000"));
        QCOMPARE(edit.txStart, QString("136.00000"));
        QVERIFY(edit.allChannels);
        QVERIFY(edit.encodeSameAsDecode);
        QCOMPARE(edit.txMode, TxFreqMode::SameAsRx);
    }

    // ---- apply ----

    void stepsRxOverAllChannels() {
        BatchEdit edit;
        edit.rxStart = "430";
        // Stepping 12.5 kHz from 430 MHz: channel 17 gets 430 + 16 × 0.0125 = 430.2 MHz (43020000)
        // and channel 128 gets 430 + 127 × 0.0125 = 431.5875 MHz (43158750).
        edit.rxStep = "12.5";
        QSignalSpy changed(doc.get(), &Document::channelsChanged);
        // The default edit covers all channels and creates all MaxChannels of them.
        ApplyBatchEdit(*doc, edit);
        QCOMPARE(doc->Image.ChannelCount, MaxChannels);
        QCOMPARE(rx(1), QString("43000000"));
        QCOMPARE(rx(17), QString("43020000"));
        QCOMPARE(rx(128), QString("43158750"));
        QCOMPARE(tx(17), QString("43020000"));
        QCOMPARE(record(17).RxTone.text(), QString("FFFF"));
        QCOMPARE(record(17).TxPower, 0);
        QCOMPARE(doc->Image.ScanInfo.PriorityChannel[7], 1); // the first channel made in group 8
        // The whole batch raises channelsChanged once, not once per channel.
        QCOMPARE(changed.count(), 1);
        QVERIFY(prompter.shown.isEmpty());
    }

    void aReversedRangeIsPutInOrder() {
        // First 20 and last 10 become the range 10..20. Stepping starts at channel 10, so 440 MHz
        // falls by 25 kHz ten times to 439.75 MHz at channel 20.
        BatchEdit edit = only({BatchItem::RxFreq}, 20, 10);
        edit.rxStep = "25";
        edit.rxDirection = StepDirection::Decrease;
        edit.rxStart = "440";
        ApplyBatchEdit(*doc, edit);
        QCOMPARE(channelNumbers(), (QList<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
        QCOMPARE(rx(10), QString("44000000"));
        QCOMPARE(rx(20), QString("43975000"));
    }

    void clearsTheChannelsOutsideTheRange() {
        for (int no : {1, 3, 5, 6, 8, 9, 40, 7})
            QVERIFY(create(no));
        BatchEdit edit = only({BatchItem::TxPower}, 5, 8);
        edit.clearOutside = true;
        ApplyBatchEdit(*doc, edit);
        // Channels outside 5–8 go; those inside keep their stored order, with 7 after 8 as it was
        // created.
        QCOMPARE(channelNumbers(), (QList<int>{5, 6, 8, 7}));
        QCOMPARE(record(7).TxPower, 0);
        // Priority slot index 2 is left empty once the channels outside the range are removed.
        QCOMPARE(doc->Image.ScanInfo.PriorityChannel[2], NoPriorityChannel);
    }

    void clearOutsideNeedsARange() {
        QVERIFY(create(100));
        BatchEdit edit = only({BatchItem::TxPower}, 5, 8);
        // With allChannels set there is no range, so clearOutside removes nothing.
        edit.allChannels = true;
        edit.clearOutside = true;
        ApplyBatchEdit(*doc, edit);
        QCOMPARE(channelNumbers(), QList<int>{100});
    }

    void emptyChannelsAreCreatedOnlyByTheRxItem() {
        QVERIFY(create(3));
        BatchEdit edit =
            only({BatchItem::TxPower, BatchItem::TxFreq, BatchItem::DecodeTone}, 1, 16);
        // Without the RxFreq item no channel is created, yet the existing channel 3 still gets the
        // TxPower item.
        ApplyBatchEdit(*doc, edit);
        QCOMPARE(channelNumbers(), QList<int>{3});
        QCOMPARE(record(3).TxPower, 0);
    }

    void frequenciesStopAtTheBandLimits_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("rxCodes");
        QTest::addColumn<QStringList>("txCodes");
        // With a 500 kHz step, receive stops at 520 MHz going up and at 400 MHz going down.
        // Transmit follows receive but is held at 480 MHz. A start of 600 is brought down to 520
        // before stepping.
        QTest::newRow("up") << "519" << int(StepDirection::Increase)
                            << QStringList{"51900000", "51950000", "52000000", "52000000"}
                            << QStringList{"48000000", "48000000", "48000000", "48000000"};
        QTest::newRow("down") << "401" << int(StepDirection::Decrease)
                              << QStringList{"40100000", "40050000", "40000000", "40000000"}
                              << QStringList{"40100000", "40050000", "40000000", "40000000"};
        QTest::newRow("start above the band")
            << "600" << int(StepDirection::Decrease)
            << QStringList{"52000000", "51950000", "51900000", "51850000"}
            << QStringList{"48000000", "48000000", "48000000", "48000000"};
    }
    void frequenciesStopAtTheBandLimits() {
        QFETCH(QString, start);
        QFETCH(int, direction);
        QFETCH(QStringList, rxCodes);
        QFETCH(QStringList, txCodes);
        BatchEdit edit = only({BatchItem::RxFreq, BatchItem::TxFreq}, 1, 4);
        edit.rxStart = start;
        edit.rxStep = "500";
        edit.rxDirection = StepDirection(direction);
        ApplyBatchEdit(*doc, edit);
        QCOMPARE((QStringList{rx(1), rx(2), rx(3), rx(4)}), rxCodes);
        QCOMPARE((QStringList{tx(1), tx(2), tx(3), tx(4)}), txCodes);
        // A limit is applied quietly: prompter.shown stays empty.
        QVERIFY(prompter.shown.isEmpty());
    }

    void transmitFrequencyModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<int>("bandExtension");
        QTest::addColumn<QStringList>("txCodes");
        const int offset = int(TxFreqMode::Offset), start = int(TxFreqMode::StartFrequency),
                  same = int(TxFreqMode::SameAsRx);
        // Offsets are in MHz and the start step in kHz: 450 + 5 = 455 MHz, 450 − 30 = 420 MHz,
        // text counts as no offset, and StartFrequency gives 440 then 440.025 MHz. Channel 2's 500
        // MHz results are held at 480 unless BandExtension is set.
        QTest::newRow("offset plus")
            << offset << "5" << true << 0 << QStringList{"45500000", "48000000"};
        QTest::newRow("offset minus")
            << offset << "30" << false << 0 << QStringList{"42000000", "47000000"};
        QTest::newRow("offset text")
            << offset << "x" << true << 0 << QStringList{"45000000", "48000000"};
        QTest::newRow("start") << start << "0" << true << 0 << QStringList{"44000000", "44002500"};
        QTest::newRow("same as rx")
            << same << "0" << true << 0 << QStringList{"45000000", "48000000"};
        QTest::newRow("same extended")
            << same << "0" << true << 1 << QStringList{"45000000", "50000000"};
    }
    void transmitFrequencyModes() {
        QFETCH(int, mode);
        QFETCH(QString, offset);
        QFETCH(bool, plus);
        QFETCH(int, bandExtension);
        QFETCH(QStringList, txCodes);
        doc->LockFlags.BandExtension = int16_t(bandExtension);
        QVERIFY(create(1, "450"));
        QVERIFY(create(2, "500")); // inside the receive range only
        BatchEdit edit = only({BatchItem::TxFreq}, 1, 2);
        edit.txMode = TxFreqMode(mode);
        edit.txOffset = offset;
        edit.offsetPlus = plus;
        edit.txStart = "440";
        edit.txStep = "25";
        ApplyBatchEdit(*doc, edit);
        QCOMPARE((QStringList{tx(1), tx(2)}), txCodes);
    }

    void tonesWalkTheToneList_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("codes");
        const int up = int(StepDirection::Increase), down = int(StepDirection::Decrease);
        // Each row gives a start index, an interval and a direction. The walk runs through the
        // tone list and wraps, both ways, past the end through FFFF to the start: up from 282 it
        // goes 0372, 0373, FFFF, 0100. An interval of 0 or of text repeats the start tone.
        QTest::newRow("254.1 into define and dcs")
            << 50 << "1" << up << QStringList{"0131", "0132", "0200", "0201"};
        QTest::newRow("wraps to none")
            << 282 << "1" << up << QStringList{"0372", "0373", "FFFF", "0100"};
        QTest::newRow("down past none")
            << 1 << "2" << down << QStringList{"0100", "0373", "0371", "036F"};
        QTest::newRow("interval 0")
            << 9 << "0" << up << QStringList{"0108", "0108", "0108", "0108"};
        QTest::newRow("interval text")
            << 9 << "x" << up << QStringList{"0108", "0108", "0108", "0108"};
    }
    void tonesWalkTheToneList() {
        QFETCH(int, start);
        QFETCH(QString, interval);
        QFETCH(int, direction);
        QFETCH(QStringList, codes);
        BatchEdit edit =
            only({BatchItem::RxFreq, BatchItem::DecodeTone, BatchItem::EncodeTone}, 1, 4);
        // Only decode is set; with encode the same as decode, the TxTone codes must match it.
        edit.decode = {start, false, interval, StepDirection(direction)};
        ApplyBatchEdit(*doc, edit);
        QStringList rxTones, txTones;
        for (int no = 1; no <= 4; ++no) {
            rxTones << record(no).RxTone.text();
            txTones << record(no).TxTone.text();
        }
        QCOMPARE(rxTones, codes);
        QCOMPARE(txTones, codes);
    }

    void encodeSameAsDecodeCopiesNone() {
        QVERIFY(create(1));
        record(1).TxTone.setPadded(QByteArrayView("0100"));
        // With only EncodeTone on and encode the same as decode, the decode side gives none, so
        // FFFF overwrites 0100.
        ApplyBatchEdit(*doc, only({BatchItem::EncodeTone}, 1, 1));
        QCOMPARE(record(1).TxTone.text(), QString("FFFF"));
    }

    void encodeStepsOnItsOwn() {
        BatchEdit edit =
            only({BatchItem::RxFreq, BatchItem::DecodeTone, BatchItem::EncodeTone}, 1, 2);
        edit.encodeSameAsDecode = false;
        edit.decode.startIndex = 1;
        // Encode starts at DefineToneIndex and steps down by one, so channel 2 gets the tone one
        // index below it.
        edit.encode = {DefineToneIndex, false, "1", StepDirection::Decrease};
        ApplyBatchEdit(*doc, edit);
        QCOMPARE(record(2).RxTone.text(), QString("0100"));
        QCOMPARE(record(2).TxTone.text(), QString("0131"));
    }

    void randomTonesDrawOnePerChannel() {
        // Draws are taken decode then encode for each channel. Channel 7 gets indices 3 and 52,
        // and channel 8 gets 283 and 0, where 0 gives FFFF.
        QList<int> draws{3, 52, 283, 0};
        QList<int> bounds;
        const RandomIndex random = [&](int bound) {
            bounds << bound;
            return draws.takeFirst();
        };
        BatchEdit edit =
            only({BatchItem::RxFreq, BatchItem::DecodeTone, BatchItem::EncodeTone}, 7, 8);
        edit.decode.random = true;
        edit.encode.random = true;
        edit.encodeSameAsDecode = false;
        ApplyBatchEdit(*doc, edit, random);
        QCOMPARE(record(7).RxTone.text(), QString("0102"));
        QCOMPARE(record(7).TxTone.text(), QString("0200"));
        QCOMPARE(record(8).RxTone.text(), QString("0373"));
        QCOMPARE(record(8).TxTone.text(), QString("FFFF"));
        // Each of the four draws is bounded by ToneCount.
        QCOMPARE(bounds, (QList<int>{ToneCount, ToneCount, ToneCount, ToneCount}));
    }

    void setsFixedValues() {
        QVERIFY(create(1));
        BatchEdit edit = only({BatchItem::TxPower, BatchItem::Spacing, BatchItem::ScanAdd,
                               BatchItem::TalkAround, BatchItem::Reverse, BatchItem::CustomCtcss},
                              1, 1);
        edit.txPower = 0;
        edit.spacing = 0;
        edit.scanAdd = false;
        edit.talkAround = true;
        edit.reverse = false;
        // A custom CTCSS text of "300" is stored as 2503, and text that is no number falls back to
        // CustomCtcssDefault.
        edit.customCtcss = "300";
        ApplyBatchEdit(*doc, edit);
        const ChannelRecord& r = record(1);
        QCOMPARE(r.TxPower, 0);
        QCOMPARE(r.Spacing, 0);
        QCOMPARE(r.ScanAdd, 0);
        QCOMPARE(r.TalkAround, 1);
        QCOMPARE(r.Reverse, 0);
        QCOMPARE(r.CustomCtcss, 2503);
        edit.customCtcss = "abc";
        ApplyBatchEdit(*doc, edit);
        QCOMPARE(r.CustomCtcss, CustomCtcssDefault);
    }

    void repeaterLockoutNeedsTheGoverningTone_data() {
        QTest::addColumn<QString>("rxTone");
        QTest::addColumn<QString>("txTone");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<int>("lockout");
        // A lockout of 2 stays only when the governing tone is set: the decode tone normally, the
        // encode tone when reverse is on. Otherwise it becomes 1.
        QTest::newRow("no decode tone") << "FFFF"
                                        << "0100" << false << 1;
        QTest::newRow("decode tone") << "0100"
                                     << "FFFF" << false << 2;
        QTest::newRow("reverse uses encode") << "FFFF"
                                             << "0100" << true << 2;
        QTest::newRow("reverse without encode") << "0100"
                                                << "FFFF" << true << 1;
    }
    void repeaterLockoutNeedsTheGoverningTone() {
        QFETCH(QString, rxTone);
        QFETCH(QString, txTone);
        QFETCH(bool, reverse);
        QFETCH(int, lockout);
        QVERIFY(create(1));
        record(1).RxTone.setPadded(rxTone);
        record(1).TxTone.setPadded(txTone);
        BatchEdit edit = only({BatchItem::Reverse, BatchItem::BusyLockout}, 1, 1);
        edit.reverse = reverse;
        edit.busyLockout = 2;
        ApplyBatchEdit(*doc, edit);
        QCOMPARE(record(1).BusyLockout, lockout);
    }
};

QTEST_GUILESS_MAIN(BatchTest)
#include "tst_batch.moc"
