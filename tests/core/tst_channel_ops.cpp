/*
 * Tests the channel editing operations of channel_ops. SaveChannelCell takes a group, a row, a
 * field and a text; group g, row r is channel (g - 1) * 16 + r. Entering RX on an empty row
 * creates the channel with start values, clearing RX deletes it and packs the list, and other
 * edits adjust fields that depend on them: tones, TX flag, lockout, unmute. Texts are read and
 * written in the current language through ChannelFieldText and SetChannelField, and each read-back
 * must restore the stored value. Before every test, init() builds a new prompter and document with
 * no priority channels, so the warnings in prompter.shown and the priority changes belong to that
 * test alone.
 */
#include "core/app/prompter.h"
#include "core/channels/channel_ops.h"
#include "core/image/document.h"
#include "core/lang/lang.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace zrp;

// Lets ChannelField be used as a QTest data column.
Q_DECLARE_METATYPE(zrp::ChannelField)

class ChannelOpsTest : public QObject {
    Q_OBJECT
    ScriptedPrompter prompter;
    // Rebuilt in init() so every test starts from an empty document bound to the fresh prompter.
    std::unique_ptr<Document> doc;

    // Channel `no` created through the table's path, with its list position.
    int create(int no, const QString& rx = "438.125") {
        // Goes through the same path as typing into the RX cell; FindChannel then gives the list
        // position, which is 0 when the channel was not created.
        SaveChannelCell(*doc, GroupOfChannel(no), RowOfChannel(no), ChannelField::RxFreq, rx);
        return doc->FindChannel(no);
    }
    // The reference names a list slot, not a channel: after a deletion packs the list, that slot
    // can hold a different channel.
    ChannelRecord& record(int no) { return doc->Image.channel(doc->FindChannel(no)); }
    void save(int no, ChannelField code, const QString& value) {
        SaveChannelCell(*doc, GroupOfChannel(no), RowOfChannel(no), code, value);
    }
    // Reads the int16_t member behind a field; ScanAdd and ScanAddFlag share one member, and
    // fields with no number here (frequencies, tones) give -1.
    static int16_t storedValue(const ChannelRecord& r, ChannelField code) {
        switch (code) {
        case ChannelField::TxPower:
            return r.TxPower;
        case ChannelField::ScanAdd:
        case ChannelField::ScanAddFlag:
            return r.ScanAdd;
        case ChannelField::OptSignal:
            return r.OptSignal;
        case ChannelField::PttId:
            return r.PttId;
        case ChannelField::Spacing:
            return r.Spacing;
        case ChannelField::SpUnmute:
            return r.SpUnmute;
        case ChannelField::BusyLockout:
            return r.BusyLockout;
        case ChannelField::AutodialMemory:
            return r.AutodialMemory;
        case ChannelField::ChSpare2:
            return r.ChSpare2;
        case ChannelField::ChSpare3:
            return r.ChSpare3;
        case ChannelField::Reverse:
            return r.Reverse;
        case ChannelField::TalkAround:
            return r.TalkAround;
        case ChannelField::CustomCtcss:
            return r.CustomCtcss;
        default:
            return -1;
        }
    }

private slots:
    // Priorities are set to none so each test can see the priority a new channel sets.
    void init() {
        setLangIndex(LangEnglish);
        prompter = ScriptedPrompter();
        doc = std::make_unique<Document>(prompter);
        doc->Image.ScanInfo.PriorityChannel.fill(NoPriorityChannel);
    }
    // Some tests switch to Chinese; this keeps the next test in English.
    void cleanup() { setLangIndex(LangEnglish); }

    // Showing a group stores its unknown signalling codes as none; known codes
    // and the other groups stay.
    void showingAGroupClearsItsUnknownSignalling() {
        // Channels 1, 2 and 16 are in group 1, and 17 and 18 in group 2. Codes 3 and 7 are outside
        // the list None, DTMF, FleetSync (0 to 2).
        const std::pair<int, int> channels[] = {{1, 3}, {2, 2}, {16, 7}, {17, 5}, {18, 1}};
        for (const auto& [no, signal] : channels) {
            QVERIFY(create(no) > 0);
            record(no).OptSignal = int16_t(signal);
        }
        // Only group 1 is cleared: 1 and 16 drop to 0, FleetSync (2) stays, and group 2's unknown
        // 5 is untouched.
        ClearUnknownOptSignals(*doc, 1);
        QCOMPARE(record(1).OptSignal, 0);
        QCOMPARE(record(2).OptSignal, 2);
        QCOMPARE(record(16).OptSignal, 0);
        QCOMPARE(record(17).OptSignal, 5);
        QCOMPARE(record(18).OptSignal, 1);
    }

    // Group 2, row 3 is channel (2 - 1) * 16 + 3 = 19.
    void enteringRxCreatesTheChannelWithStartValues() {
        QSignalSpy changed(doc.get(), &Document::channelChanged);
        SaveChannelCell(*doc, 2, 3, ChannelField::RxFreq, "438.125");
        QCOMPARE(doc->Image.ChannelCount, 1);
        const ChannelRecord& r = doc->Image.channel(1);
        QCOMPARE(r.ChannelNo, 19);
        QCOMPARE(r.InUse, 1);
        QCOMPARE(r.RxFreq.text(), QString("43812500"));
        // The new channel's TX copies its RX.
        QCOMPARE(r.TxFreq.text(), QString("43812500"));
        QCOMPARE(r.TxFlag, 1);
        QCOMPARE(r.RxTone.text(), QString("FFFF"));
        QCOMPARE(r.TxTone.text(), QString("FFFF"));
        QCOMPARE(r.TxPower, 1);
        QCOMPARE(r.ScanAdd, 1);
        QCOMPARE(r.Spacing, 1);
        // CTCSS is kept in tenths of a hertz: 885 shows as 88.5.
        QCOMPARE(r.CustomCtcss, 885);
        for (int16_t zero : {r.ChSpare1, r.OptSignal, r.SpUnmute, r.BusyLockout, r.PttId,
                             r.AutodialMemory, r.ChSpare2, r.ChSpare3, r.Reverse, r.TalkAround})
            QCOMPARE(zero, 0);
        QCOMPARE(ChannelFieldText(r, ChannelField::TxPower), QString("High"));
        QCOMPARE(ChannelFieldText(r, ChannelField::ScanAdd), QString("Add"));
        QCOMPARE(ChannelFieldText(r, ChannelField::Spacing), QString("25K(Wide)"));
        // Group 2 had no priority, so the new channel's row 3 becomes it.
        QCOMPARE(doc->Image.ScanInfo.PriorityChannel[1], 3);
        // One signal, carrying the channel number rather than the list position.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 19);
        QVERIFY(prompter.shown.isEmpty());
    }

    // Without the extension TX is capped at 48000000 while RX 500 is still stored; with it TX may
    // copy RX. RX 530 is stored as 52000000 and RX 300 as 40000000, both with the warning.
    void createdTxIsLimitedToTheTransmitRange_data() {
        QTest::addColumn<int>("bandExtension");
        QTest::addColumn<QString>("rxText");
        QTest::addColumn<QString>("rxCode");
        QTest::addColumn<QString>("txCode");
        QTest::addColumn<bool>("warned");
        QTest::newRow("rx only range") << 0 << "500"
                                       << "50000000"
                                       << "48000000" << false;
        QTest::newRow("band extension") << 1 << "500"
                                        << "50000000"
                                        << "50000000" << false;
        QTest::newRow("above 520") << 0 << "530"
                                   << "52000000"
                                   << "48000000" << true;
        QTest::newRow("below band") << 0 << "300"
                                    << "40000000"
                                    << "40000000" << true;
    }
    // The expected warnings are exact: either the one range message or nothing.
    void createdTxIsLimitedToTheTransmitRange() {
        QFETCH(int, bandExtension);
        QFETCH(QString, rxText);
        QFETCH(QString, rxCode);
        QFETCH(QString, txCode);
        QFETCH(bool, warned);
        doc->LockFlags.BandExtension = int16_t(bandExtension);
        const ChannelRecord& r = doc->Image.channel(create(1, rxText));
        QCOMPARE(r.RxFreq.text(), rxCode);
        QCOMPARE(r.TxFreq.text(), txCode);
        QCOMPARE(prompter.shown,
                 warned ? QStringList{"Frequency is out of range."} : QStringList{});
    }

    // Channels 1, 2, 3 and 40 sit in slots 1 to 4; deleting 2 must move 3 and 40 up one slot each.
    void clearingRxDeletesTheChannelAndPacksTheList() {
        create(1, "430");
        create(2, "431");
        create(3, "432");
        create(40, "433");
        QSignalSpy changed(doc.get(), &Document::channelChanged);
        save(2, ChannelField::RxFreq, "");
        QCOMPARE(doc->Image.ChannelCount, 3);
        QCOMPARE(doc->FindChannel(2), 0);
        QCOMPARE(doc->Image.channel(2).ChannelNo, 3);
        QCOMPARE(doc->Image.channel(2).RxFreq.text(), QString("43200000"));
        QCOMPARE(doc->Image.channel(3).ChannelNo, 40);
        QCOMPARE(changed.count(), 1);
        // The signal names the deleted channel 2.
        QCOMPARE(changed.first().first().toInt(), 2);
    }

    // 35 and 36 are group 3, rows 3 and 4; 17 is group 2, row 1. The first channel of group 3 sets
    // its priority to row 3.
    void deletingKeepsPriorityChannelsValid() {
        create(35);
        create(36);
        create(17);
        QCOMPARE(doc->Image.ScanInfo.PriorityChannel[2], 3);
        save(35, ChannelField::RxFreq, "");
        // With row 3 gone, the priority moves to row 4, the remaining group-3 channel.
        QCOMPARE(doc->Image.ScanInfo.PriorityChannel[2], 4);
        save(36, ChannelField::RxFreq, "");
        // Group 3 is empty now, so it has no priority; group 2's row 1 is untouched.
        QCOMPARE(doc->Image.ScanInfo.PriorityChannel[2], NoPriorityChannel);
        QCOMPARE(doc->Image.ScanInfo.PriorityChannel[1], 1);
    }

    // Row 2 holds no channel: only a non-empty RX can create one, so these saves must leave the
    // image equal to before.
    void valuesForAnEmptyRowAreDropped_data() {
        QTest::addColumn<ChannelField>("code");
        QTest::addColumn<QString>("value");
        QTest::newRow("power") << ChannelField::TxPower << "Low";
        QTest::newRow("tx") << ChannelField::TxFreq << "450";
        QTest::newRow("tone") << ChannelField::RxTone << "67.0";
        QTest::newRow("empty rx") << ChannelField::RxFreq << "";
    }
    void valuesForAnEmptyRowAreDropped() {
        QFETCH(ChannelField, code);
        QFETCH(QString, value);
        create(1);
        const RadioImage before = doc->Image;
        save(2, code, value);
        QVERIFY(doc->Image == before);
    }

    // Groups run 1 to 8 and rows 1 to 16; group 9, row 17 and group 0 change nothing.
    void invalidCellsAreIgnored() {
        const RadioImage before = doc->Image;
        SaveChannelCell(*doc, 9, 1, ChannelField::RxFreq, "438");
        SaveChannelCell(*doc, 1, 17, ChannelField::RxFreq, "438");
        SaveChannelCell(*doc, 0, 1, ChannelField::RxFreq, "438");
        QVERIFY(doc->Image == before);
    }

    // CreateChannel returns 0 when it refuses: channel 5 already exists, the RX text is empty, or
    // the list already holds MaxChannels.
    void createRefusesExistingChannelsAndAFullList() {
        create(5);
        QCOMPARE(CreateChannel(*doc, 1, 5, "440"), 0);
        QCOMPARE(doc->Image.ChannelCount, 1);
        QCOMPARE(CreateChannel(*doc, 1, 6, ""), 0);
        doc->Image.ChannelCount = MaxChannels; // only a foreign file holds this many
        QCOMPARE(CreateChannel(*doc, 8, 16, "440"), 0);
        QCOMPARE(doc->Image.ChannelCount, MaxChannels);
    }

    // Clearing TX sets the no-frequency code, sets TxFlag to 1, clears the encode tone and turns
    // Reverse off.
    void txFrequencyEntryAndClearing() {
        create(1);
        ChannelRecord& r = record(1);
        r.TxTone.setPadded(QByteArrayView("0105"));
        r.Reverse = 1;
        save(1, ChannelField::TxFreq, "");
        QCOMPARE(r.TxFreq.text(), QString("FFFFFFFF"));
        QCOMPARE(r.TxFlag, 1);
        QCOMPARE(r.TxTone.text(), QString("FFFF"));
        QCOMPARE(r.Reverse, 0);
        QVERIFY(!HasTxFreq(r));

        // Without band extension 500 is capped to 48000000 with a warning; TxFlag becomes 0 once a
        // TX frequency exists.
        save(1, ChannelField::TxFreq, "500");
        QCOMPARE(r.TxFreq.text(), QString("48000000"));
        QCOMPARE(r.TxFlag, 0);
        QCOMPARE(prompter.shown, QStringList{"Frequency is out of range."});
        QVERIFY(HasTxFreq(r));
    }

    // TX keeps the 438.125 MHz copied at creation; changing RX does not copy it again.
    void rxFrequencyChangeKeepsTheChannel() {
        create(1);
        save(1, ChannelField::RxFreq, "445.5");
        QCOMPARE(record(1).RxFreq.text(), QString("44550000"));
        QCOMPARE(record(1).TxFreq.text(), QString("43812500"));
        QCOMPARE(doc->Image.ChannelCount, 1);
    }

    // Names map to codes: D023N is 0201, D023I is 0301, 67.0 is 0100, None is FFFF. A new tone
    // copies to the other column only when both were none, saving None ends repeater lockout 2 (to
    // 1), and an unknown name changes nothing.
    void tonesFollowEachOther_data() {
        QTest::addColumn<ChannelField>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rxBefore");
        QTest::addColumn<QString>("txBefore");
        QTest::addColumn<int>("lockoutBefore");
        QTest::addColumn<QString>("rxAfter");
        QTest::addColumn<QString>("txAfter");
        QTest::addColumn<int>("lockoutAfter");
        const auto rx = ChannelField::RxTone, tx = ChannelField::TxTone;
        QTest::newRow("decode sets encode") << rx << "D023N"
                                            << "FFFF"
                                            << "FFFF" << 0 << "0201"
                                            << "0201" << 0;
        QTest::newRow("encode sets decode") << tx << "67.0"
                                            << "FFFF"
                                            << "FFFF" << 0 << "0100"
                                            << "0100" << 0;
        QTest::newRow("decode alone") << rx << "67.0"
                                      << "FFFF"
                                      << "0105" << 0 << "0100"
                                      << "0105" << 0;
        QTest::newRow("encode alone") << tx << "D023I"
                                      << "0100"
                                      << "0100" << 2 << "0100"
                                      << "0301" << 2;
        QTest::newRow("no decode ends repeater") << rx << "None"
                                                 << "0100"
                                                 << "0100" << 2 << "FFFF"
                                                 << "0100" << 1;
        QTest::newRow("none on both") << tx << "None"
                                      << "FFFF"
                                      << "FFFF" << 2 << "FFFF"
                                      << "FFFF" << 1;
        QTest::newRow("encode without decode") << tx << "67.0"
                                               << "FFFF"
                                               << "0105" << 2 << "FFFF"
                                               << "0100" << 2;
        QTest::newRow("unknown name") << rx << "70.0"
                                      << "0100"
                                      << "0105" << 2 << "0100"
                                      << "0105" << 2;
    }
    // The lockout column starts at lockoutBefore to show which saves end repeater lockout 2.
    void tonesFollowEachOther() {
        QFETCH(ChannelField, code);
        QFETCH(QString, name);
        QFETCH(QString, rxBefore);
        QFETCH(QString, txBefore);
        QFETCH(int, lockoutBefore);
        QFETCH(QString, rxAfter);
        QFETCH(QString, txAfter);
        QFETCH(int, lockoutAfter);
        create(1);
        ChannelRecord& r = record(1);
        r.RxTone.setPadded(rxBefore);
        r.TxTone.setPadded(txBefore);
        r.BusyLockout = int16_t(lockoutBefore);
        save(1, code, name);
        QCOMPARE(r.RxTone.text(), rxAfter);
        QCOMPARE(r.TxTone.text(), txAfter);
        QCOMPARE(r.BusyLockout, lockoutAfter);
    }

    // OptSignal starts at 1. None resets lockout 3 and unmute 2 to 0 but keeps carrier lockout 1;
    // DTMF keeps both. FleetSync with no decode tone drops repeater lockout 2 to 1; the unknown
    // "Morse" leaves everything as it was.
    void optionalSignallingReleasesWhatDependsOnIt_data() {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("rxTone");
        QTest::addColumn<int>("lockoutBefore");
        QTest::addColumn<int>("unmuteBefore");
        QTest::addColumn<int>("signalAfter");
        QTest::addColumn<int>("lockoutAfter");
        QTest::addColumn<int>("unmuteAfter");
        QTest::newRow("none resets") << "None"
                                     << "0100" << 3 << 2 << 0 << 0 << 0;
        QTest::newRow("none keeps carrier") << "None"
                                            << "0100" << 1 << 0 << 0 << 1 << 0;
        QTest::newRow("dtmf keeps") << "DTMF"
                                    << "0100" << 3 << 2 << 1 << 3 << 2;
        QTest::newRow("repeater needs a tone") << "FleetSync"
                                               << "FFFF" << 2 << 1 << 2 << 1 << 1;
        QTest::newRow("unknown text") << "Morse"
                                      << "0100" << 3 << 1 << 1 << 3 << 1;
    }
    void optionalSignallingReleasesWhatDependsOnIt() {
        QFETCH(QString, signal);
        QFETCH(QString, rxTone);
        QFETCH(int, lockoutBefore);
        QFETCH(int, unmuteBefore);
        QFETCH(int, signalAfter);
        QFETCH(int, lockoutAfter);
        QFETCH(int, unmuteAfter);
        create(1);
        ChannelRecord& r = record(1);
        r.OptSignal = 1;
        r.RxTone.setPadded(rxTone);
        r.BusyLockout = int16_t(lockoutBefore);
        r.SpUnmute = int16_t(unmuteBefore);
        save(1, ChannelField::OptSignal, signal);
        QCOMPARE(r.OptSignal, signalAfter);
        QCOMPARE(r.BusyLockout, lockoutAfter);
        QCOMPARE(r.SpUnmute, unmuteAfter);
    }

    // Start values are set in storesValueTexts so unknown texts visibly keep them: "Low" under
    // Chinese keeps High (1), and "9" or "x" keeps memory 3. Memory texts 1 to 8 store 0 to 7.
    // CTCSS is stored in tenths and clamped to 670..2503, while "abc" keeps 1000. "40000" for a
    // spare, beyond int16_t, stores 0.
    void storesValueTexts_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<ChannelField>("code");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("stored");
        const int en = LangEnglish, zh = LangChinese;
        QTest::newRow("low") << en << ChannelField::TxPower << "Low" << 0;
        QTest::newRow("chinese low") << zh << ChannelField::TxPower << "低" << 0;
        QTest::newRow("english text in chinese") << zh << ChannelField::TxPower << "Low" << 1;
        QTest::newRow("del") << en << ChannelField::ScanAdd << "Del" << 0;
        QTest::newRow("chinese add") << zh << ChannelField::ScanAdd << "加入" << 1;
        QTest::newRow("ptt off") << en << ChannelField::PttId << "Off" << 0;
        QTest::newRow("narrow") << en << ChannelField::Spacing << "12.5K(Narrow)" << 0;
        QTest::newRow("unmute") << en << ChannelField::SpUnmute << "QT/DQT or Opt.Sig" << 2;
        QTest::newRow("unmute carrier")
            << en << ChannelField::SpUnmute << "Carrier + Opt.Sig." << 1;
        QTest::newRow("unmute unknown") << en << ChannelField::SpUnmute << "Always" << 1;
        QTest::newRow("lockout") << en << ChannelField::BusyLockout << "Option Signalling" << 3;
        QTest::newRow("chinese lockout") << zh << ChannelField::BusyLockout << "中继" << 2;
        QTest::newRow("lockout unknown") << en << ChannelField::BusyLockout << "Sometimes" << 1;
        QTest::newRow("memory 1") << en << ChannelField::AutodialMemory << "1" << 0;
        QTest::newRow("memory 8") << en << ChannelField::AutodialMemory << "8" << 7;
        QTest::newRow("memory 9") << en << ChannelField::AutodialMemory << "9" << 3;
        QTest::newRow("memory text") << en << ChannelField::AutodialMemory << "x" << 3;
        QTest::newRow("spare 2") << en << ChannelField::ChSpare2 << "12" << 12;
        QTest::newRow("spare 3") << en << ChannelField::ChSpare3 << "-3" << -3;
        QTest::newRow("spare overflow") << en << ChannelField::ChSpare3 << "40000" << 0;
        QTest::newRow("scan flag") << en << ChannelField::ScanAddFlag << "0" << 0;
        QTest::newRow("reverse") << en << ChannelField::Reverse << "1" << 1;
        QTest::newRow("talk around") << en << ChannelField::TalkAround << "1" << 1;
        QTest::newRow("ctcss") << en << ChannelField::CustomCtcss << "123.4" << 1234;
        QTest::newRow("ctcss above") << en << ChannelField::CustomCtcss << "300" << 2503;
        QTest::newRow("ctcss below") << en << ChannelField::CustomCtcss << "50" << 670;
        QTest::newRow("ctcss text") << en << ChannelField::CustomCtcss << "abc" << 1000;
    }
    // The channel is created in English; the language switches only for the save under test.
    void storesValueTexts() {
        QFETCH(int, lang);
        QFETCH(ChannelField, code);
        QFETCH(QString, value);
        QFETCH(int, stored);
        create(1);
        ChannelRecord& r = record(1);
        r.SpUnmute = 1;
        r.BusyLockout = 1;
        // A decode tone is present, so unmute values that need a tone can stand.
        r.RxTone.setPadded(QByteArrayView("0100"));
        r.AutodialMemory = 3;
        r.CustomCtcss = 1000;
        setLangIndex(lang);
        save(1, code, value);
        QCOMPARE(storedValue(r, code), stored);
    }

    // The check-box path passes numbers instead of texts.
    void checkBoxValuesAreNumbers() {
        create(1);
        SaveChannelCell(*doc, 1, 1, ChannelField::ScanAddFlag, 0);
        SaveChannelCell(*doc, 1, 1, ChannelField::TalkAround, 1);
        QCOMPARE(record(1).ScanAdd, 0);
        QCOMPARE(record(1).TalkAround, 1);
    }

    // The unmute text depends on the decode tone: value 1 shows "Carrier + Opt.Sig." with no tone
    // and "QT/DQT + Opt.Sig." with 0100. Values outside a list show as empty text, memory 7 shows
    // "8" and CTCSS 885 shows "88.5".
    void displayTexts_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<ChannelField>("code");
        QTest::addColumn<QString>("rxTone");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        const int en = LangEnglish, zh = LangChinese;
        QTest::newRow("no decode") << en << ChannelField::RxTone << "FFFF" << 0 << "None";
        QTest::newRow("chinese none") << zh << ChannelField::RxTone << "FFFF" << 0 << "无";
        QTest::newRow("dcs") << en << ChannelField::RxTone << "0265" << 0 << "D631N";
        QTest::newRow("power") << en << ChannelField::TxPower << "FFFF" << 0 << "Low";
        QTest::newRow("chinese power") << zh << ChannelField::TxPower << "FFFF" << 1 << "高";
        QTest::newRow("power out of range") << en << ChannelField::TxPower << "FFFF" << 5 << "";
        QTest::newRow("add") << en << ChannelField::ScanAdd << "FFFF" << 1 << "Add";
        QTest::newRow("del") << en << ChannelField::ScanAdd << "FFFF" << 0 << "Del";
        QTest::newRow("scan add out of range") << en << ChannelField::ScanAdd << "FFFF" << 2 << "";
        QTest::newRow("fleetsync") << en << ChannelField::OptSignal << "FFFF" << 2 << "FleetSync";
        QTest::newRow("ptt") << en << ChannelField::PttId << "FFFF" << 1 << "On";
        QTest::newRow("spacing") << en << ChannelField::Spacing << "FFFF" << 0 << "12.5K(Narrow)";
        QTest::newRow("unmute carrier")
            << en << ChannelField::SpUnmute << "FFFF" << 1 << "Carrier + Opt.Sig.";
        QTest::newRow("unmute tone")
            << en << ChannelField::SpUnmute << "0100" << 1 << "QT/DQT + Opt.Sig.";
        QTest::newRow("lockout") << en << ChannelField::BusyLockout << "FFFF" << 3
                                 << "Option Signalling";
        QTest::newRow("memory") << en << ChannelField::AutodialMemory << "FFFF" << 7 << "8";
        QTest::newRow("ctcss") << en << ChannelField::CustomCtcss << "FFFF" << 885 << "88.5";
    }
    void displayTexts() {
        QFETCH(int, lang);
        QFETCH(ChannelField, code);
        QFETCH(QString, rxTone);
        QFETCH(int, value);
        QFETCH(QString, text);
        setLangIndex(lang);
        ChannelRecord r;
        r.RxTone.setPadded(rxTone);
        // Every listed field gets the same value, so one row serves whichever field code is read.
        const int16_t v = int16_t(value);
        r.TxPower = r.ScanAdd = r.OptSignal = r.PttId = r.Spacing = r.SpUnmute = r.BusyLockout =
            r.AutodialMemory = r.CustomCtcss = v;
        QCOMPARE(ChannelFieldText(r, code), text);
    }

    // Every text shown for a stored value commits back to that value, in both languages.
    void shownTextsCommitBackToTheirValue_data() {
        QTest::addColumn<int>("lang");
        QTest::newRow("english") << int(LangEnglish);
        QTest::newRow("chinese") << int(LangChinese);
    }
    // Each field's shown text for every stored value below its count must set that value again,
    // with and without a decode tone, since unmute texts change with the tone.
    void shownTextsCommitBackToTheirValue() {
        QFETCH(int, lang);
        setLangIndex(lang);
        create(1);
        ChannelRecord& r = record(1);
        // Lockout 3 and unmute 2 stand only while option signalling is on.
        r.OptSignal = 1; // lets every unmute and lockout value stand
        const QList<QPair<ChannelField, int>> fields{
            {ChannelField::TxPower, 2},        {ChannelField::ScanAdd, 2},
            {ChannelField::PttId, 2},          {ChannelField::Spacing, 2},
            {ChannelField::SpUnmute, 3},       {ChannelField::BusyLockout, 4},
            {ChannelField::AutodialMemory, 8}, {ChannelField::OptSignal, 3}};
        for (const char* tone : {"FFFF", "0100"}) {
            r.RxTone.setPadded(QByteArrayView(tone));
            for (const auto& [code, count] : fields) {
                for (int value = 0; value < count; ++value) {
                    // The shown text comes from a copy, so the record itself changes only through
                    // SetChannelField.
                    ChannelRecord shown = r;
                    shown.TxPower = shown.ScanAdd = shown.PttId = shown.Spacing = shown.SpUnmute =
                        shown.BusyLockout = shown.AutodialMemory = shown.OptSignal = int16_t(value);
                    const QString text = ChannelFieldText(shown, code);
                    // An empty text means a value has no shown text; the message names the field
                    // by number.
                    QVERIFY2(!text.isEmpty(), qPrintable(QString::number(int(code))));
                    SetChannelField(*doc, 1, code, text);
                    QCOMPARE(storedValue(r, code), int16_t(value));
                    // Saving OptSignal itself may leave 0 (None), which would reset the lockout
                    // and unmute values of the next round.
                    r.OptSignal = 1;
                }
            }
        }
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(ChannelOpsTest)
#include "tst_channel_ops.moc"
