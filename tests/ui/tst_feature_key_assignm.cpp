/*
 * Qt Test cases for the key-setting window, each against a fresh EditorFixture. The four combo
 * boxes Combo1 to Combo4 edit KeyAssign's Pf1Short, Pf2Short, Pf1Long and Pf2Long, in the order
 * codes() returns them. The tests check that opening rewrites the start image's 255 codes to the
 * "None" code 0, that a choice stores its code in the right key, and that a code with no entry
 * survives until the user chooses. They also cover per-list F1 help and the Chinese texts.
 */
#include "core/features/key_setting.h"
#include "feature_test_support.h"
#include "ui/common/window_names.h"

#include <QPushButton>

using namespace zrp;

class KeyAssignmWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f;
    const QString name = ui::WindowName::FrmKeyAssignm;

    // The key index is zero-based while the object names are one-based, so key 0 finds Combo1 and
    // key 3 finds Combo4.
    static QComboBox* list(QWidget* window, int key) {
        return window->findChild<QComboBox*>(QStringLiteral("Combo%1").arg(key + 1));
    }
    QList<int> codes() const {
        const KeyAssignRecord& k = f->doc.Image.KeyAssign;
        return {k.Pf1Short, k.Pf2Short, k.Pf1Long, k.Pf2Long};
    }

private slots:
    void init() { f = std::make_unique<test::EditorFixture>(); }
    void cleanup() { f.reset(); }

    void theStartImageShowsNoneAndIsStoredBack() {
        // The start image holds 255 in three slots; once the window is open they read 0 and are
        // shown as "None", while Pf2Short 1 shows "Squelch Off".
        QCOMPARE(codes(), (QList<int>{255, 1, 255, 255}));
        QWidget* window = f->openByMenu("mnuKeyAssignm", name);
        QVERIFY(window);
        QCOMPARE(f->openByTree(QStringLiteral("N3"), name), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Key Setting"));
        QCOMPARE(test::itemsOf(list(window, 0)).size(), 10);
        QCOMPARE(list(window, 0)->itemText(9),
                 QStringLiteral("Interference Channel Momentarily Delete"));
        QCOMPARE(list(window, 0)->currentText(), QStringLiteral("None"));
        QCOMPARE(list(window, 1)->currentText(), QStringLiteral("Squelch Off"));
        QCOMPARE(codes(), (QList<int>{0, 1, 0, 0}));
    }

    void aChoiceIsStoredInItsKey_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QList<int>>("expected");
        // In these rows the stored code equals the entry's position, for example item 9,
        // "Interference Channel Momentarily Delete", stores 9.
        QTest::newRow("PF2_1s Talk Around") << 3 << "Talk Around" << QList<int>{0, 1, 0, 6};
        QTest::newRow("PF1 Interference ...")
            << 0 << "Interference Channel Momentarily Delete" << QList<int>{9, 1, 0, 0};
        QTest::newRow("PF2 None") << 1 << "None" << QList<int>{0, 0, 0, 0};
    }
    void aChoiceIsStoredInItsKey() {
        QFETCH(int, key);
        QFETCH(QString, choice);
        QFETCH(QList<int>, expected);
        QWidget* window = f->open(name);
        QVERIFY(test::chooseEntry(list(window, key), choice));
        QCOMPARE(codes(), expected);
    }

    void aCodeWithoutAnEntryIsKeptUntilAChoice() {
        f->doc.Image.KeyAssign.Pf1Long = 12; // a code the radio may return
        QWidget* window = f->open(name);
        // Index -1 means no entry is selected, and the code 12 stays untouched through the show
        // and a reopen until "Scan" replaces it with 4.
        QCOMPARE(list(window, 2)->currentIndex(), -1);
        QCOMPARE(f->doc.Image.KeyAssign.Pf1Long, 12);
        f->main->CloseCurAllWindows();
        window = f->open(name);
        QCOMPARE(f->doc.Image.KeyAssign.Pf1Long, 12);
        QVERIFY(test::chooseEntry(list(window, 2), QStringLiteral("Scan")));
        QCOMPARE(f->doc.Image.KeyAssign.Pf1Long, 4);
    }

    void f1OnAListOpensItsOwnHelpPage() {
        QVERIFY(f->installHelp());
        QWidget* window = f->open(name);
        // The first two contexts must differ, so the per-key loop cannot pass with every list
        // sharing one page.
        QVERIFY(test::EditorFixture::helpPage(3401) != test::EditorFixture::helpPage(3402));
        for (int key = 0; key < KeyCount; ++key) {
            const QUrl page = test::EditorFixture::helpPage(3401 + key);
            QVERIFY(!page.isEmpty());
            // The help window is deleted before each key press so that shownHelpPage reports only
            // the page opened by this F1.
            delete ui::HelpWindow::instance();
            list(window, key)->setFocus();
            QTest::keyClick(list(window, key), Qt::Key_F1);
            QCOMPARE(test::EditorFixture::shownHelpPage(), page);
        }
        // The window's own Help button opens context 3400, one below the first list's 3401.
        const QUrl page = test::EditorFixture::helpPage(3400);
        delete ui::HelpWindow::instance();
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("CommandHelp")),
                          Qt::LeftButton);
        QCOMPARE(test::EditorFixture::shownHelpPage(), page);
    }

    void aLanguageSwitchShowsTheSameChoicesInChinese() {
        // Opening under English first, then reopening in Chinese, must keep Pf2Long at 6 and show
        // it as "脱网"; the open also turned the start 255s into 0.
        f->doc.Image.KeyAssign.Pf2Long = 6;
        f->open(name);
        setLangIndex(LangChinese);
        f->main->CloseCurAllWindows();
        QWidget* window = f->open(name);
        QCOMPARE(window->windowTitle(), QStringLiteral("键设置"));
        QCOMPARE(list(window, 1)->currentText(), QStringLiteral("静噪关闭"));
        QCOMPARE(list(window, 3)->currentText(), QStringLiteral("脱网"));
        QCOMPARE(codes(), (QList<int>{0, 1, 0, 6}));
    }
};

QTEST_MAIN(KeyAssignmWindowTest)
#include "tst_feature_key_assignm.moc"
