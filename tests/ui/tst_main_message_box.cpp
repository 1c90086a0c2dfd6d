/*
 * Checks MessageBoxPrompter, which asks its questions through a QMessageBox. onNextDialog installs
 * a handler for the next dialog. The handler records the box's title, text, icon and button
 * labels, then presses a button picked by its label or sends Escape. ask must then return the
 * Answer that matches that button. Each row sets the language, so the labels are expected in
 * English or Chinese. cleanup restores English.
 */
#include "core/lang/lang.h"
#include "main_fixture.h"
#include "ui/common/message_box_prompter.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace zrp;
using namespace zrp::test;

// The desktop's questions: a message box with the buttons of the current
// language, answering with the button pressed.
class TstMainMessageBox : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setLangIndex(LangEnglish); }

    void askAnswersWithTheButtonPressed_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press"); // index of the button pressed, -1 for Escape
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(LangEnglish) << int(Buttons::OkCancel) << 0
                            << QStringList{"&OK", "&Cancel"} << int(Answer::Ok);
        QTest::newRow("Cancel") << int(LangEnglish) << int(Buttons::OkCancel) << 1
                                << QStringList{"&OK", "&Cancel"} << int(Answer::Cancel);
        // On an OK/Cancel box, Escape answers Cancel.
        QTest::newRow("Escape is Cancel") << int(LangEnglish) << int(Buttons::OkCancel) << -1
                                          << QStringList{"&OK", "&Cancel"} << int(Answer::Cancel);
        QTest::newRow("No, Chinese")
            << int(LangChinese) << int(Buttons::YesNoCancel) << 1
            << QStringList{"是(&Y)", "否(&N)", "取消(&C)"} << int(Answer::No);
        QTest::newRow("Yes") << int(LangEnglish) << int(Buttons::YesNoCancel) << 0
                             << QStringList{"&Yes", "&No", "&Cancel"} << int(Answer::Yes);
        // Pressing Retry counts as Ok in the answer.
        QTest::newRow("Retry is OK, Chinese")
            << int(LangChinese) << int(Buttons::RetryCancel) << 0
            << QStringList{"重试(&R)", "取消(&C)"} << int(Answer::Ok);
        QTest::newRow("Retry declined") << int(LangEnglish) << int(Buttons::RetryCancel) << 1
                                        << QStringList{"&Retry", "&Cancel"} << int(Answer::Cancel);
        // With a lone OK button, Escape still answers Ok.
        QTest::newRow("OK only, Escape") << int(LangChinese) << int(Buttons::Ok) << -1
                                         << QStringList{"确定(&O)"} << int(Answer::Ok);
    }
    void askAnswersWithTheButtonPressed() {
        QFETCH(int, lang);
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(QStringList, texts);
        QFETCH(int, answer);
        setLangIndex(lang);
        QStringList shownTexts;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Installed before ask so that it handles the box that ask opens.
        onNextDialog([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            const QList<QAbstractButton*> shown = box->buttons();
            QList<QAbstractButton*> ordered;
            // Buttons are put in the order of the expected labels rather than the box's own order,
            // so press indexes the texts column. In "No, Chinese", press 1 picks the button
            // labelled 否(&N). A label that is not shown leaves ordered shorter.
            for (const QString& t : texts)
                for (QAbstractButton* b : shown)
                    if (b->text() == t) ordered.append(b);
            for (QAbstractButton* b : shown)
                shownTexts.append(b->text());
            if (press < 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (press < ordered.size())
                ordered[press]->click();
            else
                box->reject();
        });
        ui::MessageBoxPrompter prompter;
        const Answer got = prompter.ask(QStringLiteral("File has been modify,save it now?"),
                                        Icon::Warning, Buttons(buttons));
        QCOMPARE(int(got), answer);
        // ask titles the box ZRP614TX whatever the language.
        QCOMPARE(title, QStringLiteral("ZRP614TX"));
        QCOMPARE(text, QStringLiteral("File has been modify,save it now?"));
        QCOMPARE(icon, QMessageBox::Warning);
        // Both lists are sorted so only the set of labels is compared, not their order.
        shownTexts.sort();
        texts.sort();
        QCOMPARE(shownTexts, texts);
    }

    // message uses the caller's title rather than the program name that ask puts on the box.
    void messageTakesTheCallersTitle() {
        QString title;
        onNextDialog([&](QDialog* dialog) {
            title = dialog->windowTitle();
            // Accepting closes the box so message returns and the title can be compared.
            dialog->accept();
        });
        ui::MessageBoxPrompter().message(QStringLiteral("Frequency data will be cleared."),
                                         Icon::Warning, QStringLiteral("Warning"));
        QCOMPARE(title, QStringLiteral("Warning"));
    }
};

QTEST_MAIN(TstMainMessageBox)
#include "tst_main_message_box.moc"
