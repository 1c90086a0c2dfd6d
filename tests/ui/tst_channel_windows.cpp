/*
 * Drives the channel table window and the channel edit dialog only through simulated clicks and
 * key presses on controls found by object name, then checks both the grid's shown text and the
 * channel records in the document. Every test gets a fresh fixture from init, which gives the main
 * window the focus and opens the table. The helpers turn the table's 1-based rows into model
 * indexes, click cell centres, type into whichever editor is open, and create channels directly in
 * the document when a test needs rows it does not type. Data-driven tests take their rows from the
 * matching _data functions. The last full-program test swaps the fixture for a shell that saves
 * and reopens a file.
 */
#include "core/channels/channel_ops.h"
#include "core/image/codecs.h"
#include "core/image/image_packing.h"
#include "feature_test_support.h"
#include "main_fixture.h"
#include "ui/channels/frm_ch_info_edit.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/common/message_box_prompter.h"
#include "ui/common/window_names.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace zrp;

// The channel table and the channel edit dialog inside the main window, driven
// by mouse and keys on their named controls.
class TestChannelWindows : public QObject {
    Q_OBJECT

private:
    // Owns the document and main window for one test; rebuilt in init, released in cleanup, and
    // released early by the shell test.
    std::unique_ptr<test::EditorFixture> f;
    // Raw pointers into windows the fixture owns, so they are only valid until f is reset; init
    // and the shell test's showTable set them again.
    ui::FrmCommChInfo* table = nullptr;
    QTableView* grid = nullptr;

    // Rows are 1-based as shown in the table while model rows are 0-based, so row 16 reads model
    // row 15; column 0 is the CH column.
    QString cell(int row, int column) const {
        return grid->model()->index(row - 1, column).data().toString();
    }
    // Asked for again on every call, so it always gives the editor of the current cell; textEditor
    // is null when that editor is a list rather than a text field.
    QWidget* editor() const { return table->openEditor(); }
    QLineEdit* textEditor() const { return qobject_cast<QLineEdit*>(editor()); }
    // Clicks the centre of the cell in viewport coordinates, with the same 1-based row conversion
    // as cell.
    void clickCell(int row, int column) {
        const QRect rect = grid->visualRect(grid->model()->index(row - 1, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Replaces the text of the open frequency editor as a user types it.
    [[nodiscard]] bool typeText(const QString& text) {
        // Returning bool lets callers wrap the call in QVERIFY, so the test stops if no text field
        // is open.
        QLineEdit* field = textEditor();
        ZRP_CHECK(field);
        // Select-all then Backspace clears the field through key events, so the editor's own input
        // filtering sees every change; an empty text leaves the field cleared.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        return true;
    }
    void pressEnter() { QTest::keyClick(editor(), Qt::Key_Return); }
    // A channel as the table creates it, for rows the test does not type.
    void addChannel(int channelNo, const QString& rx) {
        // Bypasses the UI: the record is created at the group and row derived from the channel
        // number, and the notify makes the table show it.
        CreateChannel(f->doc, GroupOfChannel(channelNo), RowOfChannel(channelNo), rx);
        f->doc.notifyChannelsChanged();
    }
    // record gives null for a channel that does not exist; channel gives a reference for tests
    // that know it exists.
    const ChannelRecord* record(int channelNo) const { return test::recordOf(f->doc, channelNo); }
    const ChannelRecord& channel(int channelNo) const { return test::channelOf(f->doc, channelNo); }
    // Keys go to the dialog, as after a click into it. A tool window counts as
    // active with its owner, so the wait is for the keyboard focus itself.
    [[nodiscard]] static bool activate(QWidget* window) {
        // activateWindow does not take effect at once, so qWaitFor polls until the window holds
        // the keyboard focus, and the failure message names the window's object.
        window->activateWindow();
        ZRP_CHECK2(QTest::qWaitFor([window] {
                       return QGuiApplication::focusWindow() == window->windowHandle();
                   }),
                   qPrintable(window->objectName() + QStringLiteral(" did not get the focus")));
        return true;
    }
    // Clicks the table's edit button, then looks the dialog up among the main window's loaded
    // windows; the cast gives null when it is not there.
    ui::FrmCHInfoEdit* openDialog() {
        QTest::mouseClick(table->findChild<QPushButton*>(QStringLiteral("CommandCHInfoEdit")),
                          Qt::LeftButton);
        return qobject_cast<ui::FrmCHInfoEdit*>(
            f->main->loadedWindow(ui::WindowName::FrmCHInfoEdit));
    }

private slots:
    // The main window must hold the focus before any key events are sent, and the grid is found by
    // its object name.
    void init() {
        f = std::make_unique<test::EditorFixture>();
        QVERIFY(activate(f->main.get()));
        table = qobject_cast<ui::FrmCommChInfo*>(f->open(ui::WindowName::frmCommChInfo));
        QVERIFY(table);
        grid = table->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        QVERIFY(grid);
    }
    void cleanup() { f.reset(); }

    void opensAtTheRxCellOfTheFirstChannel() {
        QCOMPARE(table->windowTitle(), QStringLiteral("Channel Information[Channel - 1]"));
        QVERIFY(textEditor());
        QCOMPARE(editor()->objectName(), QStringLiteral("Text1"));
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), 1);
        const QStringList headers{
            "CH",       "RX Frequency", "TX FreQuency", "CTCSS/DCS Decode", "CTCSS/DCS Encode",
            "TX Power", "Scan Add",     "Opt Signal",   "PTT ID",           "Channel Spacing",
            "More"};
        for (int column = 0; column < headers.size(); ++column)
            QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
        // Opt Signal and PTT ID stay in the model but are hidden from view.
        QVERIFY(grid->isColumnHidden(7));
        QVERIFY(grid->isColumnHidden(8));
        // Row 16 exists, and column 10 is the More cell that opens the edit dialog.
        QCOMPARE(cell(16, 0), QStringLiteral("16"));
        QCOMPARE(cell(16, 10), QStringLiteral(">>"));
    }

    // Row 4 starts empty, so typing RX there creates channel 4 with start values.
    void typingRxIntoAnEmptyRowCreatesTheChannel() {
        clickCell(4, 1);
        QVERIFY(typeText(QStringLiteral("438.125")));
        pressEnter();

        const ChannelRecord* r = record(4);
        QVERIFY(r);
        // Frequencies are stored as MHz times 100000 in eight digits: 438.125 becomes 43812500,
        // and TX copies RX.
        QCOMPARE(r->RxFreq.text(), QStringLiteral("43812500"));
        QCOMPARE(r->TxFreq.text(), QStringLiteral("43812500"));
        QCOMPARE(r->RxTone.text(), QStringLiteral("FFFF"));
        QCOMPARE(r->TxTone.text(), QStringLiteral("FFFF"));
        QCOMPARE(r->TxPower, 1);
        QCOMPARE(r->ScanAdd, 1);
        QCOMPARE(r->Spacing, 1);
        // The hidden columns 7 and 8 still carry model text, "None" and "Off", which is why all
        // nine columns are compared.
        const QStringList shown{"438.12500", "438.12500", "None", "None",     "High",
                                "Add",       "None",      "Off",  "25K(Wide)"};
        for (int column = 1; column <= 9; ++column)
            QCOMPARE(cell(4, column), shown[column - 1]);
        // Enter went on to the TX cell of the same row.
        QCOMPARE(table->currentColumn(), 2);
        QCOMPARE(textEditor()->text(), QStringLiteral("438.12500"));
        QCOMPARE(table->windowTitle(), QStringLiteral("Channel Information[Channel - 4]"));
        // A valid frequency raises no warning through the fixture's prompter.
        QVERIFY(f->prompter.shown.isEmpty());
    }

    void clickingACellBeforeItsPrerequisiteLandsInTheRightCell_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("withTx");
        QTest::addColumn<int>("landsIn");
        // In an empty row every cell but RX is unreachable, so the click lands in column 1.
        for (int column : {2, 3, 4, 5, 6, 9})
            QTest::addRow("empty row, column %d", column) << column << false << 1;
        // For a channel without TX, encode needs TX first and lands in column 2, while decode does
        // not and stays in column 3.
        QTest::addRow("encode without TX") << 4 << true << 2;
        QTest::addRow("decode without TX stays") << 3 << true << 3;
    }
    void clickingACellBeforeItsPrerequisiteLandsInTheRightCell() {
        QFETCH(int, column);
        QFETCH(bool, withTx);
        QFETCH(int, landsIn);
        if (withTx) {
            addChannel(6, QStringLiteral("440"));
            SaveChannelCell(f->doc, 1, 6, ChannelField::TxFreq, QString());
        }
        clickCell(6, column);
        QCOMPARE(table->currentRow(), 6);
        QCOMPARE(table->currentColumn(), landsIn);
        QVERIFY(editor());
        // Columns up to 2 are edited in the text field Text1, every later column in the list
        // Combo1.
        QCOMPARE(editor()->objectName(),
                 landsIn <= 2 ? QStringLiteral("Text1") : QStringLiteral("Combo1"));
        // A click alone never creates a channel: the count stays 0, or 1 when the test added one.
        QCOMPARE(f->doc.Image.channelCount(), withTx ? 1 : 0);
    }

    void clearingRxDeletesTheChannel() {
        addChannel(1, QStringLiteral("431"));
        addChannel(2, QStringLiteral("432"));
        addChannel(3, QStringLiteral("433"));
        clickCell(2, 1);
        QCOMPARE(textEditor()->text(), QStringLiteral("432.00000"));
        QVERIFY(typeText(QString()));
        pressEnter();

        // Deleting channel 2 leaves two records, with position 2 now holding channel 3, so the
        // remaining records stay packed in order.
        QCOMPARE(f->doc.Image.channelCount(), 2);
        QCOMPARE(f->doc.Image.channel(2).ChannelNo, 3);
        for (int column = 1; column <= 9; ++column)
            QVERIFY2(cell(2, column).isEmpty(), qPrintable(cell(2, column)));
        QCOMPARE(cell(3, 1), QStringLiteral("433.00000"));
        // Enter in an empty RX cell goes down a row.
        QCOMPARE(table->currentRow(), 3);
        QCOMPARE(table->currentColumn(), 1);
    }

    void outOfRangeFrequencyIsLimitedWithAWarning_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Each out-of-range value is clamped to a limit: 350 to 40000000 (400 MHz), 999 to
        // 52000000 (520 MHz), and TX 500 to 48000000 (480 MHz), so TX has a lower upper limit than
        // RX.
        QTest::addRow("RX below the band") << 1 << "350"
                                           << "40000000";
        QTest::addRow("RX above the receive range") << 1 << "999"
                                                    << "52000000";
        QTest::addRow("TX above the band") << 2 << "500"
                                           << "48000000";
    }
    void outOfRangeFrequencyIsLimitedWithAWarning() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        addChannel(1, QStringLiteral("440"));
        clickCell(1, column);
        QVERIFY(typeText(typed));
        pressEnter();
        QCOMPARE(f->prompter.shown, QStringList{QStringLiteral("Frequency is out of range.")});
        const ChannelRecord* r = record(1);
        QCOMPARE((column == 1 ? r->RxFreq : r->TxFreq).text(), stored);
        // The cell shows the clamped value in MHz, such as 52000000 / 100000 = 520 formatted.
        QCOMPARE(cell(1, column), FormatFreq(stored.toDouble() / 100000));
    }

    // The warning as a real message box: it takes the focus from the editor in
    // the middle of the commit, which must neither commit twice nor lose the cell.
    void outOfRangeWarningInAMessageBox() {
        // A real box blocks in its own event loop, so a 5 ms timer looks for the active modal box,
        // records its text and accepts it; shown is captured by reference.
        ui::MessageBoxPrompter boxes;
        f->doc.setPrompter(boxes);
        QStringList shown;
        QTimer answer;
        answer.setInterval(5);
        connect(&answer, &QTimer::timeout, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown.append(box->text());
                box->accept();
            }
        });
        answer.start();

        clickCell(1, 1);
        QVERIFY(typeText(QStringLiteral("999")));
        pressEnter();
        QCOMPARE(shown, QStringList{QStringLiteral("Frequency is out of range.")});
        // The commit still goes through once, clamped as in the data-driven test, and Enter still
        // moves on to TX.
        QCOMPARE(channel(1).RxFreq.text(), QStringLiteral("52000000"));
        QCOMPARE(table->currentColumn(), 2);
        QVERIFY(textEditor());

        QVERIFY(typeText(QStringLiteral("490")));
        // Clicking another cell commits the typed TX by losing the focus, which raises the second
        // warning; 490 is clamped to 48000000.
        clickCell(3, 1);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(channel(1).TxFreq.text(), QStringLiteral("48000000"));
        // Row 3 is empty, so the click lands in its RX cell even though the box took the focus
        // meanwhile.
        QCOMPARE(table->currentRow(), 3);
        QCOMPARE(table->currentColumn(), 1);
        QVERIFY(textEditor());
        // The fixture's prompter is put back before the local boxes is destroyed at the end of the
        // test.
        f->doc.setPrompter(f->prompter);
    }

    void frequencyEditorTakesOnlyDigitsAndPoint() {
        // Letters, the minus sign, the comma and the space are dropped, leaving 430.525.
        QTest::keyClicks(textEditor(), QStringLiteral("4a3-0,.5x 25"));
        QCOMPARE(textEditor()->text(), QStringLiteral("430.525"));
        QTest::keyClicks(textEditor(), QStringLiteral("12345"));
        // The field stops at 9 characters: appending 12345 to 430.525 keeps only "430.52512".
        QCOMPARE(textEditor()->text().size(), 9);
    }

    void enterGoesOnAndWrapsInTheGroup() {
        addChannel(16, QStringLiteral("446"));
        // Row 16 is the last row of the group, which is where the wrap is tested.
        clickCell(16, 6);
        QCOMPARE(editor()->objectName(), QStringLiteral("Combo4"));
        pressEnter();
        // The hidden columns are passed over.
        QCOMPARE(table->currentColumn(), 9);
        QCOMPARE(editor()->objectName(), QStringLiteral("Combo3"));
        pressEnter();
        // Enter on the last visible column wraps to row 1, column 1 of the same group rather than
        // to the next group.
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), 1);
        QCOMPARE(editor()->objectName(), QStringLiteral("Text1"));
    }

    void enteringAnEmptyTxCellFromRxOffersTheRxFrequency() {
        addChannel(5, QStringLiteral("441.5"));
        // Emptying TX also empties encode, since encode depends on TX.
        SaveChannelCell(f->doc, 1, 5, ChannelField::TxFreq, QString());
        QCOMPARE(cell(5, 2), QString());
        QCOMPARE(cell(5, 4), QString());
        clickCell(5, 1);
        pressEnter();
        QCOMPARE(table->currentColumn(), 2);
        // Enter from RX into the empty TX cell offers 441.50000, and a second Enter commits it as
        // 44150000, after which encode shows None.
        QCOMPARE(textEditor()->text(), QStringLiteral("441.50000"));
        pressEnter();
        QCOMPARE(channel(5).TxFreq.text(), QStringLiteral("44150000"));
        QCOMPARE(cell(5, 4), QStringLiteral("None"));
    }

    void choosingFromAListCommitsAtOnce_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("entry");
        QTest::addRow("power") << 5 << "Low";
        QTest::addRow("scan add") << 6 << "Del";
        QTest::addRow("spacing") << 9 << "12.5K(Narrow)";
        QTest::addRow("decode") << 3 << "100.0";
        QTest::addRow("encode") << 4 << "D023N";
    }
    // Picking an entry commits straight away with no Enter; ChannelField(column) works because
    // column numbers double as field values.
    void choosingFromAListCommitsAtOnce() {
        QFETCH(int, column);
        QFETCH(QString, entry);
        addChannel(2, QStringLiteral("440"));
        clickCell(2, column);
        auto* list = qobject_cast<QComboBox*>(editor());
        QVERIFY(list);
        QVERIFY(test::pickEntry(list, entry));
        QCOMPARE(cell(2, column), entry);
        QCOMPARE(ChannelFieldText(channel(2), ChannelField(column)), entry);
        if (column == 3 || column == 4) // the other tone follows while both were none
            QCOMPARE(cell(2, 7 - column), entry);
    }

    void switchingTheGroupShowsItsChannels() {
        addChannel(17, QStringLiteral("450"));
        addChannel(32, QStringLiteral("455"));
        addChannel(1, QStringLiteral("430"));
        auto* groups = table->findChild<QComboBox*>(QStringLiteral("Combo6"));
        // Eight groups are offered; channels 17 and 32 are rows 1 and 16 of group 2.
        QCOMPARE(test::itemsOf(groups), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        QVERIFY(test::pickEntry(groups, QStringLiteral("2")));

        QCOMPARE(cell(1, 1), QStringLiteral("450.00000"));
        QCOMPARE(cell(16, 1), QStringLiteral("455.00000"));
        QCOMPARE(cell(2, 1), QString());
        // The CH column shows row numbers 1 to 16 in every group, not channel numbers.
        QCOMPARE(cell(1, 0), QStringLiteral("1"));
        QCOMPARE(cell(16, 0), QStringLiteral("16"));

        clickCell(2, 1);
        QVERIFY(typeText(QStringLiteral("451")));
        pressEnter();
        // Row 2 of group 2 is channel 18 (16 + 2), and channel 2 of group 1 is left alone.
        QVERIFY(record(18));
        QVERIFY(!record(2));
        QCOMPARE(cell(2, 1), QStringLiteral("451.00000"));

        QVERIFY(test::pickEntry(groups, QStringLiteral("1")));
        QCOMPARE(cell(1, 1), QStringLiteral("430.00000"));
        QCOMPARE(cell(2, 1), QString());
    }

    // Every cell of every group entered and left by mouse, nothing typed: the
    // document stays as it was, empty rows stay empty, nothing is asked. Each row
    // is walked from its last column to its first, because entering an empty TX
    // cell straight from the RX cell fills it with the RX frequency on purpose.
    void walkingEveryCellWithoutTypingChangesNothing() {
        // Every odd channel up to MaxChannels gets 400 + n × 0.125 MHz, so channel 3 gets
        // "400.37500"; power, scan add and spacing take bits 1, 2 and 3 of the number, so for
        // channel 13 (binary 1101) they are 0, 1 and 1; multiples of 3 get the all-F TX that
        // stands for no TX.
        for (int channelNo = 1; channelNo <= MaxChannels; channelNo += 2) {
            addChannel(channelNo, QStringLiteral("%1").arg(400.0 + channelNo * 0.125, 0, 'f', 5));
            ChannelRecord& r = f->doc.Image.channel(f->doc.FindChannel(channelNo));
            r.TxPower = int16_t(channelNo / 2 % 2);
            r.ScanAdd = int16_t(channelNo / 4 % 2);
            r.Spacing = int16_t(channelNo / 8 % 2);
            if (channelNo % 3 == 0) r.TxFreq.setPadded(QByteArrayView("FFFFFFFF")); // no TX
        }
        f->doc.notifyChannelsChanged();
        // Committing first makes this state the one ImageUnchanged compares against, and the
        // packed bytes are kept for a byte-for-byte check.
        f->doc.CommitImage();
        const QByteArray before = packImage(f->doc.Image);

        auto* groups = table->findChild<QComboBox*>(QStringLiteral("Combo6"));
        for (int group = 1; group <= 8; ++group) {
            QVERIFY(test::pickEntry(groups, QString::number(group)));
            for (int row = 1; row <= 16; ++row)
                for (int column = 9; column >= 1; --column)
                    if (!grid->isColumnHidden(column)) clickCell(row, column);
            clickCell(1, 1); // leaves the last cell of the group
        }

        // Both checks are needed: the packed bytes catch any changed field, and ImageUnchanged
        // catches a document marked as changed.
        ZRP_COMPARE_IMAGES(packImage(f->doc.Image), before);
        QVERIFY(f->doc.ImageUnchanged());
        QCOMPARE(f->prompter.shown, QStringList());
    }

    void showsAndTakesTheValuesOfTheCurrentLanguage() {
        addChannel(1, QStringLiteral("440"));
        clickCell(1, 5);
        // The language is switched after a list was opened, so the open list has to be rebuilt
        // while it is in use.
        setLangIndex(LangChinese);
        table->ReShowChInfoByLanguage();

        QCOMPARE(table->windowTitle(), QStringLiteral("信道信息[信道 - 1]"));
        QCOMPARE(grid->model()->headerData(5, Qt::Horizontal).toString(),
                 QStringLiteral("发射功率"));
        QCOMPARE(cell(1, 5), QStringLiteral("高"));
        QCOMPARE(cell(1, 9), QStringLiteral("25K(宽带)"));
        QCOMPARE(cell(1, 3), QStringLiteral("无"));
        // The open list is offered again in the new language and commits in it.
        auto* list = qobject_cast<QComboBox*>(editor());
        QVERIFY(list);
        // The power list is ordered low then high, so picking 低 stores index 0.
        QCOMPARE(test::itemsOf(list), (QStringList{"低", "高"}));
        QVERIFY(test::pickEntry(list, QStringLiteral("低")));
        QCOMPARE(channel(1).TxPower, 0);
        clickCell(1, 3);
        QVERIFY(test::pickEntry(qobject_cast<QComboBox*>(editor()), QStringLiteral("67.0")));
        QCOMPARE(channel(1).RxTone.text(), QStringLiteral("0100"));
        QCOMPARE(table->findChild<QPushButton*>(QStringLiteral("CommandClose"))->text(),
                 QStringLiteral("关闭(&C)"));
    }

    void moreOpensTheChannelEditDialog() {
        QVERIFY(!f->isOpen(ui::WindowName::FrmCHInfoEdit));
        // Column 10 of row 7 is the More cell, and the dialog opens on that row.
        clickCell(7, 10);
        auto* dialog =
            qobject_cast<ui::FrmCHInfoEdit*>(f->main->loadedWindow(ui::WindowName::FrmCHInfoEdit));
        QVERIFY(dialog);
        QCOMPARE(dialog->selectedRow(), 7);
        // A second request only brings the open one forward.
        QTest::mouseClick(table->findChild<QPushButton*>(QStringLiteral("CommandCHInfoEdit")),
                          Qt::LeftButton);
        // Exactly one dialog exists after the second request.
        QCOMPARE(f->main->findChildren<ui::FrmCHInfoEdit*>().size(), 1);
    }

    void pendingEntryIsCommittedBeforeASaveAndOnClose() {
        clickCell(3, 1);
        QVERIFY(typeText(QStringLiteral("442")));
        // Typed text is not yet in the document until something commits it.
        QVERIFY(!record(3));
        // ValidateOpenEditors commits the pending entry as a save would, creating channel 3.
        f->main->ValidateOpenEditors();
        QVERIFY(record(3));
        QCOMPARE(channel(3).RxFreq.text(), QStringLiteral("44200000"));

        clickCell(3, 2);
        QVERIFY(typeText(QStringLiteral("443")));
        // Closing the table commits the pending TX in the same way.
        table->close();
        QCOMPARE(channel(3).TxFreq.text(), QStringLiteral("44300000"));
    }

    // The whole program: a plan typed into the table is saved, a later change
    // is thrown away, and the opened file shows the plan again in both languages.
    void aTypedPlanIsSavedAndOpenedAgain() {
        // The fixture is released first so that only the shell's windows exist, and the settings
        // store is isolated before the shell is built.
        f.reset();
        test::isolateSettingsStore();
        test::Shell shell;
        shell.main().show();
        QVERIFY(activate(&shell.main()));
        // Called again after FileOpen, so that table and grid point at the table loaded then.
        const auto showTable = [&] {
            table = qobject_cast<ui::FrmCommChInfo*>(
                shell.main().loadedWindow(ui::WindowName::frmCommChInfo));
            QVERIFY(table);
            grid = table->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        };
        showTable();
        // Emptying the document's channel list gives the plan a clean start.
        shell.doc().Image.ChannelCount = 0;
        shell.doc().notifyChannelsChanged();

        clickCell(1, 1);
        QVERIFY(typeText(QStringLiteral("431.025")));
        pressEnter();
        QVERIFY(typeText(QStringLiteral("436.025")));
        pressEnter();
        QVERIFY(test::pickEntry(qobject_cast<QComboBox*>(editor()), QStringLiteral("D023N")));
        clickCell(2, 1);
        // This entry stays pending; its presence after reopening shows that FileSaveAs committed
        // it.
        QVERIFY(typeText(QStringLiteral("432")));
        const QString path = shell.folder.file(QStringLiteral("plan.dat"));
        // The queued path answers the save dialog the shell would show.
        shell.files.savePaths << path;
        QVERIFY(shell.main().FileSaveAs());

        clickCell(3, 1);
        QVERIFY(typeText(QStringLiteral("433")));
        pressEnter();
        shell.files.openPaths << path;
        shell.prompter.queue(Answer::No); // do not save the change
        shell.main().FileOpen();

        showTable();
        QCOMPARE(cell(1, 1), QStringLiteral("431.02500"));
        QCOMPARE(cell(1, 2), QStringLiteral("436.02500"));
        QCOMPARE(cell(1, 3), QStringLiteral("D023N"));
        QCOMPARE(cell(1, 4), QStringLiteral("D023N"));
        QCOMPARE(cell(2, 1), QStringLiteral("432.00000"));
        QCOMPARE(cell(3, 1), QString());
        // After the language switch, frequencies and tone codes stay the same while the power and
        // tone names are translated.
        setLangIndex(LangChinese);
        table->ReShowChInfoByLanguage();
        QCOMPARE(cell(1, 1), QStringLiteral("431.02500"));
        QCOMPARE(cell(2, 5), QStringLiteral("高"));
        QCOMPARE(cell(2, 3), QStringLiteral("无"));
    }

    // ---- channel edit dialog ----

    void dialogFollowsTheTableRow() {
        addChannel(3, QStringLiteral("433.5"));
        ui::FrmCHInfoEdit* dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Channel Edit"));
        auto* rx = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* tx = dialog->findChild<QLineEdit*>(QStringLiteral("Text2"));
        auto* selector = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
        auto* decode = dialog->findChild<QComboBox*>(QStringLiteral("Combo2_0"));
        auto* scanAdd = dialog->findChild<QCheckBox*>(QStringLiteral("Check1_0"));
        auto* ctcss = dialog->findChild<QLineEdit*>(QStringLiteral("Text3"));

        // Selecting a cell in row 3 moves the dialog's channel selector to 3; a new channel shows
        // the custom CTCSS 88.5.
        clickCell(3, 5);
        QCOMPARE(selector->currentText(), QStringLiteral("3"));
        QCOMPARE(rx->text(), QStringLiteral("433.50000"));
        QCOMPARE(tx->text(), QStringLiteral("433.50000"));
        QCOMPARE(decode->currentText(), QStringLiteral("None"));
        QVERIFY(decode->isEnabled());
        QVERIFY(scanAdd->isChecked());
        QCOMPARE(ctcss->text(), QStringLiteral("88.5"));

        // Row 2 is empty: only RX is enabled, and every list shows a single space.
        clickCell(2, 1);
        QCOMPARE(selector->currentText(), QStringLiteral("2"));
        QVERIFY(rx->isEnabled());
        QCOMPARE(rx->text(), QString());
        QVERIFY(!tx->isEnabled());
        QVERIFY(!ctcss->isEnabled());
        QVERIFY(!scanAdd->isEnabled());
        for (int i = 0; i < ui::FrmCHInfoEdit::ListCount; ++i) {
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("Combo2_%1").arg(i));
            QVERIFY(!list->isEnabled());
            QCOMPARE(list->currentText(), QStringLiteral(" "));
        }

        // An RX frequency typed here creates the channel with its start values.
        QVERIFY(activate(dialog));
        rx->setFocus();
        QTest::keyClicks(rx, QStringLiteral("445"));
        QTest::keyClick(rx, Qt::Key_Return);
        QVERIFY(record(2));
        QCOMPARE(tx->text(), QStringLiteral("445.00000"));
        QVERIFY(tx->isEnabled());
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("Combo2_4"))->currentText(),
                 QStringLiteral("High"));
        QCOMPARE(cell(2, 1), QStringLiteral("445.00000"));
    }

    void dialogCommitsWhenTheUserTurnsAway() {
        addChannel(2, QStringLiteral("440"));
        ui::FrmCHInfoEdit* dialog = openDialog();
        auto* selector = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
        // Picking an entry from the selector switches the dialog to channel 2.
        QVERIFY(test::pickEntry(selector, QStringLiteral("2")));
        auto* tx = dialog->findChild<QLineEdit*>(QStringLiteral("Text2"));
        QCOMPARE(tx->text(), QStringLiteral("440.00000"));
        QVERIFY(test::pickEntry(dialog->findChild<QComboBox*>(QStringLiteral("Combo2_8")),
                                QStringLiteral("8")));
        // The entry text is one more than the stored value: picking "8" stores 7.
        QCOMPARE(channel(2).AutodialMemory, 7);

        QVERIFY(activate(dialog));
        tx->setFocus();
        tx->selectAll();
        QTest::keyClicks(tx, QStringLiteral("445.5"));
        // The typed TX stays pending while the dialog keeps the focus.
        QCOMPARE(channel(2).TxFreq.text(), QStringLiteral("44000000"));
        // The main window's menu is used next: the dialog loses the focus.
        QVERIFY(activate(f->main.get()));
        QCOMPARE(channel(2).TxFreq.text(), QStringLiteral("44550000"));
        QCOMPARE(cell(2, 2), QStringLiteral("445.50000"));
    }

    void dialogOffersWhatTheChannelSupports_data() {
        QTest::addColumn<bool>("decodeTone");
        QTest::addColumn<bool>("signalling");
        QTest::addColumn<QStringList>("unmute");
        QTest::addColumn<QStringList>("lockout");
        // The unmute and lockout lists depend on whether a decode tone and an option signal are
        // set.
        QTest::addRow("carrier") << false << false << QStringList{"Carrier"}
                                 << QStringList{"Off", "Carrier"};
        QTest::addRow("tone") << true << false << QStringList{"QT/DQT"}
                              << QStringList{"Off", "Carrier", "Repeater"};
        QTest::addRow("signalling")
            << false << true << QStringList{"Carrier", "Carrier + Opt.Sig.", "Carrier or Opt.Sig"}
            << QStringList{"Off", "Carrier", "Option Signalling"};
        QTest::addRow("tone and signalling")
            << true << true << QStringList{"QT/DQT", "QT/DQT + Opt.Sig.", "QT/DQT or Opt.Sig"}
            << QStringList{"Off", "Carrier", "Repeater", "Option Signalling"};
    }
    void dialogOffersWhatTheChannelSupports() {
        QFETCH(bool, decodeTone);
        QFETCH(bool, signalling);
        QFETCH(QStringList, unmute);
        QFETCH(QStringList, lockout);
        addChannel(1, QStringLiteral("440"));
        ui::FrmCHInfoEdit* dialog = openDialog();
        QVERIFY(dialog);
        const auto list = [dialog](int i) {
            return dialog->findChild<QComboBox*>(QStringLiteral("Combo2_%1").arg(i));
        };
        if (decodeTone)
            QVERIFY(test::pickEntry(list(ui::FrmCHInfoEdit::Decode), QStringLiteral("67.0")));
        if (signalling)
            QVERIFY(test::pickEntry(list(ui::FrmCHInfoEdit::OptSignal), QStringLiteral("DTMF")));
        QCOMPARE(test::itemsOf(list(ui::FrmCHInfoEdit::SpUnmute)), unmute);
        QCOMPARE(test::itemsOf(list(ui::FrmCHInfoEdit::BusyLockout)), lockout);
        // Sized when the window opened, the lists take the longer entries whole.
        for (const int i : {ui::FrmCHInfoEdit::SpUnmute, ui::FrmCHInfoEdit::BusyLockout})
            QVERIFY2(test::cutListEntry(list(i)).isEmpty(),
                     qPrintable(test::cutListEntry(list(i))));

        // The last offered entry is stored, and the table shows the tone.
        QVERIFY(test::pickEntry(list(ui::FrmCHInfoEdit::BusyLockout), lockout.last()));
        const QStringList all{"Off", "Carrier", "Repeater", "Option Signalling"};
        // The stored value is the index in the full list, not in the offered one: "Option
        // Signalling" is stored as 3 even when it is the third entry offered.
        QCOMPARE(channel(1).BusyLockout, all.indexOf(lockout.last()));
        QCOMPARE(cell(1, 3), decodeTone ? QStringLiteral("67.0") : QStringLiteral("None"));
    }

    void reverseAndTalkAroundFollowTheChannel() {
        addChannel(1, QStringLiteral("440"));
        ui::FrmCHInfoEdit* dialog = openDialog();
        auto* reverse = dialog->findChild<QCheckBox*>(QStringLiteral("Check1_1"));
        auto* talkAround = dialog->findChild<QCheckBox*>(QStringLiteral("Check1_2"));
        auto* tx = dialog->findChild<QLineEdit*>(QStringLiteral("Text2"));
        auto* encode = dialog->findChild<QComboBox*>(QStringLiteral("Combo2_1"));

        // Reverse and talk-around exclude each other: turning one on turns the other off in both
        // the record and the check boxes.
        QTest::mouseClick(reverse, Qt::LeftButton);
        QCOMPARE(channel(1).Reverse, 1);
        QTest::mouseClick(talkAround, Qt::LeftButton);
        QCOMPARE(channel(1).TalkAround, 1);
        QCOMPARE(channel(1).Reverse, 0);
        QVERIFY(!reverse->isChecked());
        QTest::mouseClick(reverse, Qt::LeftButton);
        QCOMPARE(channel(1).Reverse, 1);
        QCOMPARE(channel(1).TalkAround, 0);
        QVERIFY(!talkAround->isChecked());

        // Emptying TX takes away the encode tone and reverse.
        QVERIFY(activate(dialog));
        tx->setFocus();
        tx->selectAll();
        QTest::keyClick(tx, Qt::Key_Backspace);
        // Tab moves the focus away and commits the empty TX, which is stored as all F.
        QTest::keyClick(tx, Qt::Key_Tab);
        QCOMPARE(channel(1).TxFreq.text(), QStringLiteral("FFFFFFFF"));
        QCOMPARE(channel(1).Reverse, 0);
        QVERIFY(!reverse->isChecked());
        QVERIFY(!reverse->isEnabled());
        QVERIFY(!encode->isEnabled());
        QCOMPARE(cell(1, 2), QString());
    }

    void defineCtcssIsNormalised_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        // Custom CTCSS is stored in tenths of a hertz: values above the range become 250.3 (2503),
        // values below become 67.0 (670), an emptied field resets to 88.5 (885), and 123.4 is kept
        // as 1234.
        QTest::addRow("above") << "300"
                               << "250.3" << 2503;
        QTest::addRow("below") << "50"
                               << "67.0" << 670;
        QTest::addRow("emptied") << ""
                                 << "88.5" << 885;
        QTest::addRow("in range") << "123.4"
                                  << "123.4" << 1234;
    }
    void defineCtcssIsNormalised() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        addChannel(1, QStringLiteral("440"));
        // Set directly on the record before the dialog opens, so the dialog shows 1000 as 100.0.
        f->doc.Image.channel(1).CustomCtcss = 1000;
        ui::FrmCHInfoEdit* dialog = openDialog();
        auto* ctcss = dialog->findChild<QLineEdit*>(QStringLiteral("Text3"));
        QCOMPARE(ctcss->text(), QStringLiteral("100.0"));
        QVERIFY(activate(dialog));
        ctcss->setFocus();
        ctcss->selectAll();
        QTest::keyClick(ctcss, Qt::Key_Backspace);
        QTest::keyClicks(ctcss, typed);
        QTest::keyClick(ctcss, Qt::Key_Return);
        QCOMPARE(ctcss->text(), shown);
        QCOMPARE(channel(1).CustomCtcss, stored);
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(TestChannelWindows)
#include "tst_channel_windows.moc"
