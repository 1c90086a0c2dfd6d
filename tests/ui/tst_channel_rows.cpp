/*
 * Tests whole-row work in the channel table: selection by the row header, keys, the row menu,
 * drags and the clipboard. Each case starts an EditorFixture, fills channels 1, 2, 3, 5 and 20,
 * opens the table from the main window and clears the clipboard. ChannelTableDriver clicks and
 * drags on column 0, which serves as the row header. Results are read back as the RX column of the
 * shown group, the row selection, the undo stack and the prompter's messages. Refused steps are
 * checked against a packed image taken before them, byte for byte.
 */
#include "channel_table_driver.h"
#include "core/channels/channel_ops.h"
#include "core/channels/channel_rows.h"
#include "core/image/image_packing.h"
#include "feature_test_support.h"
#include "ui/app/undo_history.h"
#include "ui/channels/channel_table_rows.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/common/window_names.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QUndoStack>

using namespace zrp;

namespace {

// Channels 1, 2, 3 and 5 of group 1 with distinct values, and channel 20.
void fillFixture(Document& doc) {
    // GroupOfChannel and RowOfChannel place each number: 1..5 fall in group 1 and 20 in group 2.
    for (const auto& [no, rx] :
         {std::pair{1, "431.0"}, {2, "432.5"}, {3, "433.0"}, {5, "435.0"}, {20, "441.0"}})
        CreateChannel(doc, GroupOfChannel(no), RowOfChannel(no), QLatin1String(rx));
    // 88.5 Hz is stored as "0108"; the row cases follow this tone to find where channel 2 went.
    SetChannelField(doc, doc.FindChannel(2), ChannelField::RxTone, QStringLiteral("88.5"));
    SetChannelField(doc, doc.FindChannel(3), ChannelField::TxFreq, QString());
    SetChannelField(doc, doc.FindChannel(5), ChannelField::TxPower, QStringLiteral("Low"));
    // Set straight on the record, so an exact copy can be told from one rebuilt from the shown
    // cells.
    doc.Image.channel(doc.FindChannel(5)).ChSpare2 = 7; // no editor shows it
    doc.CommitImage();
}

// The RX frequency shown in rows 1..16 of the table, "" for an empty row.
QStringList rxColumn(QTableView* grid) {
    QStringList column;
    // Column 1 is RX; model rows 0..15 are the 16 rows of the group shown.
    for (int row = 0; row < 16; ++row)
        column.append(grid->model()->index(row, 1).data().toString());
    return column;
}

QStringList rx(std::initializer_list<std::pair<int, const char*>> rows) {
    // rx({{2, "x"}}) gives 16 strings, all empty but the second.
    QStringList column(16);
    for (const auto& [row, text] : rows)
        column[row - 1] = QLatin1String(text);
    return column;
}

} // namespace

// The channel table's whole rows: selection by the row header, the row
// operations by key, menu and drag, and the clipboard in both its forms.
class ChannelRowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::EditorFixture> f;
    ui::FrmCommChInfo* table = nullptr;
    QTableView* grid = nullptr;

    ui::ChannelTableRows& rows() { return table->rows(); }
    test::ChannelTableDriver driver() const { return test::ChannelTableDriver(grid); }
    QPoint headerCell(int row) const { return driver().headerCell(row); }
    void clickHeader(int row, Qt::KeyboardModifiers modifiers = {}) {
        driver().clickHeader(row, modifiers);
    }
    void key(const QKeySequence& keys) { driver().keys(keys); }

private slots:
    void init() {
        f = std::make_unique<test::EditorFixture>();
        fillFixture(f->doc);
        // The main window is made active before the table is opened from it.
        f->main->activateWindow();
        QTRY_VERIFY(f->main->isActiveWindow());
        table = qobject_cast<ui::FrmCommChInfo*>(f->open(ui::WindowName::frmCommChInfo));
        grid = table->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        QVERIFY(grid);
        // Cleared so that no case sees rows copied by an earlier one.
        QApplication::clipboard()->clear();
    }
    void cleanup() { f.reset(); }

    void theRowHeaderSelectsWholeRowsWithShiftAndCtrl() {
        clickHeader(2);
        // selectedRows counts from 1; the selection model below counts from 0.
        QCOMPARE(rows().selectedRows(), QList<int>{2});
        clickHeader(5, Qt::ShiftModifier);
        QCOMPARE(rows().selectedRows(), (QList<int>{2, 3, 4, 5}));
        clickHeader(3, Qt::ControlModifier);
        QCOMPARE(rows().selectedRows(), (QList<int>{2, 4, 5}));
        // Model row 3 is row 4, still selected; model row 2 is row 3, which the Ctrl click
        // unselected.
        QVERIFY(grid->selectionModel()->isRowSelected(3, {}));
        QVERIFY(!grid->selectionModel()->isRowSelected(2, {}));
        QVERIFY(grid->hasFocus());
        // A data cell goes back to cell editing: the row selection gives way.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 1)).center());
        QVERIFY(rows().selectedRows().isEmpty());
        // The same click opens a line edit on that cell.
        QVERIFY(qobject_cast<QLineEdit*>(table->openEditor()));
    }

    void rowOperationsOnTheGrid_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("selectedAfter");
        const QKeySequence up(Qt::CTRL | Qt::Key_Up), down(Qt::CTRL | Qt::Key_Down);
        // Row 3 (433.0) moves up, row 2 (432.5) moves down, and the selection follows to row 2.
        QTest::newRow("move up swaps with the row above")
            << QList<int>{3} << up
            << rx({{1, "431.00000"}, {2, "433.00000"}, {3, "432.50000"}, {5, "435.00000"}})
            << QList<int>{2};
        // Row 4 is empty, so 433.0 moves into it and row 3 becomes empty.
        QTest::newRow("move down into an empty row")
            << QList<int>{3} << down
            << rx({{1, "431.00000"}, {2, "432.50000"}, {4, "433.00000"}, {5, "435.00000"}})
            << QList<int>{4};
        QTest::newRow("a block moves as one")
            << QList<int>{2, 3} << down
            << rx({{1, "431.00000"}, {3, "432.50000"}, {4, "433.00000"}, {5, "435.00000"}})
            << QList<int>{3, 4};
        // Row 1 is already at the top, so the block stays and so does the selection.
        QTest::newRow("nothing moves past the first row")
            << QList<int>{1, 2} << up
            << rx({{1, "431.00000"}, {2, "432.50000"}, {3, "433.00000"}, {5, "435.00000"}})
            << QList<int>{1, 2};
        // Row 2 becomes empty and each row below moves down one, 435.0 from row 5 to row 6.
        QTest::newRow("insert shifts the rows below down")
            << QList<int>{2} << QKeySequence(Qt::Key_Insert)
            << rx({{1, "431.00000"}, {3, "432.50000"}, {4, "433.00000"}, {6, "435.00000"}})
            << QList<int>{2};
        // Rows 1 and 3 become empty in place, and the selection is kept.
        QTest::newRow("delete empties the rows, nothing moves")
            << QList<int>{1, 3} << QKeySequence(QKeySequence::Delete)
            << rx({{2, "432.50000"}, {5, "435.00000"}}) << QList<int>{1, 3};
    }
    void rowOperationsOnTheGrid() {
        QFETCH(QList<int>, selected);
        QFETCH(QKeySequence, keys);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, selectedAfter);
        // A plain click and then Ctrl clicks, so a selection may have gaps.
        clickHeader(selected.first());
        for (const int row : selected.mid(1))
            clickHeader(row, Qt::ControlModifier);
        key(keys);
        QCOMPARE(rxColumn(grid), shown);
        QCOMPARE(rows().selectedRows(), selectedAfter);
        // The channel of 432.5 MHz keeps its decode tone wherever it went; group 2 is untouched.
        const int moved = int(shown.indexOf(QStringLiteral("432.50000"))) + 1;
        if (moved > 0)
            QCOMPARE(test::channelOf(f->doc, moved).RxTone.text(), QStringLiteral("0108"));
        QCOMPARE(test::channelOf(f->doc, 20).RxFreq.text(), QStringLiteral("44100000"));
    }

    void dragAndDropMovesTheSelectedRows() {
        clickHeader(2);
        clickHeader(3, Qt::ShiftModifier);
        // Rows 2..3 dragged from row 2 to row 4 land at rows 4..5, and 435.0 moves up from row 5
        // to row 3.
        driver().dragHeader(2, 4);
        QCOMPARE(rxColumn(grid),
                 rx({{1, "431.00000"}, {3, "435.00000"}, {4, "432.50000"}, {5, "433.00000"}}));
        QCOMPARE(rows().selectedRows(), (QList<int>{4, 5}));
        QCOMPARE(f->undoStack().count(), 1); // the whole drag is one step
    }

    void insertIsRefusedWhenTheLastRowHoldsAChannel() {
        // Row 16 is filled directly on the document, then announced so that the table shows it.
        CreateChannel(f->doc, 1, 16, QStringLiteral("439"));
        f->doc.notifyChannelsChanged();
        // Taken before the step, to prove that the refusal changed nothing.
        const QByteArray before = packImage(f->doc.Image);
        clickHeader(2);
        key(QKeySequence(Qt::Key_Insert));
        QCOMPARE(f->prompter.shown,
                 QStringList{
                     QStringLiteral("Row 16 holds a channel: there is no room to insert a row.")});
        ZRP_COMPARE_IMAGES(packImage(f->doc.Image), before);
    }

    void theRowKeysStayOutOfTheFrequencyField() {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, 1)).center());
        auto* field = qobject_cast<QLineEdit*>(table->openEditor());
        QVERIFY(field);
        // Copy, Ctrl+Up and Delete go to the line edit, not to the row handling.
        QTest::keySequence(field, QKeySequence::Copy);
        QTest::keySequence(field, QKeySequence(Qt::CTRL | Qt::Key_Up));
        QTest::keySequence(field, QKeySequence::Delete);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // Either nothing is on the clipboard or only text from the field; the row format is
        // absent.
        QVERIFY(!data || !data->hasFormat(ui::ChannelTableRows::MimeType));
        QCOMPARE(rxColumn(grid)[1], QStringLiteral("432.50000"));
        QCOMPARE(f->undoStack().count(), 0);
    }

    void copyAndPasteBetweenGroupsIsExact() {
        clickHeader(2);
        clickHeader(5, Qt::ShiftModifier);
        key(QKeySequence::Copy);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // A row copy carries the exact form and also a tab-separated text with a header line.
        QVERIFY(data->hasFormat(ui::ChannelTableRows::MimeType));
        QVERIFY(data->text().startsWith(QLatin1String("Group\tRow\tRX\tTX\t")));

        auto* groups = table->findChild<QComboBox*>(QStringLiteral("Combo6"));
        groups->setFocus();
        // Combo6 chooses the group shown.
        QTest::keyClick(groups, Qt::Key_Down); // group 2
        QCOMPARE(groups->currentText(), QStringLiteral("2"));
        clickHeader(3); // channel 20 is overwritten by row 2 of group 1
        key(QKeySequence::Paste);
        for (int i = 0; i < 4; ++i) {
            // Rows 2..5 of group 1 land on rows 3..6 of group 2, which are channels 19..22.
            const int from = 2 + i, to = 16 + 3 + i;
            const ChannelRecord* source = test::recordOf(f->doc, from);
            const ChannelRecord* pasted = test::recordOf(f->doc, to);
            // An empty source row leaves its target empty: row 4 has no channel, so channel 20
            // loses its record.
            QCOMPARE(bool(pasted), bool(source));
            if (!source) continue;
            // The pasted record must match its source field for field, ChSpare2 included, with
            // only the channel number changed.
            ChannelRecord expected = *source;
            expected.ChannelNo = int16_t(to);
            QVERIFY2(*pasted == expected, qPrintable(QString::number(to)));
        }
        // The empty row is not counted among the pasted channels.
        QCOMPARE(f->undoStack().undoText(), QStringLiteral("Paste 3 channels"));
    }

    void aSpreadsheetsTextPastesAsTypedAndRoundTrips() {
        clickHeader(1);
        clickHeader(5, Qt::ShiftModifier);
        // Rows 1..5 of group 1 in text form; row 4 is empty.
        const QString text = CopiedRowsText(f->doc, 1, {1, 2, 3, 4, 5});
        // Only the text reaches a spreadsheet and comes back from it.
        auto* data = new QMimeData;
        data->setText(text);
        QApplication::clipboard()->setMimeData(data);
        clickHeader(8);
        // Pasted from row 8, so rows 8..12 receive it.
        key(QKeySequence::Paste);
        // Every cell an editor shows (RX .. Autodial Memory) comes back as it was copied;
        // the place is the new one, and the record's other fields are the exact form's.
        const auto cells = [](const QString& copied) {
            QStringList lines = copied.split(QLatin1Char('\n'));
            for (QString& line : lines)
                line = line.section(QLatin1Char('\t'), 2, 16);
            return lines;
        };
        QCOMPARE(cells(CopiedRowsText(f->doc, 1, {8, 9, 10, 11, 12})), cells(text));
        // Row 11 took the empty row 4, so it has no record.
        QVERIFY(!test::recordOf(f->doc, 11));
        QVERIFY(f->prompter.shown.isEmpty());
    }

    void cellsThatNameNoValueAreRefusedInOneMessage() {
        // The header line names the columns, so only RX, TX, decode and power are given; rows 6..8
        // are filled.
        const QString text = QStringLiteral("RX\tTX\tDecode\tPower\n"
                                            "436.5\tabc\t88.5\tLow\n"
                                            "437\t437\tD999N\tMedium\n"
                                            "999\t\t\t高\n");
        auto* data = new QMimeData;
        data->setText(text);
        QApplication::clipboard()->setMimeData(data);
        clickHeader(6);
        key(QKeySequence::Paste);
        // The range warning comes first, then one message lists every cell that names no value;
        // the other cells of those rows are still pasted.
        QCOMPARE(f->prompter.shown, (QStringList{QStringLiteral("Frequency is out of range."),
                                                 QStringLiteral("These cells were not pasted:\n"
                                                                "Row 6, TX: \"abc\"\n"
                                                                "Row 7, Decode: \"D999N\"\n"
                                                                "Row 7, Power: \"Medium\"")}));
        const ChannelRecord& six = test::channelOf(f->doc, 6);
        // 436.5 MHz in units of 10 Hz.
        QCOMPARE(six.RxFreq.text(), QStringLiteral("43650000"));
        QCOMPARE(six.RxTone.text(), QStringLiteral("0108")); // 88.5 Hz
        QCOMPARE(six.TxPower, 0);
        QCOMPARE(test::channelOf(f->doc, 7).TxPower, 1);
        // Out of range is limited with the warning, as when typed; Chinese "High" is understood.
        QCOMPARE(test::channelOf(f->doc, 8).RxFreq.text(), QStringLiteral("52000000"));
        QCOMPARE(test::channelOf(f->doc, 8).TxPower, 1);
        // An empty TX cell leaves TX at FFFFFFFF.
        QCOMPARE(test::channelOf(f->doc, 8).TxFreq.text(), QStringLiteral("FFFFFFFF"));
        // The whole paste is a single undo step.
        QCOMPARE(f->undoStack().count(), 1);
    }

    void pastingPastRowSixteenIsRefused() {
        clickHeader(1);
        clickHeader(3, Qt::ShiftModifier);
        key(QKeySequence::Copy);
        const QByteArray before = packImage(f->doc.Image);
        // Three rows from row 15 would need rows 15..17.
        clickHeader(15);
        key(QKeySequence::Paste);
        QCOMPARE(f->prompter.shown,
                 QStringList{QStringLiteral("3 rows pasted from row 15 would pass row 16.")});
        ZRP_COMPARE_IMAGES(packImage(f->doc.Image), before);
    }

    void theRowMenuInBothLanguages() {
        QMenu* menu = rows().menu();
        QStringList english;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) english.append(a->text());
        QCOMPARE(english, (QStringList{"Move &Up", "Move &Down", "&Insert Row", "De&lete Channels",
                                       "Cu&t", "&Copy", "&Paste"}));
        // The same menu object is retranslated when the table shows its texts again; the fixture's
        // destructor sets English back.
        setLangIndex(LangChinese);
        table->ReShowChInfoByLanguage();
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("上移(&U)"));
        // The menu's items act on the row under the mouse.
        const QPoint at = headerCell(3);
        // A context menu event at the header of row 3.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
        QTRY_VERIFY(menu->isVisible());
        // The row under the mouse is selected before the menu appears.
        QCOMPARE(rows().selectedRows(), QList<int>{3});
        menu->close();
    }
};

// Creates the application object and runs each test slot between init and cleanup.
QTEST_MAIN(ChannelRowsTest)
#include "tst_channel_rows.moc"
