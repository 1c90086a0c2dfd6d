/*
 * Tests the input rules that InstallTextFieldFilter and its companion calls put on a line edit, by
 * sending real key, mouse and context-menu events and checking what reaches the widget. Before
 * each test, init builds a fresh form with two line edits, filters only the first, and puts the
 * known text "PASTED" on the clipboard. A paste that got through would then show up in the field,
 * and a copy or cut would replace that clipboard text. After each test, cleanup destroys the form
 * so no widget, focus or popup carries over. keys_data lists one row per key: the starting text,
 * the key with its modifiers and typed text, and the text expected afterwards.
 */
#include "ui/common/text_field.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace zrp::ui;

// The input rules every editor's text fields share.
class TstMainTextField : public QObject {
    Q_OBJECT
private slots:
    void init() {
        form_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(form_.get());
        first_ = new QLineEdit;
        second_ = new QLineEdit;
        layout->addWidget(first_);
        layout->addWidget(second_);
        // Only first_ gets the filter; second_ stays plain so it can take the focus that Enter
        // passes on, and can be suppressed separately in the context-menu test.
        InstallTextFieldFilter(first_);
        form_->show();
        // Focus moves and keyboard delivery depend on an active window, so the test fails here
        // instead of giving a misleading result later.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        first_->setFocus();
        // Each row below passes only if this text never reaches the field or gets overwritten, for
        // example Ctrl+V must leave "AB" rather than "ABPASTED".
        QApplication::clipboard()->setText(QStringLiteral("PASTED"));
    }
    void cleanup() { form_.reset(); }

    void keys_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text"); // typed text of the key, if any
        QTest::addColumn<QString>("result");
        QTest::newRow("letter") << "AB" << int(Qt::Key_C) << 0 << "C"
                                << "ABC";
        QTest::newRow("Ctrl+V") << "AB" << int(Qt::Key_V) << int(Qt::ControlModifier) << ""
                                << "AB";
        QTest::newRow("Shift+Insert") << "AB" << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << ""
                                      << "AB";
        QTest::newRow("Ctrl+X") << "AB" << int(Qt::Key_X) << int(Qt::ControlModifier) << ""
                                << "AB";
        // Key_unknown with typed text stands for a character that has no key code; a letter beyond
        // ASCII is dropped, so "AB" stays "AB".
        QTest::newRow("above 127") << "AB" << int(Qt::Key_unknown) << 0 << "é"
                                   << "AB";
        QTest::newRow("Chinese") << "AB" << int(Qt::Key_unknown) << 0 << "中"
                                 << "AB";
        // Editing keys still work: backspace at the end turns "AB" into "A".
        QTest::newRow("backspace") << "AB" << int(Qt::Key_Backspace) << 0 << ""
                                   << "A";
    }
    void keys() {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, result);
        first_->setText(start);
        first_->selectAll();
        // selectAll then deselect leaves the cursor at the end with nothing selected, so "C"
        // appends to give "ABC" instead of replacing the whole text.
        first_->deselect(); // the cursor stays at the end
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), text);
        // sendEvent delivers synchronously through the installed filter, so the text can be
        // compared right after the release.
        QApplication::sendEvent(first_, &press);
        QApplication::sendEvent(first_, &release);
        QCOMPARE(first_->text(), result);
    }

    void copyAndCutLeaveTheClipboardAlone() {
        first_->setText(QStringLiteral("SECRET"));
        first_->selectAll();
        QTest::keyClick(first_, Qt::Key_C, Qt::ControlModifier);
        // With the whole text selected, a cut that ran would empty the field; "SECRET" still there
        // and "PASTED" still on the clipboard show neither copy nor cut ran.
        QTest::keyClick(first_, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("PASTED"));
        QCOMPARE(first_->text(), QStringLiteral("SECRET"));
    }

    void enterMovesOnLikeTab() {
        QTest::keyClick(first_, Qt::Key_Return);
        QVERIFY(second_->hasFocus());
        auto* list = new QComboBox;
        form_->layout()->addWidget(list);
        // A combo box gets the same behaviour through its own call, and Key_Enter (the keypad key)
        // is checked here, not just Return.
        MoveFocusOnEnter(list);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Enter);
        QVERIFY(!list->hasFocus());
    }

    void contextMenuIsSuppressedUntilRestored() {
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
        // sendEvent reports the request as handled, yet no menu appears.
        QVERIFY(QApplication::sendEvent(first_, &request)); // swallowed
        QVERIFY(!QApplication::activePopupWidget());

        // Every field keeps its own state: restoring one leaves the other suppressed.
        SuppressContextMenu(second_);
        RestoreContextMenu(first_);
        QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
        QApplication::sendEvent(first_, &again);
        // With the suppression lifted, the field's own menu opens; it is closed before the next
        // check so that check starts with no popup.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QApplication::activePopupWidget()->close();
        QContextMenuEvent onSecond(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
        QApplication::sendEvent(second_, &onSecond);
        QVERIFY(!QApplication::activePopupWidget());
    }

    void middleClickPastesNothing() {
        // Middle-click pasting needs a selection clipboard, which only some platforms have.
        if (!QApplication::clipboard()->supportsSelection())
            QSKIP("This platform has no selection clipboard to paste from");
        QApplication::clipboard()->setText(QStringLiteral("PASTED"), QClipboard::Selection);
        first_->setText(QStringLiteral("AB"));
        QTest::mouseClick(first_, Qt::MiddleButton);
        QCOMPARE(first_->text(), QStringLiteral("AB"));
    }

private:
    // Owns the whole form; first_ and second_ are its children through the layout and die with it
    // in cleanup.
    std::unique_ptr<QWidget> form_;
    QLineEdit* first_ = nullptr;
    QLineEdit* second_ = nullptr;
};

QTEST_MAIN(TstMainTextField)
#include "tst_main_text_field.moc"
