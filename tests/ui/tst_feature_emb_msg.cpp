/*
 * Qt Test cases for the embedded-message window, each run against a fresh EditorFixture that init
 * builds and cleanup drops, so no document or window state carries from one test to the next. Each
 * test opens the window by name and works on its two line edits, Text1 and Text2. It then checks
 * the document's raw stored line and the bytes EncodeImage writes into a RadioBuf at that line's
 * address. The cases cover the opening routes, the points where typed text is committed (Return,
 * ValidateOpenEditors, closing the frame), the clipboard keys and a language switch.
 */
#include "core/link/memory_map.h"
#include "feature_test_support.h"
#include "ui/common/window_names.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

using namespace zrp;

class EmbMsgWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f;
    const QString name = ui::WindowName::FrmEmbMsg;

    // Builds the object name from the number, so n = 1 finds Text1 and n = 2 finds Text2;
    // findChild returns null for any other number.
    QLineEdit* field(QWidget* window, int n) {
        return window->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n));
    }
    // Encodes the whole document into a new RadioBuf on every call, then reads MessageLineSize
    // bytes at the address. The result therefore shows only what has already been committed to the
    // document, not text still sitting in an editor.
    QByteArray radioLine(int address) {
        RadioBuf buf;
        EncodeImage(f->doc, buf);
        return buf.read(address, MessageLineSize);
    }

private slots:
    void init() { f = std::make_unique<test::EditorFixture>(); }
    void cleanup() { f.reset(); }

    void opensFromItsTreeNodeAndCloses() {
        QWidget* window = f->openByTree(QStringLiteral("N8"), name);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Embedded Message"));
        QCOMPARE(field(window, 1)->text(), QString());
        QCOMPARE(field(window, 2)->text(), QString());
        // Opening from the menu after opening from the tree must return the same widget pointer,
        // so a second route never makes a second window.
        QCOMPARE(f->openByMenu("mnuEmbeddedMsg", name), window); // one instance
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("CommandClose")),
                          Qt::LeftButton);
        QVERIFY(!f->isOpen(name));
    }

    void typedLinesAreStoredAndSentToTheRadio_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("radio");
        // Each row gives the typed text, the raw stored form and the radio form. A line shorter
        // than 32 is stored as text, one NUL, then space padding; on the radio it is the text
        // followed by 0xFF filler. For " a  b" (5 bytes) that gives 5 + 1 + 26 = 32 stored bytes
        // and 5 + 27 = 32 radio bytes.
        const QByteArray ff(32, char(0xFF));
        // An empty line is stored as a lone NUL plus 31 spaces, while the radio line is all 0xFF.
        QTest::newRow("empty") << QString() << QByteArray(1, '\0') + QByteArray(31, ' ') << ff;
        const QByteArray full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
        // Exactly 32 characters leave no room for a NUL, so the stored and radio forms are the
        // same bytes.
        QTest::newRow("32 characters, no NUL") << QString::fromLatin1(full) << full << full;
        QTest::newRow("more than 32 are not taken")
            << QString::fromLatin1(full + "678") << full << full;
        // Leading and inner spaces stay in both forms.
        QTest::newRow("spaces") << QStringLiteral(" a  b")
                                << QByteArray(" a  b") + '\0' + QByteArray(26, ' ')
                                << QByteArray(" a  b") + ff.left(27);
        // The CJK character is dropped, leaving "Hix" (3 bytes): 3 + 1 NUL + 28 spaces stored, and
        // 3 + 29 fill bytes on the radio.
        QTest::newRow("wide characters add nothing")
            << QStringLiteral("Hi\u4E2Dx") << QByteArray("Hix") + '\0' + QByteArray(28, ' ')
            << QByteArray("Hix") + ff.left(29);
    }
    void typedLinesAreStoredAndSentToTheRadio() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, radio);
        f->doc.Image.EmbMessage.EmbMsgLine2.setTerminated(QStringLiteral("old text"));
        QWidget* window = f->open(name);
        QLineEdit* line2 = field(window, 2);
        line2->setFocus();
        line2->selectAll();
        QTest::keyClick(line2, Qt::Key_Delete);
        test::typeText(line2, typed);
        QTest::keyClick(line2, Qt::Key_Return); // moves on, and so commits
        QVERIFY(!line2->hasFocus());
        QCOMPARE(f->doc.Image.EmbMessage.EmbMsgLine2.raw(), stored);
        QCOMPARE(radioLine(RadioAddr::MessageLine2), radio);
    }

    void aLineBeingTypedIsCommittedBeforeAWriteAndOnClose() {
        QWidget* window = f->open(name);
        QLineEdit* line1 = field(window, 1);
        line1->setFocus();
        QTest::keyClicks(line1, QStringLiteral("Hello"));
        // Typing alone leaves the document untouched; only ValidateOpenEditors, called before a
        // write, pushes the pending text in.
        QCOMPARE(f->doc.Image.EmbMessage.EmbMsgLine1.shown(), QString());
        f->main->ValidateOpenEditors();
        QCOMPARE(f->doc.Image.EmbMessage.EmbMsgLine1.shown(), QStringLiteral("Hello"));

        QTest::keyClicks(line1, QStringLiteral(" you"));
        // Closing the parent frame is the other commit point, so " you" must reach the document
        // even though the field never lost focus.
        window->parentWidget()->close(); // the frame's close box
        QVERIFY(!f->isOpen(name));
        QCOMPARE(f->doc.Image.EmbMessage.EmbMsgLine1.shown(), QStringLiteral("Hello you"));
    }

    // The clipboard is preloaded so the test can show that copy and cut leave it unchanged and
    // that paste inserts nothing.
    void clipboardKeysBringNothingIn() {
        QApplication::clipboard()->setText(QStringLiteral("PASTED"));
        QWidget* window = f->open(name);
        QLineEdit* line1 = field(window, 1);
        line1->setFocus();
        QTest::keyClicks(line1, QStringLiteral("abc"));
        line1->selectAll();
        QTest::keyClick(line1, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(line1, Qt::Key_X, Qt::ControlModifier); // still selected
        QCOMPARE(line1->text(), QStringLiteral("abc"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("PASTED"));
        QTest::keyClick(line1, Qt::Key_End);
        QTest::keyClick(line1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(line1->text(), QStringLiteral("abc"));
    }

    void aLanguageSwitchShowsTheSameLines() {
        f->doc.Image.EmbMessage.EmbMsgLine1.setTerminated(QStringLiteral("Line one"));
        f->open(name);
        // After the language switch every window is closed, so the reopened window is rebuilt with
        // Chinese texts while the stored line must show unchanged.
        setLangIndex(LangChinese);
        f->main->CloseCurAllWindows();
        QWidget* window = f->open(name);
        QCOMPARE(window->windowTitle(), QStringLiteral("嵌入信息"));
        QCOMPARE(field(window, 1)->text(), QStringLiteral("Line one"));
    }
};

QTEST_MAIN(EmbMsgWindowTest)
#include "tst_feature_emb_msg.moc"
