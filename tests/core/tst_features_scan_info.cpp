/*
 * Checks the scan-information screen's rules: which revert-channel entries each priority mode
 * offers and the codes behind them, and which lists each mode enables. It also checks how scan
 * times are stored in tenths of a second and which channels fill a group's priority list. The mode
 * decides the entry set, so a stored revert code is looked up within that set. On a mode change
 * the code is replaced by the code of the entry at the same position.
 */
#include "core/features/scan_info.h"
#include "core/image/radio_image.h"
#include "core/lang/captions_features.h"

#include <QtTest>

using namespace zrp;

class ScanInfoTest : public QObject {
    Q_OBJECT

private slots:
    // Mode 0 offers the two Selected entries, mode 2 the two Priority entries and mode 1 all four;
    // an unknown mode falls back to the full table. RevertCodes must list one code per offered
    // entry.
    void eachModeOffersItsRevertEntries_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("None") << 0 << QStringList{"Selected", "Selected+Talk Back"};
        QTest::newRow("Fixd") << 1
                              << QStringList{"Selected", "Selected+Talk Back", "Priority",
                                             "Priority+Talk Back"};
        QTest::newRow("Selected") << 2 << QStringList{"Priority", "Priority+Talk Back"};
        QTest::newRow("no entry") << 7 << ScanInfoText::RevertChannels.texts(LangEnglish);
    }
    void eachModeOffersItsRevertEntries() {
        QFETCH(int, mode);
        QFETCH(QStringList, entries);
        QCOMPARE(RevertEntries(mode, LangEnglish), entries);
        QCOMPARE(RevertCodes(mode).size(), entries.size());
    }

    // The code a mode change stores is the code of the entry it selects.
    void revertCodeFollowsTheMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("stored");
        // Entries match by position across modes. In mode 0, code 3 (Priority+Talk Back in mode
        // 1's list) selects entry 1, whose code is 1. In mode 2, code 0 selects entry 0, whose
        // code is 2. A code with no entry is stored unchanged.
        QTest::newRow("Fixd keeps 3") << 1 << 3 << 3 << 3;
        QTest::newRow("Selected keeps 3") << 2 << 3 << 1 << 3;
        QTest::newRow("None turns 3 into 1") << 0 << 3 << 1 << 1;
        QTest::newRow("Selected turns 0 into 2") << 2 << 0 << 0 << 2;
        QTest::newRow("None keeps 1") << 0 << 1 << 1 << 1;
        QTest::newRow("code 4 has none") << 0 << 4 << -1 << 4;
        QTest::newRow("code -1 has none") << 1 << -1 << -1 << -1;
    }
    void revertCodeFollowsTheMode() {
        QFETCH(int, mode);
        QFETCH(int, code);
        QFETCH(int, entry);
        QFETCH(int, stored);
        QCOMPARE(RevertEntryOfCode(mode, code), entry);
        // With no entry the old code stands; otherwise the stored code is the one behind the entry
        // in this mode's code list.
        QCOMPARE(entry < 0 ? code : RevertCodes(mode).at(entry), stored);
    }

    // Fixed enables both look-back and the priority channel list, Selected enables only look-back,
    // and None and unknown modes enable neither. The priority list also needs its own flag set.
    void modesEnableTheirLists() {
        QCOMPARE(ScanEnablingOf(PriorityNone).lookBack, false);
        QCOMPARE(ScanEnablingOf(PriorityNone).priorityChannels, false);
        QCOMPARE(ScanEnablingOf(PriorityFixed).lookBack, true);
        QCOMPARE(ScanEnablingOf(PriorityFixed).priorityChannels, true);
        QCOMPARE(ScanEnablingOf(PrioritySelected).lookBack, true);
        QCOMPARE(ScanEnablingOf(PrioritySelected).priorityChannels, false);
        QCOMPARE(ScanEnablingOf(3).lookBack || ScanEnablingOf(3).priorityChannels, false);
        QVERIFY(PriorityChannelListEnabled(PriorityFixed, true));
        QVERIFY(!PriorityChannelListEnabled(PriorityFixed, false));
        QVERIFY(!PriorityChannelListEnabled(PrioritySelected, true));
    }

    // Entries step by 0.5 s from 1.0, so entry = (tenths − 10) / 5, giving 30 → 4 and 50 → 8.
    // Codes off the half-second grid, below 1.0 or past 5.0 select nothing.
    void scanTimesInTenths_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("entry");
        QTest::newRow("1.0") << 10 << 0;
        QTest::newRow("2.0") << 20 << 2;
        QTest::newRow("3.0") << 30 << 4;
        QTest::newRow("5.0") << 50 << 8;
        QTest::newRow("2.1 has none") << 21 << -1;
        QTest::newRow("5.5 has none") << 55 << -1;
        QTest::newRow("0 has none") << 0 << -1;
    }
    void scanTimesInTenths() {
        QFETCH(int, code);
        QFETCH(int, entry);
        QCOMPARE(ScanTimeEntryOfCode(code), entry);
        if (entry >= 0) QCOMPARE(ScanTimeCodeOfEntry(ScanTimeTexts().at(entry)), code);
    }

    // Parsing the shown text gives tenths directly, so "1.5" becomes 15.
    void aShownTimeStoresItsTenths() {
        QCOMPARE(ScanTimeCodeOfEntry(QStringLiteral("1.5")), 15);
        QCOMPARE(ScanTimeCodeOfEntry(QStringLiteral("4.5")), 45);
    }

    // Groups hold 16 channel numbers each, and rows are numbers within the group, in ascending
    // order. Group 3 spans 33 to 48, so 40, 35 and 48 give rows 8, 3 and 16. Channel number 0
    // falls in no group.
    void priorityChannelRowsAreTheGroupsChannelsAscending() {
        RadioImage image;
        // Positions count from 1, because ChannelCount is raised before each record is written.
        for (const int no : {40, 20, 35, 48, 49, 0})
            image.channel(++image.ChannelCount).ChannelNo = int16_t(no);
        QCOMPARE(PriorityChannelRows(image, 3), (QList<int>{3, 8, 16}));
        QCOMPARE(PriorityChannelRows(image, 2), (QList<int>{4}));
        QCOMPARE(PriorityChannelRows(image, 4), (QList<int>{1}));
        QCOMPARE(PriorityChannelRows(image, 1), QList<int>{});
        // Records past the count are stale and do not count.
        image.ChannelCount = 2;
        QCOMPARE(PriorityChannelRows(image, 3), (QList<int>{8}));
    }
};

QTEST_GUILESS_MAIN(ScanInfoTest)
#include "tst_features_scan_info.moc"
