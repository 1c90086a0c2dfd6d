/*
 * Checks that each change to the document, made from the channel table, the channel dialog, row
 * commands, a batch edit or a feature window, is one step on the fixture's undo stack. Each step
 * is named in the Edit menu, and undo and redo restore both the exact document state and its
 * packed image. prepare opens what an operation needs and then clears the stack, because opening a
 * window may store values back. act then performs the operation. Further tests cover merging of
 * repeated edits to one field, the saved state, a fresh history after New and Open, the menu's
 * layout in both languages, and the undo and redo keys.
 */
#include "channel_table_driver.h"
#include "core/channels/batch.h"
#include "core/channels/channel_ops.h"
#include "core/image/image_packing.h"
#include "feature_test_support.h"
#include "ui/app/undo_history.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/common/window_names.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QUndoStack>

using namespace zrp;

namespace {

// The fixture document: channels in two groups, some with tones and without TX.
void fillFixture(Document& doc) {
    // Each channel number is placed at the group and row derived from it: channels 1, 2, 3, 5, 15
    // and 20. Channel 2 then gets an RX tone and channel 3 loses its TX frequency. The image is
    // committed, so the fixture starts with ImageUnchanged() true, as
    // undoBackToTheSavedStateLeavesNothingUnsaved checks.
    for (const auto& [no, rx] : {std::pair{1, "431.0"},
                                 {2, "432.5"},
                                 {3, "433.0"},
                                 {5, "435.0"},
                                 {15, "439.0"},
                                 {20, "441.0"}})
        CreateChannel(doc, GroupOfChannel(no), RowOfChannel(no), QLatin1String(rx));
    SetChannelField(doc, doc.FindChannel(2), ChannelField::RxTone, QStringLiteral("88.5"));
    SetChannelField(doc, doc.FindChannel(3), ChannelField::TxFreq, QString());
    doc.CommitImage();
}

} // namespace

// Every change of the document, from any window, is one step of the Edit
// menu's undo and redo; each puts back the exact document.
class UndoTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::EditorFixture> f;

    // The packed image is compared byte for byte alongside DocumentState, so undo must restore
    // both.
    QByteArray image() const { return packImage(f->doc.Image); }
    // Opens the channel table, or finds it if already open; the cast gives null if the window is
    // of another type.
    ui::FrmCommChInfo* table() {
        return qobject_cast<ui::FrmCommChInfo*>(f->open(ui::WindowName::frmCommChInfo));
    }
    // Types into the open in-cell frequency editor of a cell and commits with Enter.
    void typeIntoCell(int row, int column, const QString& text) {
        ui::FrmCommChInfo* window = table();
        auto* grid = window->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        // Rows are passed 1-based and the model is 0-based, so row 2 is model row 1. Column 1
        // holds the RX frequency, as the later cell checks show.
        grid->setCurrentIndex(grid->model()->index(row - 1, column));
        auto* field = qobject_cast<QLineEdit*>(window->openEditor());
        QVERIFY(field);
        field->selectAll();
        // Select-all and Backspace empty the editor first, so typing an empty text clears the RX
        // frequency. Return commits it.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QTableView* grid() { return table()->findChild<QTableView*>(QStringLiteral("MSFlexGrid1")); }
    // A fresh driver is built on each call over the current grid.
    test::ChannelTableDriver rows() { return test::ChannelTableDriver(grid()); }
    void clickHeader(int row, Qt::KeyboardModifiers modifiers = {}) {
        rows().clickHeader(row, modifiers);
    }
    void gridKey(const QKeySequence& keys) { rows().keys(keys); }

    // Opens what the operation needs; a window may store back what it shows,
    // so the step starts after this.
    void prepare(const QString& operation) {
        // "dialog" first sets reverse on channel 1, so that ticking talk around in act also clears
        // it and the step covers two fields. "rows paste" copies rows 1..3 and selects row 6 as
        // the paste target.
        if (operation.startsWith(QLatin1String("table"))) {
            table();
        } else if (operation == QLatin1String("dialog")) {
            SaveChannelCell(f->doc, 1, 1, ChannelField::Reverse, 1);
            table();
            f->main->openWindow(ui::WindowName::FrmCHInfoEdit);
        } else if (operation == QLatin1String("rows paste")) {
            clickHeader(1);
            clickHeader(3, Qt::ShiftModifier);
            gridKey(QKeySequence::Copy);
            clickHeader(6);
        } else if (operation.startsWith(QLatin1String("rows"))) {
            table();
        } else if (const QString window = FeatureWindows.value(operation); !window.isEmpty()) {
            f->open(window);
        }
        // After this clear, the single step counted in the test can only come from act.
        f->undoStack().clear();
    }
    // Names missing from FeatureWindows give an empty window name.
    QWidget* window(const QString& operation) const {
        return f->main->loadedWindow(FeatureWindows.value(operation));
    }
    void act(const QString& operation) {
        if (operation == QLatin1String("table cell")) {
            typeIntoCell(2, 1, QStringLiteral("436.125"));
        } else if (operation == QLatin1String("table clearing RX")) {
            typeIntoCell(2, 1, QString());
        } else if (operation == QLatin1String("dialog")) {
            // The dialog was opened by prepare; act only clicks in it.
            QWidget* dialog = f->main->loadedWindow(ui::WindowName::FrmCHInfoEdit);
            QVERIFY(dialog);
            // Ticking talk around clears reverse: two fields, one step.
            QTest::mouseClick(dialog->findChildren<QCheckBox*>().at(2), Qt::LeftButton);
        } else if (operation == QLatin1String("rows move up")) {
            // Rows 2 and 3 are selected with a shift-click and moved up as one step, "Move rows
            // up".
            clickHeader(2);
            clickHeader(3, Qt::ShiftModifier);
            gridKey(QKeySequence(Qt::CTRL | Qt::Key_Up));
        } else if (operation == QLatin1String("rows move down")) {
            clickHeader(5);
            gridKey(QKeySequence(Qt::CTRL | Qt::Key_Down));
        } else if (operation == QLatin1String("rows drag")) {
            clickHeader(1);
            // Dragging row 1's header to row 4 is recorded as "Move rows down", the same step name
            // as the Ctrl+Down move.
            rows().dragHeader(1, 4);
        } else if (operation == QLatin1String("rows insert")) {
            clickHeader(2);
            gridKey(QKeySequence(Qt::Key_Insert));
        } else if (operation == QLatin1String("rows delete")) {
            // Rows 1..3 hold channels 1, 2 and 3, hence "Delete 3 channels".
            clickHeader(1);
            clickHeader(3, Qt::ShiftModifier);
            gridKey(QKeySequence::Delete);
        } else if (operation == QLatin1String("rows cut")) {
            clickHeader(2);
            // Ctrl-click adds row 5 to row 2 without the rows between them, so exactly 2 channels
            // are cut.
            clickHeader(5, Qt::ControlModifier);
            gridKey(QKeySequence::Cut);
        } else if (operation == QLatin1String("rows paste")) {
            gridKey(QKeySequence::Paste);
        } else if (operation == QLatin1String("batch")) {
            // Only TX power is changed, over channels 1 to 16. The step name counts the 16 of the
            // range: "Batch edit 16 channels".
            BatchItemFlags txPowerOnly{};
            txPowerOnly.setOn(BatchItem::TxPower, true);
            BatchEdit edit = InitialBatchEdit(f->doc, txPowerOnly);
            edit.allChannels = false;
            edit.firstChannel = QStringLiteral("1");
            edit.lastChannel = QStringLiteral("16");
            edit.txPower = 0;
            ApplyBatchEdit(f->doc, edit);
        } else if (operation == QLatin1String("key setting")) {
            QVERIFY(test::chooseEntry(
                window(operation)->findChild<QComboBox*>(QStringLiteral("Combo3")),
                QStringLiteral("Monitor")));
        } else if (operation == QLatin1String("function setup")) {
            auto* beep = window(operation)->findChild<QCheckBox*>(QStringLiteral("CheckBeep"));
            QTest::mouseClick(beep, Qt::LeftButton, {}, QPoint(4, beep->height() / 2));
        } else if (operation == QLatin1String("scan")) {
            QVERIFY(test::chooseEntry(
                window(operation)->findChild<QComboBox*>(QStringLiteral("ComboPriority")),
                QStringLiteral("Fixd")));
        } else if (operation == QLatin1String("embedded message")) {
            auto* line = window(operation)->findChild<QLineEdit*>(QStringLiteral("Text1"));
            line->setFocus();
            QTest::keyClicks(line, QStringLiteral("HELLO"));
            // Return commits the typed message as one step.
            QTest::keyClick(line, Qt::Key_Return);
        } else {
            // Any operation without a branch here fails the test with its name.
            QFAIL(qPrintable(operation));
        }
    }

    // Maps each feature operation to the window that prepare opens and act works in.
    inline static const QHash<QString, QString> FeatureWindows{
        {QStringLiteral("key setting"), ui::WindowName::FrmKeyAssignm},
        {QStringLiteral("function setup"), ui::WindowName::FrmOptFeatures},
        {QStringLiteral("scan"), ui::WindowName::FrmScanInfo},
        {QStringLiteral("embedded message"), ui::WindowName::FrmEmbMsg},
    };

private slots:
    void init() {
        f = std::make_unique<test::EditorFixture>();
        fillFixture(f->doc);
        // The main window must be active for menu shortcuts and key sequences to reach it.
        f->main->activateWindow();
        QTRY_VERIFY(f->main->isActiveWindow());
    }
    void cleanup() { f.reset(); }

    // Each row pairs an operation with the step name that follows "Undo " and "Redo " in the Edit
    // menu.
    void eachChangeIsOneStepThatUndoAndRedoPutBackExactly_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("step");
        for (const auto& [operation, step] :
             {std::pair{"table cell", "Edit Channel 2 RX Frequency"},
              {"table clearing RX", "Edit Channel 2 RX Frequency"},
              {"dialog", "Edit Channel 1 Talk Around"},
              {"rows move up", "Move rows up"},
              {"rows move down", "Move rows down"},
              {"rows drag", "Move rows down"},
              {"rows insert", "Insert row 2"},
              {"rows delete", "Delete 3 channels"},
              {"rows cut", "Cut 2 channels"},
              {"rows paste", "Paste 3 channels"},
              {"batch", "Batch edit 16 channels"},
              {"key setting", "Edit Key Setting"},
              {"function setup", "Edit Function Setup"},
              {"scan", "Edit Scan Information"},
              {"embedded message", "Edit Embedded Message"}})
            QTest::newRow(operation) << QString::fromUtf8(operation) << QString::fromUtf8(step);
    }
    // Redo leaves the count at 1, showing that undo moves within the stack rather than dropping
    // the step.
    void eachChangeIsOneStepThatUndoAndRedoPutBackExactly() {
        QFETCH(QString, operation);
        QFETCH(QString, step);
        prepare(operation);
        const DocumentState before = f->doc.state();
        const QByteArray imageBefore = image();

        act(operation);
        const DocumentState after = f->doc.state();
        QVERIFY(after != before);
        QCOMPARE(f->undoStack().count(), 1);
        QCOMPARE(f->menuItem("mnuEditUndo")->text(), QStringLiteral("Undo ") + step);
        QVERIFY(f->menuItem("mnuEditUndo")->isEnabled());
        QVERIFY(!f->menuItem("mnuEditRedo")->isEnabled());

        f->menuItem("mnuEditUndo")->trigger();
        ZRP_COMPARE_IMAGES(image(), imageBefore);
        QVERIFY(f->doc.state() == before);
        QCOMPARE(f->menuItem("mnuEditRedo")->text(), QStringLiteral("Redo ") + step);

        f->menuItem("mnuEditRedo")->trigger();
        QVERIFY(f->doc.state() == after);
        QCOMPARE(f->undoStack().count(), 1);
    }

    // Two steps take the document from its saved state; one undo is not enough. After both,
    // nothing is unsaved, undo is disabled, and its text has no step name. So FileOpen raises no
    // question.
    void undoBackToTheSavedStateLeavesNothingUnsaved() {
        prepare(QStringLiteral("table cell"));
        QVERIFY(f->doc.ImageUnchanged());
        act(QStringLiteral("table cell"));
        act(QStringLiteral("batch"));
        QVERIFY(!f->doc.ImageUnchanged());
        f->menuItem("mnuEditUndo")->trigger();
        QVERIFY(!f->doc.ImageUnchanged());
        f->menuItem("mnuEditUndo")->trigger();
        QVERIFY(f->doc.ImageUnchanged());
        QVERIFY(!f->menuItem("mnuEditUndo")->isEnabled());
        QCOMPARE(f->menuItem("mnuEditUndo")->text(), QStringLiteral("Undo"));
        // New asks only its own question, Open asks nothing before the file dialog.
        f->main->FileOpen();
        QVERIFY(f->prompter.shown.isEmpty());
    }

    // Three open windows each make one step: a combo choice, a direct cell save, and a line edit
    // that commits when it loses focus. Undo runs in reverse order, and each window shows the
    // restored value at once. Redo twice brings back the combo and the cell, shown as "437.50000".
    void openWindowsShowEachStepAtOnce() {
        ui::FrmCommChInfo* window = table();
        auto* grid = window->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        QWidget* keys = f->open(ui::WindowName::FrmKeyAssignm);
        auto* pf1Long = keys->findChild<QComboBox*>(QStringLiteral("Combo3"));
        QWidget* message = f->open(ui::WindowName::FrmEmbMsg);
        auto* line = message->findChild<QLineEdit*>(QStringLiteral("Text1"));
        f->undoStack().clear();

        QVERIFY(test::chooseEntry(pf1Long, QStringLiteral("Monitor")));
        SaveChannelCell(f->doc, 1, 4, ChannelField::RxFreq, QStringLiteral("437.5"));
        line->setFocus();
        QTest::keyClicks(line, QStringLiteral("AB"));
        line->clearFocus();
        QCOMPARE(f->undoStack().count(), 3);

        f->undoStack().undo();
        QCOMPARE(line->text(), QString());
        f->undoStack().undo();
        QCOMPARE(grid->model()->index(3, 1).data().toString(), QString());
        f->undoStack().undo();
        QCOMPARE(pf1Long->currentText(), QStringLiteral("None"));
        f->undoStack().redo();
        f->undoStack().redo();
        QCOMPARE(pf1Long->currentText(), QStringLiteral("Monitor"));
        QCOMPARE(grid->model()->index(3, 1).data().toString(), QStringLiteral("437.50000"));
    }

    // Consecutive saves to the same field of the same cell merge into one step. A change then a
    // change back leaves no step, and 440 then 441 in one cell is one step. Row 2 is a different
    // cell and adds the second step.
    void changesOfOneFieldInARowAreOneStep() {
        SaveChannelCell(f->doc, 1, 1, ChannelField::TxPower, QStringLiteral("Low"));
        SaveChannelCell(f->doc, 1, 1, ChannelField::TxPower, QStringLiteral("High"));
        // Changed and changed back: no step at all.
        QCOMPARE(f->undoStack().count(), 0);
        SaveChannelCell(f->doc, 1, 1, ChannelField::RxFreq, QStringLiteral("440"));
        SaveChannelCell(f->doc, 1, 1, ChannelField::RxFreq, QStringLiteral("441"));
        SaveChannelCell(f->doc, 1, 2, ChannelField::RxFreq, QStringLiteral("442"));
        QCOMPARE(f->undoStack().count(), 2);
        f->undoStack().undo();
        f->undoStack().undo();
        QVERIFY(f->doc.ImageUnchanged());
        // A value that does not change the document is no step.
        SaveChannelCell(f->doc, 1, 7, ChannelField::TxPower, QStringLiteral("Low"));
        // Were a step pushed, the undone steps would be lost and canRedo would turn false.
        QVERIFY(f->undoStack().canRedo()); // nothing was pushed over the undone steps
    }

    // A save between two edits of the same cell keeps them as two steps. So one undo returns
    // exactly to the saved state.
    void aSavedStateIsNotMergedAway() {
        const QString path = f->folder.file(QStringLiteral("plan.dat"));
        f->files.savePaths = {path};
        SaveChannelCell(f->doc, 1, 1, ChannelField::RxFreq, QStringLiteral("440"));
        QVERIFY(f->main->FileSaveAs());
        SaveChannelCell(f->doc, 1, 1, ChannelField::RxFreq, QStringLiteral("441"));
        QCOMPARE(f->undoStack().count(), 2);
        f->undoStack().undo();
        QVERIFY(f->doc.ImageUnchanged());
    }

    // Answering No to the save question lets Open proceed, and Ok lets New proceed. Each starts
    // with an empty stack, so undo is disabled after New.
    void newAndOpenStartAFreshHistory() {
        SaveChannelCell(f->doc, 1, 4, ChannelField::RxFreq, QStringLiteral("437.5"));
        f->doc.CommitImage();
        const QString path = f->folder.file(QStringLiteral("plan.dat"));
        f->files.savePaths = {path};
        QVERIFY(f->main->FileSaveAs());
        SaveChannelCell(f->doc, 1, 5, ChannelField::RxFreq, QStringLiteral("437.5"));
        QVERIFY(f->undoStack().canUndo());

        f->prompter.queue(Answer::No); // do not save the change
        f->files.openPaths = {path};
        f->main->FileOpen();
        QCOMPARE(f->undoStack().count(), 0);
        SaveChannelCell(f->doc, 1, 5, ChannelField::RxFreq, QStringLiteral("437.5"));
        f->prompter.queue(Answer::Ok);
        f->main->FileNew();
        QCOMPARE(f->undoStack().count(), 0);
        QVERIFY(!f->menuItem("mnuEditUndo")->isEnabled());
    }

    // Undo and Redo come first, then a separator, then the channel item. Their shortcuts are the
    // platform's standard bindings. After switching to Chinese, the texts, including the step
    // name, follow the language.
    void theItemsSitAtTheTopOfTheEditMenuInBothLanguages() {
        const QList<QAction*> items =
            f->main->findChild<QMenu*>(QStringLiteral("mnuEdit"))->actions();
        QCOMPARE(items.at(0)->objectName(), QStringLiteral("mnuEditUndo"));
        QCOMPARE(items.at(1)->objectName(), QStringLiteral("mnuEditRedo"));
        QVERIFY(items.at(2)->isSeparator());
        QCOMPARE(items.at(3)->objectName(), QStringLiteral("mnuChannelInfo"));
        QCOMPARE(items.at(0)->shortcuts(), QKeySequence::keyBindings(QKeySequence::Undo));
        QCOMPARE(items.at(1)->shortcuts(), QKeySequence::keyBindings(QKeySequence::Redo));

        setLangIndex(LangChinese);
        f->main->Change_Language();
        QCOMPARE(items.at(0)->text(), QStringLiteral("撤销"));
        SaveChannelCell(f->doc, 1, 2, ChannelField::TxPower, QStringLiteral("低"));
        QCOMPARE(items.at(0)->text(), QStringLiteral("撤销 编辑信道 2 发射功率"));
        f->undoStack().undo();
        QCOMPARE(items.at(1)->text(), QStringLiteral("重做 编辑信道 2 发射功率"));
    }

    // Channel 4 exists only because of the cell save, so undo removes it (FindChannel gives 0) and
    // redo brings it back.
    void theUndoKeyTakesBackTheLastStep() {
        SaveChannelCell(f->doc, 1, 4, ChannelField::RxFreq, QStringLiteral("437.5"));
        QTest::keySequence(f->main.get(), QKeySequence::Undo);
        QCOMPARE(f->doc.FindChannel(4), 0);
        QTest::keySequence(f->main.get(), QKeySequence::Redo);
        QVERIFY(f->doc.FindChannel(4) != 0);
    }
};

QTEST_MAIN(UndoTest)
#include "tst_undo.moc"
