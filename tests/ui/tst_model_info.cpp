/*
 * Drives the Model Information dialog through a `Shell` fixture, checking its texts and the
 * document it leaves behind. Each test queues a handler with `onNextDialog`, then triggers the
 * `mnuModelInfo` action, and the handler acts on the dialog that opens. The handler finds controls
 * by object name: `Combo1`/`Combo2` for the model and band lists, `Label1`/`Label2` for the labels
 * and `Command1`/`Command2` for the buttons. After the trigger returns, the tests read the
 * document's band fields, the untitled and unchanged flags, the loaded windows and the prompts
 * recorded by the scripted prompter. The handler must be queued before the trigger, because the
 * checks right after it expect it to have run.
 */
#include "core/image/bands.h"
#include "main_fixture.h"
#include "ui/common/window_names.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zrp;
using namespace zrp::test;

namespace {
// Chooses `band` in the dialog and presses OK (Command1) or Cancel (Command2).
void chooseBand(const QString& band, const QString& button) {
    // The handler is only queued here and fires on the next dialog, so callers must call this
    // before triggering the menu action.
    onNextDialog([band, button](QDialog* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentText(band);
        // The button is clicked rather than the dialog accepted, so the dialog's own button
        // handling runs.
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    });
}
} // namespace

// "Model Information": the band of the document, and a new document when it changes.
class TstModelInfo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { isolateSettingsStore(); }

    void dialogShowsModelAndBand_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts"); // title, labels, buttons
        // Expected texts are listed in the order the handler collects them: title, `Label1`,
        // `Label2`, `Command1`, `Command2`.
        QTest::newRow("English") << "en_US"
                                 << QStringList{"Model Information", "Model", "Frequency", "&OK",
                                                "&Cancel"};
        QTest::newRow("Chinese") << "zh_CN"
                                 << QStringList{"机型信息", "机型", "频率", "确定(&O)", "取消(&C)"};
    }
    void dialogShowsModelAndBand() {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        Shell shell(locale);
        QStringList seen, models, bands;
        QString band;
        // Captures by reference so the values it gathers can be compared after `trigger()`
        // returns.
        onNextDialog([&](QDialog* dialog) {
            seen << dialog->windowTitle()
                 << dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text()
                 << dialog->findChild<QLabel*>(QStringLiteral("Label2"))->text()
                 << dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->text()
                 << dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->text();
            auto* modelList = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
            auto* bandList = dialog->findChild<QComboBox*>(QStringLiteral("Combo2"));
            models = itemsOf(modelList);
            bands = itemsOf(bandList);
            band = bandList->currentText();
            // Enter in a list moves on like Tab.
            modelList->setFocus();
            // Return in the model list must move focus to the band list, just as Tab would.
            QTest::keyClick(modelList, Qt::Key_Return);
            QVERIFY(bandList->hasFocus());
            // Rejecting leaves the document as it was, so this test checks only texts and lists.
            dialog->reject();
        });
        shell.action(QStringLiteral("mnuModelInfo"))->trigger();
        QCOMPARE(seen, texts);
        QCOMPARE(models, QStringList{QStringLiteral("ZE614T")});
        QCOMPARE(bands, (QStringList{"136 - 174 MHz", "200 - 260 MHz", "400 - 480 MHz"}));
        // The start band is the third of the three listed.
        QCOMPARE(band, QStringLiteral("400 - 480 MHz"));
    }

    void unchangedOrCancelledDoesNothing_data() {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("shown");
        // Choosing the current band with OK needs no warning, so no prompt is recorded.
        QTest::newRow("OK, same band") << "400 - 480 MHz"
                                       << "Command1" << QStringList{};
        QTest::newRow("Cancel, other band") << "136 - 174 MHz"
                                            << "Command2" << QStringList{};
        // No answer is queued on the prompter here, unlike the band-change test, so the warning is
        // dismissed and nothing changes.
        QTest::newRow("OK, other band, warning cancelled")
            << "136 - 174 MHz"
            << "Command1" << QStringList{QStringLiteral("Frequency data will be cleared.")};
    }
    void unchangedOrCancelledDoesNothing() {
        QFETCH(QString, band);
        QFETCH(QString, button);
        QFETCH(QStringList, shown);
        Shell shell;
        // Marks the image so the check after the trigger can tell whether it was replaced by a new
        // one.
        shell.doc().Image.OptFeatures.TotTime = 9;
        // Keeps the channel table's pointer; getting the same pointer back afterwards shows the
        // window was not reloaded.
        QWidget* table = shell.main().loadedWindow(ui::WindowName::frmCommChInfo);
        chooseBand(band, button);
        shell.action(QStringLiteral("mnuModelInfo"))->trigger(); // the warning: Cancel
        QCOMPARE(shell.prompter.shown, shown);
        QCOMPARE(int(shell.doc().Image.OptFeatures.TotTime), 9);
        QCOMPARE(shell.doc().BandText, QStringLiteral("400 - 480 MHz"));
        QCOMPARE(shell.main().loadedWindow(ui::WindowName::frmCommChInfo), table);
    }

    void bandChangeWarnsAndStartsANewDocument_data() {
        QTest::addColumn<QString>("band");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // `code` is the expected `Image.BandIndex`: 136 - 174 MHz gives 0 and 200 - 260 MHz gives
        // 1.
        QTest::newRow("136") << "136 - 174 MHz" << 0 << 136.0 << 174.0;
        QTest::newRow("200") << "200 - 260 MHz" << 1 << 200.0 << 260.0;
    }
    void bandChangeWarnsAndStartsANewDocument() {
        QFETCH(QString, band);
        QFETCH(int, code);
        QFETCH(double, low);
        QFETCH(double, high);
        Shell shell;
        shell.doc().Image.OptFeatures.TotTime = 9;
        // Opens a second window so the loaded-window check afterwards shows that only the channel
        // table of the new document remains.
        shell.action(QStringLiteral("mnuKeyAssignm"))->trigger();
        // Answers the frequency warning with OK so the band change goes ahead.
        shell.prompter.queue(Answer::Ok);
        chooseBand(band, QStringLiteral("Command1"));
        shell.action(QStringLiteral("mnuModelInfo"))->trigger();
        QCOMPARE(shell.prompter.shown,
                 QStringList{QStringLiteral("Frequency data will be cleared.")});
        QCOMPARE(shell.prompter.icons, QList<Icon>{Icon::Warning});
        QCOMPARE(shell.doc().BandText, band);
        QCOMPARE(shell.doc().BandLow, low);
        QCOMPARE(shell.doc().BandHigh, high);
        QCOMPARE(int(shell.doc().Image.BandIndex), code);
        // The value set above is gone: the new document starts unchanged and untitled.
        QVERIFY(shell.doc().ImageUnchanged());
        QVERIFY(shell.doc().Untitled);
        QCOMPARE(shell.loadedWindows(), QStringList{ui::WindowName::frmCommChInfo});
        QCOMPARE(shell.main().windowTitle(),
                 QStringLiteral("ZRP614TX[ZE614T:%1][File Name:new.dat]").arg(band));
        QCOMPARE(shell.main().findChild<QLabel*>(QStringLiteral("Panel2"))->text(),
                 QStringLiteral("ZE614T[%1]").arg(band));
    }

    void bandWithoutItsDefaultFileTakesTheSettingsOfTheFallback() {
        // The folder callback runs before start-up and deletes the file whose suffix matches band
        // index 0, the band chosen below.
        Shell shell(QStringLiteral("en_US"), [](ProgramFolder& f) {
            QFile::remove(f.file(QStringLiteral("Init/Z614T_0.dat")));
        });
        shell.prompter.queue(Answer::Ok);
        chooseBand(QStringLiteral("136 - 174 MHz"), QStringLiteral("Command1"));
        shell.action(QStringLiteral("mnuModelInfo"))->trigger();
        // The band index follows the choice even without its file, and the resulting image holds
        // no channels.
        QCOMPARE(int(shell.doc().Image.BandIndex), 0);
        QCOMPARE(int(shell.doc().Image.ChannelCount), 0);
        QVERIFY(shell.doc().ImageUnchanged());
    }
};

QTEST_MAIN(TstModelInfo)
#include "tst_model_info.moc"
