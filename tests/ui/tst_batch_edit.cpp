/*
 * Exercises the batch channel edit window against a real document with the channel table open.
 * init builds a fresh BatchFixture and a FrmCHBatch over its document and the program's batch item
 * settings, then waits until the window is active; cleanup drops the window before the fixture it
 * refers to. Cases drive the controls by object name, clicking and typing as a user would. They
 * then check the channel records, the table's shown cells, the prompter's messages and the
 * BatchFun.ini flags file.
 */
#include "core/app/prompter.h"
#include "core/channels/batch.h"
#include "core/channels/channel_ops.h"
#include "core/image/codecs.h"
#include "core/image/document.h"
#include "feature_test_support.h"
#include "ui/channels/frm_ch_batch.h"
#include "ui/channels/frm_comm_ch_info.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace zrp;

namespace {

// A document without channels, its channel table and the start-up of the
// channel windows in a fresh program folder.
struct BatchFixture {
    BatchFixture() : folder(true) {
        setLangIndex(LangEnglish);
        table.show();
    }
    // Members are built in declaration order: the folder comes first, so ZRP614TX_HOME already
    // points at it when the program root and the table are made.
    test::ProgramFolder folder;
    ScriptedPrompter prompter;
    ui::ProgramRoot program{prompter};
    // Bound to the program root's document, so `program` must stay declared before it.
    Document& doc = program.document();
    ui::FrmCommChInfo table{program};
};

} // namespace

// The batch channel edit over a document with the channel table open beside
// it, driven through its named controls.
class TestBatchEdit : public QObject {
    Q_OBJECT

private:
    // Reset after `batch` in cleanup, because the window holds the fixture's document.
    std::unique_ptr<BatchFixture> f;
    std::unique_ptr<ui::FrmCHBatch> batch;

    // A missing name aborts the whole run with qFatal rather than failing one case, because
    // callers use the pointer at once.
    template <typename T = QWidget> T* get(const QString& name) const {
        T* widget = batch->findChild<T*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    // Clicks a button; check boxes and options on their mark, which is where
    // they take clicks whatever the width of the box.
    void click(const QString& name) {
        QWidget* widget = get(name);
        const bool marked = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
        // With a height of 20, a check box is clicked at (6, 10), on its mark; any other widget is
        // clicked at its centre.
        const QPoint at = marked ? QPoint(6, widget->height() / 2) : widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }
    // Types into a box as a user does; Enter moves on, which normalises the box.
    void typeInto(const QString& name, const QString& text) {
        auto* field = get<QLineEdit>(name);
        field->setFocus(Qt::MouseFocusReason);
        // Select all, then Backspace, empties the box through key events, so rules that act on
        // typing act here too.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // Return ends the edit; the box's limited or normalised text is what
        // boxesKeepTheirValuesInRange reads.
        QTest::keyClick(field, Qt::Key_Return);
    }
    void applyToRange(int first, int last) {
        // Option1_1 enables the range boxes, which stay disabled until it is chosen.
        click(QStringLiteral("Option1_1"));
        typeInto(QStringLiteral("Text1_0"), QString::number(first));
        typeInto(QStringLiteral("Text1_1"), QString::number(last));
    }
    const ChannelRecord* record(int channelNo) const { return test::recordOf(f->doc, channelNo); }
    const ChannelRecord& channel(int channelNo) const { return test::channelOf(f->doc, channelNo); }
    QString tableCell(int row, int column) const {
        auto* grid = f->table.findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        // Rows count from 1 like channel rows; in these cases column 1 is RX, 2 TX, 3 decode and 5
        // power.
        return grid->model()->index(row - 1, column).data().toString();
    }
    // Empty when the file is missing; it holds one byte per batch item.
    QByteArray flagsFile() const { return f->folder.read(QStringLiteral("BatchFun.ini")); }

private slots:
    void init() {
        f = std::make_unique<BatchFixture>();
        batch = std::make_unique<ui::FrmCHBatch>(f->doc, f->program.state().batchItems);
        batch->show();
        batch->activateWindow();
        // Until the window is active, clicks and key focus may not reach it.
        QVERIFY(QTest::qWaitForWindowActive(batch.get()));
    }
    void cleanup() {
        batch.reset();
        f.reset();
    }

    void showsTheTextsOfTheLanguageFile() {
        // These texts come from the shipped English language file copied into the folder.
        QCOMPARE(batch->windowTitle(), QStringLiteral("Batch Channel Edit"));
        QCOMPARE(get<QRadioButton>(QStringLiteral("Option1_0"))->text(),
                 QStringLiteral("All Channels"));
        QCOMPARE(get<QCheckBox>(QStringLiteral("Check2_6"))->text(), QStringLiteral("TX Power"));
        QCOMPARE(get<QCheckBox>(QStringLiteral("Check2_22"))->text(),
                 QStringLiteral("Define CTCSS"));
        QCOMPARE(test::itemsOf(get<QComboBox>(QStringLiteral("Combo1_5"))),
                 (QStringList{"12.5K(Narrow)", "25K(Wide)"}));
        QCOMPARE(get<QLineEdit>(QStringLiteral("Text2_0"))->text(), QStringLiteral("400.00000"));
        QCOMPARE(get<QLineEdit>(QStringLiteral("Text3"))->text(), QStringLiteral("88.5"));
        QCOMPARE(get<QPushButton>(QStringLiteral("CommandFun"))->text(),
                 QStringLiteral("Select &Items >>"));
        // CommandFun switches between the values page and the item page, and its caption names the
        // page it leads to.
        click(QStringLiteral("CommandFun"));
        QCOMPARE(get<QPushButton>(QStringLiteral("CommandFun"))->text(),
                 QStringLiteral("Edit &Values >>"));
    }

    void fillsEveryChannelFromAStartFrequency() {
        // Start 430 MHz, step 12.5 kHz, all channels: channel n gets 430 + (n - 1) * 0.0125 MHz.
        typeInto(QStringLiteral("Text2_0"), QStringLiteral("430"));
        typeInto(QStringLiteral("Text2_1"), QStringLiteral("12.5"));
        click(QStringLiteral("CommandApply"));

        QCOMPARE(f->doc.Image.channelCount(), 128);
        QCOMPARE(channel(1).RxFreq.text(), QStringLiteral("43000000"));
        // Channel 17 is 430 + 16 * 0.0125 = 430.2 MHz, stored in units of 10 Hz as 43020000;
        // channel 128 gives 431.5875 MHz.
        QCOMPARE(channel(17).RxFreq.text(), QStringLiteral("43020000"));
        QCOMPARE(channel(128).RxFreq.text(), QStringLiteral("43158750"));
        // With no offset chosen, TX equals RX.
        QCOMPARE(channel(17).TxFreq.text(), QStringLiteral("43020000"));
        QCOMPARE(tableCell(2, 1), QStringLiteral("430.01250"));
        // Row 2 shows 430.0125 with five decimals, and power shows Low.
        QCOMPARE(tableCell(2, 5), QStringLiteral("Low"));
        QVERIFY(batch->isVisible());
        QVERIFY(f->prompter.shown.isEmpty());
    }

    void aReversedRangeIsTakenInOrder() {
        // Given as 20 then 10, the range is taken as 10..20, which is eleven channels.
        applyToRange(20, 10);
        typeInto(QStringLiteral("Text2_0"), QStringLiteral("440"));
        typeInto(QStringLiteral("Text2_1"), QStringLiteral("25"));
        click(QStringLiteral("CommandApply"));
        QCOMPARE(f->doc.Image.channelCount(), 11);
        QCOMPARE(channel(10).RxFreq.text(), QStringLiteral("44000000"));
        // Channel 20 is ten 25 kHz steps above 440, which is 440.25 MHz.
        QCOMPARE(channel(20).RxFreq.text(), QStringLiteral("44025000"));
        QVERIFY(!record(9));
        QVERIFY(!record(21));
    }

    void clearsTheChannelsOutsideTheRange() {
        for (int no = 1; no <= 10; ++no)
            CreateChannel(f->doc, 1, no, QStringLiteral("450"));
        applyToRange(5, 8);
        // Check4 makes channels 1..4 and 9..10 lose their records.
        click(QStringLiteral("Check4"));
        // Only TX power takes part: the values of 5..8 stay, the rest goes.
        click(QStringLiteral("CommandFun"));
        // SelNone unticks every item, so TX power is the only value written.
        click(QStringLiteral("CommandSelNone"));
        click(QStringLiteral("Check2_6"));
        click(QStringLiteral("CommandApply"));
        QCOMPARE(f->doc.Image.channelCount(), 4);
        for (int no = 5; no <= 8; ++no) {
            QVERIFY(record(no));
            QCOMPARE(channel(no).RxFreq.text(), QStringLiteral("45000000"));
            // TX power 0 is what the table shows as Low.
            QCOMPARE(channel(no).TxPower, 0);
        }
        QCOMPARE(tableCell(1, 1), QString());
        QCOMPARE(tableCell(5, 5), QStringLiteral("Low"));
    }

    void tonesWalkThroughTheToneList_data() {
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<QList<int>>("walk");
        QTest::addRow("into Define and DCS") << 50 << QList<int>{50, 51, 52, 53};
        // Index 283 is followed by 0: the walk wraps to the start of the list.
        QTest::addRow("back to None") << 282 << QList<int>{282, 283, 0, 1};
    }
    void tonesWalkThroughTheToneList() {
        QFETCH(int, startIndex);
        // walk[i] is the tone-list index expected on channel i + 1.
        QFETCH(QList<int>, walk);
        const QStringList tones = ToneList();
        applyToRange(1, 4);
        typeInto(QStringLiteral("Text2_0"), QStringLiteral("440"));
        QVERIFY(test::chooseEntry(get<QComboBox>(QStringLiteral("Combo1_0")), tones[startIndex]));
        // With 1 here, each next channel takes the next entry of the tone list.
        typeInto(QStringLiteral("Text2_5"), QStringLiteral("1"));
        click(QStringLiteral("CommandApply"));
        // Pins index 50 to 254.1, the entry the first case starts from.
        if (startIndex == 50) QCOMPARE(tones[startIndex], QStringLiteral("254.1"));
        for (int no = 1; no <= 4; ++no) {
            // The stored code is turned back into list text by CodeToTone before comparing.
            QCOMPARE(CodeToTone(channel(no).RxTone.text()), tones[walk[no - 1]]);
            // Encode follows decode, "FFFF" included.
            QCOMPARE(channel(no).TxTone, channel(no).RxTone);
        }
        // Row 2's decode column shows channel 2's tone.
        QCOMPARE(tableCell(2, 3), tones[walk[1]]);
    }

    void everyValueControlReachesTheChannels() {
        // Check2_22 lies on the item page: switch there, tick Define CTCSS so that Text3 appears,
        // then switch back.
        click(QStringLiteral("CommandFun"));
        click(QStringLiteral("Check2_22"));
        click(QStringLiteral("CommandFun"));
        applyToRange(1, 2);
        typeInto(QStringLiteral("Text2_0"), QStringLiteral("440"));
        click(QStringLiteral("Option3_1"));
        // An offset of 5 MHz with Option4_1 puts TX at 440 - 5 = 435 MHz.
        typeInto(QStringLiteral("Text2_2"), QStringLiteral("5"));
        click(QStringLiteral("Option4_1"));
        QVERIFY(
            test::chooseEntry(get<QComboBox>(QStringLiteral("Combo1_0")), QStringLiteral("67.0")));
        QVERIFY(
            test::chooseEntry(get<QComboBox>(QStringLiteral("Combo1_2")), QStringLiteral("High")));
        QVERIFY(test::chooseEntry(get<QComboBox>(QStringLiteral("Combo1_5")),
                                  QStringLiteral("25K(Wide)")));
        QVERIFY(test::chooseEntry(get<QComboBox>(QStringLiteral("Combo1_6")),
                                  QStringLiteral("Repeater")));
        click(QStringLiteral("Check1_0"));
        click(QStringLiteral("Check1_4"));
        typeInto(QStringLiteral("Text3"), QStringLiteral("100"));
        click(QStringLiteral("CommandApply"));

        for (int no : {1, 2}) {
            const ChannelRecord& r = channel(no);
            QCOMPARE(r.RxFreq.text(), QStringLiteral("44000000"));
            QCOMPARE(r.TxFreq.text(), QStringLiteral("43500000"));
            // 67.0 Hz is stored as the code "0100", and encode takes the same code.
            QCOMPARE(r.RxTone.text(), QStringLiteral("0100"));
            QCOMPARE(r.TxTone.text(), QStringLiteral("0100"));
            QCOMPARE(r.TxPower, 1);
            QCOMPARE(r.Spacing, 1);
            QCOMPARE(r.BusyLockout, 2);
            QCOMPARE(r.ScanAdd, 1);
            QCOMPARE(r.Reverse, 1);
            QCOMPARE(r.TalkAround, 0);
            // The 100 typed into Text3 is kept as 1000.
            QCOMPARE(r.CustomCtcss, 1000);
        }
        // Only the range 1..2 was filled.
        QCOMPARE(f->doc.Image.channelCount(), 2);
        QCOMPARE(tableCell(2, 2), QStringLiteral("435.00000"));
    }

    void itemFlagsAreKeptInTheFile() {
        // Opening the window already wrote the file, one byte per item, holding the defaults.
        QCOMPARE(flagsFile().size(), BatchItemCount);
        const BatchItemFlags defaults = BatchItemFlags::defaults();
        QCOMPARE(flagsFile(),
                 QByteArray(reinterpret_cast<const char*>(defaults.bytes.data()), BatchItemCount));
        // Text3 stays hidden until Define CTCSS is ticked.
        QVERIFY(!get(QStringLiteral("Text3"))->isVisibleTo(batch.get()));

        click(QStringLiteral("CommandFun"));
        click(QStringLiteral("Check2_22"));
        // Each tick is saved at once, before the window closes.
        QCOMPARE(flagsFile().at(int(BatchItem::CustomCtcss)), char(1));
        click(QStringLiteral("Check2_0"));
        QCOMPARE(flagsFile().at(int(BatchItem::RxFreq)), char(0));
        click(QStringLiteral("CommandFun"));
        QVERIFY(get(QStringLiteral("Text3"))->isVisible());
        // Back on the values page Text3 shows, and the RX start box is hidden because RX frequency
        // is no longer ticked.
        QVERIFY(!get(QStringLiteral("Text2_0"))->isVisible());

        // The next start finds the choice.
        BatchItemSettings nextStart;
        // A fresh settings object reads the file the way the next start does.
        nextStart.InitBatchEdit();
        QVERIFY(nextStart.BatchItems().isOn(BatchItem::CustomCtcss));
        QVERIFY(!nextStart.BatchItems().isOn(BatchItem::RxFreq));
        ui::FrmCHBatch again(f->doc, nextStart);
        QVERIFY(again.findChild<QCheckBox*>(QStringLiteral("Check2_22"))->isChecked());
        QVERIFY(!again.findChild<QCheckBox*>(QStringLiteral("Check2_0"))->isChecked());
    }

    void controlsFollowTheirOptions() {
        const auto enabled = [this](const char* name) {
            return get(QLatin1String(name))->isEnabled();
        };
        QVERIFY(!enabled("Text1_0"));
        QVERIFY(!enabled("Check4"));
        // Choosing a range enables both range boxes and Check4.
        click(QStringLiteral("Option1_1"));
        QVERIFY(enabled("Text1_0") && enabled("Text1_1") && enabled("Check4"));

        QVERIFY(!enabled("Text2_2") && !enabled("Text2_3"));
        // Option3_1 enables the offset box and Option4_1, but not the controls that Option3_2
        // enables.
        click(QStringLiteral("Option3_1"));
        QVERIFY(enabled("Text2_2") && enabled("Option4_1"));
        QVERIFY(!enabled("Text2_3") && !enabled("Option5_0"));
        click(QStringLiteral("Option3_2"));
        QVERIFY(!enabled("Text2_2"));
        QVERIFY(enabled("Text2_3") && enabled("Text2_4") && enabled("Option5_1"));

        // Check3_0 disables the decode tone combo and the tone step box.
        click(QStringLiteral("Check3_0"));
        QVERIFY(!enabled("Combo1_0") && !enabled("Text2_5"));

        QVERIFY(!enabled("Check3_1") && !enabled("Combo1_1"));
        // Check3_2 enables Check3_1, Combo1_1 and Text2_6; ticking Check3_1 then disables Combo1_1
        // and Option10_0 again.
        click(QStringLiteral("Check3_2"));
        QVERIFY(enabled("Check3_1") && enabled("Combo1_1") && enabled("Text2_6"));
        click(QStringLiteral("Check3_1"));
        QVERIFY(!enabled("Combo1_1") && !enabled("Option10_0"));

        // Check1_3 and Check1_4 exclude each other: ticking one clears the other.
        click(QStringLiteral("Check1_4"));
        click(QStringLiteral("Check1_3"));
        QVERIFY(get<QCheckBox>(QStringLiteral("Check1_3"))->isChecked());
        QVERIFY(!get<QCheckBox>(QStringLiteral("Check1_4"))->isChecked());
    }

    void boxesKeepTheirValuesInRange_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // A number out of range is limited to the nearest bound, so 300 becomes 128.
        QTest::addRow("range above 128") << "Text1_0"
                                         << "300"
                                         << "128";
        QTest::addRow("range zero") << "Text1_1"
                                    << "0"
                                    << "1";
        QTest::addRow("step above 1000") << "Text2_1"
                                         << "5000"
                                         << "1000";
        // An RX start below the band, or no number at all, goes back to the earlier 400.00000
        // instead of to a bound.
        QTest::addRow("RX start below the band") << "Text2_0"
                                                 << "300"
                                                 << "400.00000";
        QTest::addRow("RX start only a point") << "Text2_0"
                                               << "."
                                               << "400.00000";
        // Trailing zeros of the offset are dropped.
        QTest::addRow("offset") << "Text2_2"
                                << "5.000"
                                << "5";
        QTest::addRow("CTCSS above") << "Text3"
                                     << "300"
                                     << "250.3";
        // Letters are refused at the keystroke, so only the digits land.
        QTest::addRow("letters are not typed") << "Text2_5"
                                               << "1x2"
                                               << "12";
    }
    void boxesKeepTheirValuesInRange() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Each box is first made enabled and visible: range, offset, and Define CTCSS for Text3.
        click(QStringLiteral("Option1_1"));
        click(QStringLiteral("Option3_1"));
        click(QStringLiteral("CommandFun"));
        click(QStringLiteral("Check2_22"));
        click(QStringLiteral("CommandFun"));
        typeInto(box, typed);
        QCOMPARE(get<QLineEdit>(box)->text(), shown);
    }
};

// Creates the application object and runs each test slot between init and cleanup.
QTEST_MAIN(TestBatchEdit)
#include "tst_batch_edit.moc"
