/*
 * Checks the Set Language dialog and the language switch it causes. Each test builds a Shell in a
 * starting locale and queues a callback with onNextDialog; the callback reads or sets the dialog's
 * Combo1 and clicks Command1 (OK) or Command2 (Cancel). The test then triggers mnuLanguage and
 * checks the outcome through LangIndex, the main window's LastLangIndex, the loaded windows and
 * the translated texts. The dialog only sets the language index. The main window applies the
 * change when it is next activated: it then keeps only the channel table, as a new widget, and its
 * own texts and Qt's translations follow the new language.
 */
#include "main_fixture.h"
#include "ui/common/window_names.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace zrp;
using namespace zrp::test;

// "Set Language" and the switch that follows when the main window is active again.
class TstLanguage : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before any Shell is built, so every Shell reads and writes settings through the
    // isolated store.
    void initTestCase() { isolateSettingsStore(); }

    // The languages offered depend on the locale the program started in. An English start offers
    // only English, while a Chinese start offers both languages, named in Chinese.
    void dialogOffersTheLanguagesOfTheStart_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("buttons");
        // Buttons keep their access keys: "&OK" in English and "确定(&O)" in Chinese.
        QTest::newRow("English") << "en_US"
                                 << "Set Language"
                                 << "Language Select" << QStringList{"English"} << "English"
                                 << QStringList{"&OK", "&Cancel"};
        QTest::newRow("Chinese") << "zh_CN"
                                 << "语言设置"
                                 << "语言选择" << QStringList{"英语", "中文"} << "中文"
                                 << QStringList{"确定(&O)", "取消(&C)"};
    }
    void dialogOffersTheLanguagesOfTheStart() {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QStringList, items);
        QFETCH(QString, shown);
        QFETCH(QStringList, buttons);
        // The Shell starts the program in the given locale, and that locale decides which
        // languages the dialog offers.
        Shell shell(locale);
        QString seenTitle, seenLabel, seenShown;
        QStringList seenItems, seenButtons;
        onNextDialog([&](QDialog* dialog) {
            seenTitle = dialog->windowTitle();
            seenLabel = dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
            seenItems = itemsOf(list);
            seenShown = list->currentText();
            // Collects the captions in OK, Cancel order, to compare with the buttons column.
            for (const char* name : {"Command1", "Command2"})
                seenButtons.append(dialog->findChild<QPushButton*>(QLatin1String(name))->text());
            // Cancel, so the language does not change and the next row starts from the same state.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command2")),
                              Qt::LeftButton);
        });
        shell.action(QStringLiteral("mnuLanguage"))->trigger();
        QCOMPARE(seenTitle, title);
        QCOMPARE(seenLabel, label);
        QCOMPARE(seenItems, items);
        QCOMPARE(seenShown, shown);
        QCOMPARE(seenButtons, buttons);
    }

    void choosingTheCurrentLanguageClosesNothing() {
        Shell shell(QStringLiteral("zh_CN"));
        // Opens the key assignment window, so there is a window a switch would close.
        shell.action(QStringLiteral("mnuKeyAssignm"))->trigger();
        // A snapshot of the loaded windows, compared after the dialog to show that nothing closed
        // or opened.
        const QStringList before = shell.loadedWindows();
        QWidget* keys = shell.main().loadedWindow(ui::WindowName::FrmKeyAssignm);
        onNextDialog([](QDialog* dialog) {
            // Enter in the list moves on to the next control; OK keeps "中文".
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
            list->setFocus();
            // Return in the combo box moves the focus on instead of accepting the dialog. That is
            // why focus leaving the list is the check, not the dialog closing.
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY(!list->hasFocus());
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
        shell.action(QStringLiteral("mnuLanguage"))->trigger();
        // Choosing the language that is already in use keeps the Chinese index. The same list of
        // windows and the same key assignment widget show that nothing was closed and reopened.
        QCOMPARE(LangIndex(), int(LangChinese));
        QCOMPARE(shell.loadedWindows(), before);
        QCOMPARE(shell.main().loadedWindow(ui::WindowName::FrmKeyAssignm), keys);
    }

    void switchingReopensOnlyTheChannelTable_data() {
        // The index picked in Combo1. In a Chinese start, 0 is English.
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("node");
        // After the switch, the title, the File menu caption and the first tree node all come out
        // in English.
        QTest::newRow("to English")
            << 0 << int(LangEnglish) << "ZRP614TX[ZE614T:400 - 480 MHz][File Name:new.dat]"
            << "&File"
            << "Channel Information";
    }
    void switchingReopensOnlyTheChannelTable() {
        QFETCH(int, choice);
        QFETCH(int, lang);
        QFETCH(QString, title);
        QFETCH(QString, fileMenu);
        QFETCH(QString, node);
        Shell shell(QStringLiteral("zh_CN"));
        // Two windows are open before the switch, and only the channel table must come back.
        shell.action(QStringLiteral("mnuKeyAssignm"))->trigger();
        shell.action(QStringLiteral("mnuScanInfo"))->trigger();
        // The old table's pointer is kept, to show that after the switch the table is a new
        // widget.
        QWidget* table = shell.main().loadedWindow(ui::WindowName::frmCommChInfo);
        onNextDialog([choice](QDialog* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(choice);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
        shell.action(QStringLiteral("mnuLanguage"))->trigger();
        QCOMPARE(LangIndex(), lang);
        // The main window records the language it last applied, and after the switch it equals the
        // new index.
        QCOMPARE(shell.main().LastLangIndex(), lang);
        // Only the channel table is loaded, and the pointer check after it shows it was reopened
        // rather than kept.
        QCOMPARE(shell.loadedWindows(), QStringList{ui::WindowName::frmCommChInfo});
        QVERIFY(shell.main().loadedWindow(ui::WindowName::frmCommChInfo) != table);
        QCOMPARE(shell.main().windowTitle(), title);
        QCOMPARE(shell.action(QStringLiteral("mnuFile"))->text(), fileMenu);
        auto* tree = shell.main().findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        // The text of the first child of the tree's first top-level item follows the new language.
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), node);
    }

    // The language dialog only records the change; the main window acts on it
    // the next time it becomes the active window.
    void theSwitchHappensOnActivation() {
        Shell shell(QStringLiteral("zh_CN"));
        shell.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shell.main()));
        shell.action(QStringLiteral("mnuKeyAssignm"))->trigger();
        // A second window takes the activation, so the main window's next activation is a real
        // change of active window.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // As the dialog leaves it: English now, Chinese seen last.
        setLangIndex(LangEnglish);
        // Setting the index alone closes nothing; both loaded windows are still there.
        QCOMPARE(shell.loadedWindows().size(), 2);
        shell.main().activateWindow();
        // The activation applies the switch: only the table remains, LastLangIndex catches up to
        // English and the menus are in English.
        QVERIFY(QTest::qWaitForWindowActive(&shell.main()));
        QCOMPARE(shell.loadedWindows(), QStringList{ui::WindowName::frmCommChInfo});
        QCOMPARE(shell.main().LastLangIndex(), int(LangEnglish));
        QCOMPARE(shell.action(QStringLiteral("mnuFile"))->text(), QStringLiteral("&File"));

        // Activation without a change leaves every window alone.
        shell.action(QStringLiteral("mnuKeyAssignm"))->trigger();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        shell.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shell.main()));
        // LastLangIndex already equals LangIndex, so this activation leaves both windows loaded.
        QCOMPARE(shell.loadedWindows().size(), 2);
    }

    void questionsAndTitleFollowTheSwitch() {
        // Qt's own texts (the file dialogs' labels here) follow too.
        const auto fileDialogLabel = [] {
            // Qt's own translation for QFileDialog's "Look in:", so the check shows that the Qt
            // translator changes with the program's language.
            return QCoreApplication::translate("QFileDialog", "Look in:");
        };
        Shell shell(QStringLiteral("zh_CN"));
        // In a Chinese start, Qt's file dialog label is in Chinese from the outset.
        QCOMPARE(fileDialogLabel(), QStringLiteral("查找范围："));
        onNextDialog([](QDialog* dialog) {
            // Index 0 is English.
            dialog->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(0);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
        shell.action(QStringLiteral("mnuLanguage"))->trigger();
        QCOMPARE(LangIndex(), int(LangEnglish));
        QCOMPARE(fileDialogLabel(), QStringLiteral("Look in:"));
        // Back to Chinese: only possible because the program started in Chinese.
        onNextDialog([](QDialog* dialog) {
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
            // Once the program runs in English, the list names both languages in English, and
            // Chinese is still offered because the start was Chinese.
            QCOMPARE(itemsOf(list), (QStringList{"English", "Chinese"}));
            list->setCurrentIndex(1);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
        shell.action(QStringLiteral("mnuLanguage"))->trigger();
        QCOMPARE(LangIndex(), int(LangChinese));
        QCOMPARE(fileDialogLabel(), QStringLiteral("查找范围："));
        // The window title's label follows the switch, here "文件名".
        QCOMPARE(shell.main().windowTitle(),
                 QStringLiteral("ZRP614TX[ZE614T:400 - 480 MHz][文件名:new.dat]"));
        // Setting TotTime to 9 is a change to the document, so File Open first asks whether to
        // save. The question must come in Chinese.
        shell.doc().Image.OptFeatures.TotTime = 9;
        shell.action(QStringLiteral("mnuFileOpen"))->trigger(); // answered Cancel
        QCOMPARE(shell.prompter.shown,
                 QStringList{QStringLiteral("当前文件已被修改，是否现在保存？")});
    }
};

QTEST_MAIN(TstLanguage)
#include "tst_language.moc"
