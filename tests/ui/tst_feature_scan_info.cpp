/*
 * Qt Test cases for the scan-information window, each against a fresh EditorFixture, with the
 * opened window kept in a member for the lookup helpers. The window edits the ScanInfo record: the
 * priority mode, a revert list whose entries depend on that mode, time lists stored in tenths of a
 * second, and one priority-channel list per group. groupList takes a one-based group, while
 * PriorityChannel is indexed from zero, so group 3 matches PriorityChannel[2]. The tests also
 * create and delete channels through the channel operations to check that the group lists follow
 * them while the window is open, and that the stored priority channels follow them while it is
 * closed.
 */
#include "core/channels/channel_ops.h"
#include "core/features/scan_info.h"
#include "feature_test_support.h"
#include "ui/common/window_names.h"

using namespace zrp;

class ScanInfoWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f;
    const QString name = ui::WindowName::FrmScanInfo;
    QWidget* window = nullptr;

    QComboBox* list(const QString& objectName) const {
        return window->findChild<QComboBox*>(objectName);
    }
    QComboBox* groupList(int group) const {
        // Appends the group number, 1 to GroupCount, to the object name.
        return list(QStringLiteral("ComboPriorityChannel%1").arg(group));
    }
    ScanInfoRecord& scan() { return f->doc.Image.ScanInfo; }
    // Every channel is created at 430.00000; only its group and row matter to these tests. Callers
    // wrap the result in QVERIFY.
    [[nodiscard]] bool addChannel(int group, int row) {
        ZRP_CHECK(CreateChannel(f->doc, group, row, QStringLiteral("430.00000")) > 0);
        return true;
    }
    [[nodiscard]] bool deleteChannel(int group, int row) {
        // DeleteChannel takes a position, so the channel number is first resolved with
        // FindChannel, which must return a position above 0.
        const int position = f->doc.FindChannel(ChannelNumber(group, row));
        ZRP_CHECK(position > 0);
        DeleteChannel(f->doc, position);
        return true;
    }

private slots:
    void init() { f = std::make_unique<test::EditorFixture>(); }
    void cleanup() {
        window = nullptr;
        f.reset();
    }

    void theStartImage() {
        window = f->openByMenu("mnuScanInfo", name);
        QVERIFY(window);
        QCOMPARE(f->openByTree(QStringLiteral("N4"), name), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Scan Information"));
        QCOMPARE(list("ComboPriority")->currentText(), QStringLiteral("None"));
        QCOMPARE(test::itemsOf(list("ComboRevert")),
                 (QStringList{"Selected", "Selected+Talk Back"}));
        QCOMPARE(list("ComboRevert")->currentText(), QStringLiteral("Selected+Talk Back"));
        QCOMPARE(list("ComboLookBackA")->currentText(), QStringLiteral("2.0"));
        QCOMPARE(list("ComboDropoutDelay")->currentText(), QStringLiteral("3.0"));
        QCOMPARE(test::itemsOf(list("ComboTxDwell")).size(), 9);
        // With priority "None", both look-back lists and every group list are disabled and the
        // group lists are empty. RevertChannel 1 is shown as "Selected+Talk Back".
        QVERIFY(!list("ComboLookBackA")->isEnabled());
        QVERIFY(!list("ComboLookBackB")->isEnabled());
        for (int g = 1; g <= GroupCount; ++g) {
            QVERIFY(!groupList(g)->isEnabled());
            QCOMPARE(groupList(g)->count(), 0);
        }
        QCOMPARE(scan().RevertChannel, 1);
    }

    void aTimeChoiceStoresItsTenths_data() {
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("code");
        // Time choices store tenths of a second: "1.5" stores 15 and "4.5" stores 45.
        QTest::newRow("TX dwell 1.5") << "ComboTxDwell"
                                      << "1.5" << 15;
        QTest::newRow("dropout 5.0") << "ComboDropoutDelay"
                                     << "5.0" << 50;
        QTest::newRow("look-back A 1.0") << "ComboLookBackA"
                                         << "1.0" << 10;
        QTest::newRow("look-back B 4.5") << "ComboLookBackB"
                                         << "4.5" << 45;
    }
    void aTimeChoiceStoresItsTenths() {
        QFETCH(QString, listName);
        QFETCH(QString, choice);
        QFETCH(int, code);
        scan().PriorityMode = PriorityFixed; // look-back times need a priority mode
        window = f->open(name);
        QVERIFY(test::chooseEntry(list(listName), choice));
        const ScanInfoRecord& s = scan();
        const QHash<QString, int> stored{{"ComboTxDwell", s.TxDwell},
                                         {"ComboDropoutDelay", s.DropoutDelay},
                                         {"ComboLookBackA", s.LookBackA},
                                         {"ComboLookBackB", s.LookBackB}};
        QCOMPARE(stored.value(listName), code);
    }

    void theRevertCodeFollowsTheMode() {
        scan().PriorityMode = PriorityFixed;
        scan().RevertChannel = 3;
        window = f->open(name);
        // Fixed mode offers four revert entries, and code 3 shows as "Priority+Talk Back".
        QCOMPARE(list("ComboRevert")->count(), 4);
        QCOMPARE(list("ComboRevert")->currentText(), QStringLiteral("Priority+Talk Back"));
        QVERIFY(list("ComboLookBackA")->isEnabled());
        QVERIFY(groupList(1)->isEnabled());

        // Switching to "Selected" cuts the revert list to two entries but keeps code 3, now shown
        // as the second entry. It enables look-back B and disables the group lists.
        QVERIFY(test::chooseEntry(list("ComboPriority"), QStringLiteral("Selected")));
        QCOMPARE(scan().PriorityMode, PrioritySelected);
        QCOMPARE(test::itemsOf(list("ComboRevert")),
                 (QStringList{"Priority", "Priority+Talk Back"}));
        QCOMPARE(list("ComboRevert")->currentText(), QStringLiteral("Priority+Talk Back"));
        QCOMPARE(scan().RevertChannel, 3);
        QVERIFY(list("ComboLookBackB")->isEnabled());
        QVERIFY(!groupList(1)->isEnabled());

        // Switching to "None" resets the revert code to 1; back in Fixd, choosing "Priority"
        // stores 2.
        QVERIFY(test::chooseEntry(list("ComboPriority"), QStringLiteral("None")));
        QCOMPARE(list("ComboRevert")->currentText(), QStringLiteral("Selected+Talk Back"));
        QCOMPARE(scan().RevertChannel, 1);
        QVERIFY(!list("ComboLookBackA")->isEnabled());

        QVERIFY(test::chooseEntry(list("ComboPriority"), QStringLiteral("Fixd")));
        QVERIFY(test::chooseEntry(list("ComboRevert"), QStringLiteral("Priority")));
        QCOMPARE(scan().RevertChannel, 2);
    }

    void priorityChannelListsOfferTheGroupsChannels() {
        // Channels are added out of row order to show that each group list is sorted by row: group
        // 3 lists "3" then "8".
        QVERIFY(addChannel(3, 8));
        QVERIFY(addChannel(3, 3));
        QVERIFY(addChannel(4, 1));
        scan().PriorityMode = PriorityFixed;
        scan().PriorityChannel[2] = 8;
        window = f->open(name);
        QCOMPARE(test::itemsOf(groupList(3)), (QStringList{"3", "8"}));
        QCOMPARE(groupList(3)->currentText(), QStringLiteral("8"));
        QVERIFY(test::chooseEntry(groupList(3), QStringLiteral("3")));
        QCOMPARE(scan().PriorityChannel[2], 3);
        QCOMPARE(test::itemsOf(groupList(4)), QStringList{"1"});
    }

    void theListsFollowChannelsWhileOpen() {
        QVERIFY(addChannel(2, 5));
        QVERIFY(addChannel(2, 9));
        scan().PriorityMode = PriorityFixed;
        scan().PriorityChannel[1] = 9;
        window = f->open(name);
        // A channel added while the window is open appears in its group's list at once, and the
        // selection of 9 is kept.
        QVERIFY(addChannel(2, 1));
        QCOMPARE(test::itemsOf(groupList(2)), (QStringList{"1", "5", "9"}));
        QCOMPARE(groupList(2)->currentText(), QStringLiteral("9"));
        QVERIFY(groupList(2)->isEnabled());
        QCOMPARE(scan().PriorityChannel[1], 9);

        QVERIFY(deleteChannel(2, 9));
        QCOMPARE(test::itemsOf(groupList(2)), (QStringList{"1", "5"}));
        QCOMPARE(groupList(2)->currentIndex(), -1);
        // Deleting the selected channel leaves no selection and disables the list.
        QVERIFY(!groupList(2)->isEnabled());
        QCOMPARE(scan().PriorityChannel[1], 9); // kept until the user picks one
    }

    void closedItLeavesTheRecheckToTheChannelOperations() {
        QVERIFY(addChannel(2, 2));
        QVERIFY(addChannel(2, 4));
        scan().PriorityChannel[1] = 4;
        window = f->open(name);
        // With the window closed, deleting channel 4 moves group 2's priority to the remaining
        // channel 2. Deleting that last channel then stores NoPriorityChannel.
        window->parentWidget()->close();
        QVERIFY(!f->isOpen(name));
        QVERIFY(deleteChannel(2, 4));
        QCOMPARE(scan().PriorityChannel[1], 2);
        QVERIFY(deleteChannel(2, 2));
        QCOMPARE(scan().PriorityChannel[1], NoPriorityChannel);
    }

    void codesWithoutAnEntrySurviveAShow() {
        // Codes with no entry in their lists must show no selection and survive a reopen. Choosing
        // Fixd afterwards stores the mode and leaves the revert code of 7 as it was.
        scan().PriorityMode = 5;
        scan().RevertChannel = 7;
        scan().LookBackA = 23;
        scan().TxDwell = 0;
        window = f->open(name);
        QCOMPARE(list("ComboPriority")->currentIndex(), -1);
        QCOMPARE(list("ComboRevert")->currentIndex(), -1);
        QCOMPARE(list("ComboLookBackA")->currentIndex(), -1);
        QCOMPARE(list("ComboTxDwell")->currentIndex(), -1);
        f->main->CloseCurAllWindows();
        window = f->open(name);
        QCOMPARE(scan().PriorityMode, 5);
        QCOMPARE(scan().RevertChannel, 7);
        QCOMPARE(scan().LookBackA, 23);
        QCOMPARE(scan().TxDwell, 0);
        QVERIFY(test::chooseEntry(list("ComboPriority"), QStringLiteral("Fixd")));
        QCOMPARE(scan().PriorityMode, PriorityFixed);
        QCOMPARE(scan().RevertChannel, 7);
    }

    void f1OnAListOpensItsOwnHelpPage_data() {
        QTest::addColumn<QString>("listName");
        QTest::addColumn<int>("context");
        // Each row pairs a list with its help context; group lists run from 3507 for group 1 to
        // 3514 for group 8.
        QTest::newRow("priority") << "ComboPriority" << 3501;
        QTest::newRow("look-back B") << "ComboLookBackB" << 3503;
        QTest::newRow("revert") << "ComboRevert" << 3504;
        QTest::newRow("TX dwell") << "ComboTxDwell" << 3506;
        QTest::newRow("group 1") << "ComboPriorityChannel1" << 3507;
        QTest::newRow("group 8") << "ComboPriorityChannel8" << 3514;
    }
    void f1OnAListOpensItsOwnHelpPage() {
        QFETCH(QString, listName);
        QFETCH(int, context);
        QVERIFY(f->installHelp());
        scan().PriorityMode = PriorityFixed; // every list usable
        window = f->open(name);
        const QUrl page = test::EditorFixture::helpPage(context);
        // The neighbouring context must give a different page, so a match cannot come from a
        // shared page.
        QVERIFY(page != test::EditorFixture::helpPage(context - 1));
        delete ui::HelpWindow::instance();
        list(listName)->setFocus();
        QTest::keyClick(list(listName), Qt::Key_F1);
        QCOMPARE(test::EditorFixture::shownHelpPage(), page);
    }

    void aLanguageSwitchShowsTheSameChoicesInChinese() {
        scan().PriorityMode = PriorityFixed;
        scan().RevertChannel = 3;
        window = f->open(name);
        setLangIndex(LangChinese);
        f->main->CloseCurAllWindows();
        window = f->open(name);
        QCOMPARE(window->windowTitle(), QStringLiteral("扫描信息"));
        QCOMPARE(list("ComboPriority")->currentText(), QStringLiteral("固定"));
        QCOMPARE(list("ComboRevert")->currentText(), QStringLiteral("优先信道+回话"));
        QVERIFY(test::chooseEntry(list("ComboRevert"), QStringLiteral("选定信道")));
        // In Chinese, "选定信道" stores revert code 0.
        QCOMPARE(scan().RevertChannel, 0);
    }
};

QTEST_MAIN(ScanInfoWindowTest)
#include "tst_feature_scan_info.moc"
