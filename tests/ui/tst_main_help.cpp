/*
 * Checks that openHelp brings up the one HelpWindow on the page for a context number, in the
 * current language, using the compiled help in the program folder. init points ZRP614TX_HOME at
 * ZRP_PROGRAM_DIR before each case. cleanup deletes the window, restores the variable and switches
 * back to English, so no window, page or language carries over. Each case checks the page's file
 * name, the language folder in its URL and the start of its text.
 */
#include "core/lang/lang.h"
#include "test_support.h"
#include "ui/common/help.h"

#include <QTest>

using namespace zrp;
using namespace zrp::ui;

// The compiled help as the build lays it out in the program folder: every
// editor's context number opens its own page, in both languages.
class TstMainHelp : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Saved so cleanup can put back whatever the environment held before this case.
        previousHome_ = qgetenv("ZRP614TX_HOME");
        qputenv("ZRP614TX_HOME", qgetenv("ZRP_PROGRAM_DIR"));
    }
    void cleanup() {
        // Without this the next case would reuse this case's window and page.
        if (HelpWindow* window = HelpWindow::instance()) delete window;
        qputenv("ZRP614TX_HOME", previousHome_);
        setLangIndex(LangEnglish);
    }

    void contextOpensItsPage_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("heading");
        // Each context gets an English and a Chinese row with an empty heading, which only asks
        // for some text on the page.
        QList<int> contexts = {HelpStartPage, 3100, 3200, 3400, 3500, 3700, 3800};
        for (int c = 3101; c <= 3109; ++c)
            contexts << c;
        for (int c = 3401; c <= 3404; ++c)
            contexts << c;
        for (int c = 3501; c <= 3514; ++c)
            contexts << c;
        for (int context : std::as_const(contexts)) {
            // For example, 3102 gives the rows "en 3102" and "zh 3102".
            const QByteArray tag = QByteArray::number(context);
            QTest::newRow("en " + tag) << int(LangEnglish) << context << QString();
            QTest::newRow("zh " + tag) << int(LangChinese) << context << QString();
        }
        // A few pages whose heading names what the editor shows.
        QTest::newRow("en RX column") << int(LangEnglish) << 3102 << QStringLiteral("RX Frequency");
        QTest::newRow("zh RX column") << int(LangChinese) << 3102 << QStringLiteral("接收频率");
        QTest::newRow("en PF2 held") << int(LangEnglish) << 3404 << QStringLiteral("PF2_1s");
        QTest::newRow("en group 8")
            << int(LangEnglish) << 3514 << QStringLiteral("Priority Channel 8");
        QTest::newRow("zh radio info") << int(LangChinese) << 3800 << QStringLiteral("对讲机信息");
    }
    void contextOpensItsPage() {
        QFETCH(int, lang);
        QFETCH(int, context);
        QFETCH(QString, heading);
        setLangIndex(lang);
        openHelp(context);
        HelpWindow* window = HelpWindow::instance();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // The start page maps to index.html and any other context to its own number, so 3514 must
        // open 3514.html.
        const QString file = context == HelpStartPage ? QStringLiteral("index.html")
                                                      : QString::number(context) + ".html";
        QCOMPARE(window->currentPage().fileName(), file);
        // The language is told by the folder in the page URL: ".c/" for Chinese, ".e/" for
        // English. The URL is printed on failure.
        QVERIFY2(window->currentPage().toString().contains(
                     lang == LangChinese ? QLatin1String(".c/") : QLatin1String(".e/")),
                 qPrintable(window->currentPage().toString()));
        // With no heading given, the text must still be longer than 20 characters, so a blank or
        // stub page fails.
        if (!heading.isEmpty())
            QCOMPARE(window->currentText().section(QLatin1Char('\n'), 0, 0), heading);
        else
            QVERIFY(window->currentText().size() > 20);
    }

    // Opening the same context again after a language switch must reuse the same window and show
    // the Chinese page.
    void oneWindowFollowsTheLanguage() {
        openHelp(3200);
        HelpWindow* first = HelpWindow::instance();
        setLangIndex(LangChinese);
        openHelp(3200);
        QCOMPARE(HelpWindow::instance(), first);
        QCOMPARE(first->currentText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("功能设定"));
    }

    void missingHelpNamesWhatItLookedFor() {
        test::ProgramFolder empty;
        openHelp(3100);
        QVERIFY(HelpWindow::instance());
        // showContext reports false when the page cannot be shown, and the window text must then
        // name the English help collection file it looked for.
        QVERIFY(!HelpWindow::instance()->showContext(3100));
        QVERIFY(HelpWindow::instance()->currentText().contains(QStringLiteral("ZRP614TX_e.qhc")));
    }

private:
    // Value of ZRP614TX_HOME before init, restored in cleanup.
    QByteArray previousHome_;
};

QTEST_MAIN(TstMainHelp)
#include "tst_main_help.moc"
