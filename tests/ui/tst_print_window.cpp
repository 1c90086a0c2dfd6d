/*
 * Drives the print window (`FrmPrintList`) in an `EditorFixture`, checking which parts it offers
 * and what it prints. `init` builds a fresh fixture for each test with two channels and an
 * embedded message, and saves it as `plan.dat` so the document has a file name. `onPrintWindow`
 * queues a step and triggers `mnuFilePrint`. The step ticks parts by finding check boxes by their
 * `PrintPartTitle` text and clicks buttons by object name. Save dialogs are answered through the
 * fixture's `savePaths`. PDF output is checked as extracted text, and the preview's page count is
 * compared with a PDF from `SavePdf`.
 */
#include "core/channels/channel_ops.h"
#include "core/image/data_file.h"
#include "core/lang/messages.h"
#include "feature_test_support.h"
#include "pdf_text.h"
#include "print/print_layout.h"
#include "ui/common/window_names.h"

#include <QCheckBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>

using namespace zrp;

namespace {

// The box of a part in the print window.
QCheckBox* partBox(QDialog* window, PrintPart part) {
    // Matches on the displayed title, so the lookup follows the current language; it returns null
    // when no box has that title, which lets a test check that a part is not offered.
    for (QCheckBox* box : window->findChildren<QCheckBox*>())
        if (box->text() == PrintPartTitle(part)) return box;
    return nullptr;
}

// Runs `step` on the print window, opened from the File menu.
void onPrintWindow(test::EditorFixture& f, const std::function<void(QDialog*)>& step) {
    test::onNextDialog([step](QDialog* window) {
        // The window title is compared against the fixed Chinese text.
        QCOMPARE(window->objectName(), ui::WindowName::FrmPrintList);
        QCOMPARE(window->windowTitle(), QStringLiteral("打印列表"));
        step(window);
    });
    f.main->findChild<QAction*>(QStringLiteral("mnuFilePrint"))->trigger();
}

void click(QDialog* window, const char* button) {
    QTest::mouseClick(window->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

} // namespace

// The print window: the parts chosen there are printed, previewed and saved
// as PDF with the layout the cli's print command uses.
class PrintWindowTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so `init` and `cleanup` build and destroy a fresh fixture for every test
    // function and data row.
    std::unique_ptr<test::EditorFixture> f;

private slots:
    void init() {
        f = std::make_unique<test::EditorFixture>();
        // Arguments are document, group, row and frequency: group 1 row 1 at 438.125 and group 2
        // row 3 at 439.0; the PDF shows 438.125 as "438.12500".
        CreateChannel(f->doc, 1, 1, QStringLiteral("438.125"));
        CreateChannel(f->doc, 2, 3, QStringLiteral("439.0"));
        f->doc.Image.EmbMessage.EmbMsgLine1.setTerminated(QByteArrayView("HELLO"));
        // Having a saved name gives the PDF header "plan.dat" and makes "plan.pdf" the suggested
        // save path.
        QVERIFY(SaveDataFile(f->doc, f->folder.file(QStringLiteral("plan.dat"))));
    }
    void cleanup() { f.reset(); }

    void saveAsPdfPrintsTheChosenParts_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("leftOut"); // the titles of the parts unticked
        QTest::newRow("english")
            << int(LangEnglish)
            << QStringList{"File Name: plan.dat", "Channel Information", "Group 2", "438.12500",
                           "Function Setup",      "Embedded Message",    "HELLO",   "Page 1 of 1"}
            << QStringList{"Key Setting", "Scan Information"};
        QTest::newRow("chinese")
            << int(LangChinese)
            << QStringList{"文件名: plan.dat", "信道信息", "信道组 2", "438.12500",
                           "功能设定",         "嵌入信息", "HELLO"}
            << QStringList{"键设置", "扫描信息"};
    }
    void saveAsPdfPrintsTheChosenParts() {
        QFETCH(int, lang);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, leftOut);
        setLangIndex(lang);
        const QString pdf = f->folder.file(QStringLiteral("chosen.pdf"));
        // Scripted answer to the save dialog that `CommandPdf` opens.
        f->files.savePaths = {pdf};
        QStringList boxes;
        onPrintWindow(*f, [&boxes](QDialog* window) {
            for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
                boxes << box->text();
                // Every offered part starts ticked.
                QVERIFY(box->isChecked());
            }
            partBox(window, PrintPart::Keys)->click();
            partBox(window, PrintPart::Scan)->click();
            click(window, "CommandPdf");
            click(window, "CommandClose");
        });
        // Polls with events processed until the PDF appears or the timeout passes.
        QTRY_VERIFY(QFile::exists(pdf));
        // Every part a data file holds is offered; radio information only once read.
        QCOMPARE(boxes.size(), 5);
        // `savePresets` records the path the save dialog was offered: the data file's name with a
        // .pdf suffix.
        QCOMPARE(f->files.savePresets, QStringList{f->folder.file(QStringLiteral("plan.pdf"))});

        const QString text = test::pdfText(pdf);
        QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) read no text");
        // Each expected string is searched for in its NFKC form.
        for (const QString& part : printed)
            QVERIFY2(text.contains(part.normalized(QString::NormalizationForm_KC)),
                     qPrintable(part + QStringLiteral(" missing in:\n") + text));
        for (const QString& title : leftOut)
            QVERIFY2(!text.contains(title.normalized(QString::NormalizationForm_KC)),
                     qPrintable(title + QStringLiteral(" printed in:\n") + text));
        // No prompt means the save reported no error.
        QVERIFY(f->prompter.shown.isEmpty());
    }

    // A PDF that cannot be written is named, with the system's reason.
    void aPdfThatCannotBeWrittenSaysWhy() {
        // The folder "missing" does not exist, so writing the PDF fails.
        const QString pdf = f->folder.file(QStringLiteral("missing/chosen.pdf"));
        f->files.savePaths = {pdf};
        onPrintWindow(*f, [](QDialog* window) {
            click(window, "CommandPdf");
            click(window, "CommandClose");
        });
        QTRY_COMPARE(f->prompter.shown, QStringList{Caption(Msg::FileError)});
        // The first detail line must begin with the PDF path and ": ", followed by the system's
        // reason.
        QVERIFY2(f->prompter.details.value(0).startsWith(pdf + QStringLiteral(": ")),
                 qPrintable(f->prompter.details.value(0)));
        QVERIFY(!QFile::exists(pdf));
    }

    void aRadioInformationReadIsOffered() {
        // With a radio read recorded, the radio-information part becomes a sixth box.
        f->doc.radioInfoRead = true;
        bool offered = false;
        onPrintWindow(*f, [&offered](QDialog* window) {
            offered = partBox(window, PrintPart::RadioInfo) != nullptr;
            click(window, "CommandClose");
        });
        QTRY_VERIFY(offered);
    }

    // The preview shows as many pages as the PDF of the same parts has.
    void thePreviewShowsThePagesOfThePdf() {
        // Fills every free channel number up to `MaxChannels` so the channel part spans several
        // pages; the three-page check below guards that.
        for (int no = 1; no <= MaxChannels; ++no)
            if (!f->doc.FindChannel(no))
                CreateChannel(f->doc, GroupOfChannel(no), RowOfChannel(no), QStringLiteral("440"));
        const QString pdf = f->folder.file(QStringLiteral("channels.pdf"));
        QVERIFY(SavePdf(f->doc, {PrintPart::Channels}, pdf));
        // Pages are counted by the form feeds between pages in the extracted text; skipping empty
        // parts drops the one after the last page.
        const auto pdfPages = test::pdfText(pdf).split(QChar('\f'), Qt::SkipEmptyParts).size();
        QVERIFY(pdfPages >= 3);

        int previewPages = -1;
        onPrintWindow(*f, [&previewPages](QDialog* window) {
            // Unticks every other part so the preview holds only channels, as the PDF does.
            for (const PrintPart part : {PrintPart::FunctionSetup, PrintPart::Keys, PrintPart::Scan,
                                         PrintPart::EmbeddedMessage})
                partBox(window, part)->click();
            // The preview dialog's handler is queued inside the step, before `CommandPreview`
            // opens it.
            test::onNextDialog([&previewPages](QDialog* preview) {
                QVERIFY(qobject_cast<QPrintPreviewDialog*>(preview));
                previewPages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
            });
            click(window, "CommandPreview");
        });
        QTRY_COMPARE(previewPages, int(pdfPages));
    }
};

QTEST_MAIN(PrintWindowTest)
#include "tst_print_window.moc"
