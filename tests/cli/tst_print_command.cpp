/*
 * Runs the cli's print command on documents saved by the test helpers and checks the PDF through
 * the text pdfText pulls out of it. The checks cover the plan's content in English and Chinese, a
 * header and page count on every page, and the exit codes for bad arguments, which must leave no
 * PDF behind. Each test makes a fresh ProgramFolder, saves a document with test::saveDocument and
 * calls runCli. It checks the exit code before it looks at any output.
 */
#include "cli_fixtures.h"
#include "cli_runner.h"
#include "pdf_text.h"
#include "test_support.h"

#include <QtTest>

using namespace zrp;
using test::pdfText;
using test::runCli;

class PrintCommandTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the options placed before the print command with fragments the PDF text must
    // hold. The english row passes no option, so English is what the cli prints when no --lang is
    // given.
    void printWritesThePlanInTheLanguage_data() {
        QTest::addColumn<QStringList>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("english") << QStringList{}
                                 << QStringList{"ZRP614TX",
                                                "File Name: plan.dat",
                                                "Model: ZE614T",
                                                "Frequency: 400 - 480 MHz",
                                                "Channel Information",
                                                "Group 1",
                                                "Group 2",
                                                "RX",
                                                "CTCSS/DCS",
                                                "Channel",
                                                "438.12500",
                                                "D023N",
                                                "25K(Wide)",
                                                "Off",
                                                "Function Setup",
                                                "Key Setting",
                                                "Scan Information",
                                                "Embedded Message",
                                                "HELLO",
                                                "Page 1 of "};
        // The page fragments are "第 1 " and "，共 " rather than a whole page phrase, so the row
        // holds whatever total page count the layout gives.
        QTest::newRow("chinese") << QStringList{"--lang", "zh"}
                                 << QStringList{"文件名: plan.dat",
                                                "机型: ZE614T",
                                                "频率: 400 - 480 MHz",
                                                "信道信息",
                                                "信道组 1",
                                                "接收频率",
                                                "亚音解码",
                                                "438.12500",
                                                "D023N",
                                                "25K(宽带)",
                                                "高",
                                                "功能设定",
                                                "嵌入信息",
                                                "HELLO",
                                                "第 1 ",
                                                "，共 "};
    }
    void printWritesThePlanInTheLanguage() {
        QFETCH(QStringList, language);
        QFETCH(QStringList, expected);
        test::ProgramFolder folder;
        // Channel 20 is saved beside channel 1, so the printed table has more than one row. The
        // embedded message line supplies the HELLO that both rows look for.
        QVERIFY(test::saveDocument(folder, "plan.dat", [](Document& doc) {
            ChannelRecord first = test::radioChannel(1);
            first.TxTone.setPadded(QByteArrayView("0201"));
            first.RxTone.setPadded(QByteArrayView("0201"));
            test::appendChannel(doc.Image, first);
            test::appendChannel(doc.Image, test::radioChannel(20, "43900000"));
            doc.Image.EmbMessage.EmbMsgLine1.setTerminated(QByteArrayView("HELLO"));
        }));
        // The language options go in front of the subcommand, so --lang is read as an option of
        // the whole program.
        const auto r = runCli(language + QStringList{"print", folder.file("plan.dat"), "-o",
                                                     folder.file("plan.pdf")});
        QCOMPARE(r.exitCode, 0);
        const QString text = pdfText(folder.file("plan.pdf"));
        // Empty text means the extraction tool gave nothing back, so the test stops here with that
        // hint instead of reporting every fragment as missing.
        QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) read no text");
        // Each fragment is NFKC-normalised before the search, because extracted text may carry
        // compatibility forms. For example, the full-width "，" in "，共 " becomes a plain ",".
        for (const QString& part : expected)
            QVERIFY2(text.contains(part.normalized(QString::NormalizationForm_KC)),
                     qPrintable(part + QStringLiteral(" missing in:\n") + text));
    }

    // 128 channels take several pages: each names the file and its place in the whole.
    void everyPageHasItsHeaderAndNumber() {
        test::ProgramFolder folder;
        QVERIFY(test::saveDocument(folder, "full.dat", test::fillFullDocument));
        QCOMPARE(runCli({"print", folder.file("full.dat"), "-o", folder.file("full.pdf")}).exitCode,
                 0);
        // The extraction tool ends each page with a form feed. SkipEmptyParts drops the empty
        // piece after the last one, so pages.size() is the page count.
        const QStringList pages =
            pdfText(folder.file("full.pdf")).split(QChar('\f'), Qt::SkipEmptyParts);
        // On failure the message shows how many pages were found.
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        // Page numbers start at 1, and the total must equal the split count. With 3 pages, the
        // second must read "Page 2 of 3".
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY(pages[p].contains("File Name: full.dat"));
            QVERIFY(
                pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
        }
        // A group's table that goes on over a page break repeats its header row.
        const QRegularExpression channelRow(QStringLiteral(R"(\d{3}\.\d{5})"));
        // Any page with a frequency-shaped number such as 438.12500 must also show "Spacing" from
        // the header row. A page with no channel rows passes.
        for (const QString& page : pages)
            QVERIFY(!page.contains(channelRow) || page.contains("Spacing"));
    }

    // A missing -o is a usage error and exits 2. A missing input file or an output folder that
    // does not exist exits 1.
    void printFailures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no output") << QStringList{"print", "plan.dat"} << 2;
        QTest::newRow("missing file") << QStringList{"print", "none.dat", "-o", "x.pdf"} << 1;
        QTest::newRow("unwritable output")
            << QStringList{"print", "plan.dat", "-o", "no/x.pdf"} << 1;
    }
    void printFailures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        test::ProgramFolder folder;
        // An empty document is enough: it only has to exist for the rows that name plan.dat.
        QVERIFY(test::saveDocument(folder, "plan.dat", [](Document&) {}));
        // Relative names in the rows then resolve inside the test folder, which is where the x.pdf
        // check looks.
        QDir::setCurrent(folder.path());
        QCOMPARE(runCli(arguments).exitCode, exitCode);
        // No failing row may leave even a partial PDF behind.
        QVERIFY(!QFile::exists(folder.file("x.pdf")));
    }
};

QTEST_GUILESS_MAIN(PrintCommandTest)
#include "tst_print_command.moc"
