/*
 * Drives windows with keyboard paths and checks where the focus ends up or how a dialog closed.
 * pressKeys splits a path on spaces and sends each step to the open popup if there is one,
 * otherwise to the focus widget, so a letter typed after Alt+F goes to the menu that Alt+F opened.
 * The dialog rows open a modal dialog from a menu action, and the callback given to
 * test::onNextDialog presses the keys and records the result, which is compared once the trigger
 * returns. The channel rows first empty the document, so the typed frequency goes into channel 1's
 * empty row.
 */
#include "main_fixture.h"
#include "ui/common/window_names.h"
#include "ui/link/link_session.h"

#include <QKeySequence>
#include <QMenu>
#include <QTableView>

using namespace zrp;

namespace {

// Sends a key path to whatever has the keyboard focus, one step at a time:
// "Enter", "Tab", "Escape" and key combinations ("Alt+F") are keys, any other
// word is typed as text (a letter in an open menu picks its item).
void pressKeys(const QString& path) {
    // SkipEmptyParts drops the empty pieces that doubled or trailing spaces leave, so "ab  Enter"
    // is still two steps: "ab" and "Enter".
    for (const QString& step : path.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QWidget* target = QApplication::focusWidget();
        // A popup has priority over the focus widget, so in "Alt+F a" the letter a reaches the
        // File menu and not the cell that had the focus before the menu opened.
        if (QApplication::activePopupWidget()) target = QApplication::activePopupWidget();
        // If no widget has the focus, the path stops at this step and the message names it;
        // QVERIFY2 returns from pressKeys, not from the test function.
        QVERIFY2(target, qPrintable(QStringLiteral("nothing has the focus before ") + step));
        // A step counts as a key only if it is one of the three key names or is longer than one
        // character and contains '+'. "440.125" has no '+', so it is typed as text, and a lone "+"
        // is typed as the character.
        const bool isKey = step == QLatin1String("Enter") || step == QLatin1String("Tab") ||
                           step == QLatin1String("Escape") ||
                           (step.size() > 1 && step.contains(QLatin1Char('+')));
        if (!isKey) {
            QTest::keyClicks(target, step);
            continue;
        }
        // Enter becomes Qt::Key_Return. Every other key step is parsed by
        // QKeySequence::fromString, so "Alt+F" gives Key_F with AltModifier and "Tab" gives
        // Key_Tab.
        const QKeySequence key = step == QLatin1String("Enter") ? QKeySequence(Qt::Key_Return)
                                                                : QKeySequence::fromString(step);
        // Only the first combination of the sequence is sent, because each step names a single key
        // press.
        QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
    }
}

// Gives an empty string when nothing has the focus, so a comparison fails with a readable value.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

// Keyboard paths through the windows: a window, the keys a user presses in it,
// and where the focus ends up or what the keys did.
class TestKeyboardPaths : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before any test function, so every Shell created below uses the settings store
    // that isolateSettingsStore sets up.
    void initTestCase() { test::isolateSettingsStore(); }

    // Modal dialogs opened from the menu: the result is the dialog's focus
    // after the keys, "accepted" or "rejected".
    void dialogs_data() {
        QTest::addColumn<QString>("item"); // the menu item that opens the dialog
        // Space-separated steps in the form pressKeys accepts.
        QTest::addColumn<QString>("keys");
        // The objectName of the focus widget if the dialog is still open, or "accepted" or
        // "rejected" if it closed.
        QTest::addColumn<QString>("expected");
        // Typing "ab" and pressing Enter moves the focus to the OK button without closing the
        // dialog. The next row shows that a second Enter presses that button.
        QTest::newRow("password: Enter moves on") << "MnuProPassWord"
                                                  << "ab Enter"
                                                  << "CommandOK";
        QTest::newRow("password: Enter, Enter accepts") << "MnuProPassWord"
                                                        << "ab Enter Enter"
                                                        << "accepted";
        // Two Tabs from the password field reach Cancel, and Enter presses it, so the dialog is
        // rejected.
        QTest::newRow("password: Enter on Cancel") << "MnuProPassWord"
                                                   << "ab Tab Tab Enter"
                                                   << "rejected";
        QTest::newRow("password: Escape") << "MnuProPassWord"
                                          << "ab Escape"
                                          << "rejected";
        // The COM dialog has no text to type; its first Enter moves the focus to CommandOK.
        QTest::newRow("COM: Enter moves on") << "mnuComm"
                                             << "Enter"
                                             << "CommandOK";
        QTest::newRow("COM: Enter, Enter accepts") << "mnuComm"
                                                   << "Enter Enter"
                                                   << "accepted";
        QTest::newRow("COM: Escape") << "mnuComm"
                                     << "Escape"
                                     << "rejected";
        // In the language dialog, the first Enter lands on Command1, its OK button.
        QTest::newRow("language: Enter moves on") << "mnuLanguage"
                                                  << "Enter"
                                                  << "Command1";
        QTest::newRow("language: Enter, Enter accepts") << "mnuLanguage"
                                                        << "Enter Enter"
                                                        << "accepted";
        QTest::newRow("language: Enter on Cancel") << "mnuLanguage"
                                                   << "Tab Tab Enter"
                                                   << "rejected";
        // The model dialog needs three Enters before it accepts.
        QTest::newRow("model: Enter, Enter, Enter accepts") << "mnuModelInfo"
                                                            << "Enter Enter Enter"
                                                            << "accepted";
        QTest::newRow("model: Escape") << "mnuModelInfo"
                                       << "Escape"
                                       << "rejected";
    }
    void dialogs() {
        QFETCH(QString, item);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        // Each row gets a fresh Shell, so no focus or password state carries over from an earlier
        // row.
        test::Shell shell;
        shell.main().show();
        // The main window must be active before the menu action runs, so the dialog opens over an
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(&shell.main()));
        // If the callback never runs, result stays empty and the QCOMPARE below fails with an
        // empty value.
        QString result;
        test::onNextDialog([&](QDialog* dialog) {
            // The dialog opens with the focus on its first control.
            QTRY_VERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
            // The dialog is still visible only when the keys moved the focus without pressing OK
            // or Cancel.
            pressKeys(keys);
            if (dialog->isVisible())
                result = focusName();
            else
                result = dialog->result() == QDialog::Accepted ? QStringLiteral("accepted")
                                                               : QStringLiteral("rejected");
        });
        // The callback has already filled result by the time trigger returns, which the QCOMPARE
        // right after relies on.
        shell.action(item)->trigger();
        QCOMPARE(result, expected);
        // For the password dialog, the engine keeps "ab" only if the dialog was accepted. Cancel
        // or Escape leave its entry empty.
        if (item == QLatin1String("MnuProPassWord"))
            QCOMPARE(shell.program->linkSession().engine().enteredPassword(),
                     expected == QLatin1String("accepted") ? QStringLiteral("ab") : QString());
    }

    // The channel table and the channel edit dialog.
    void channelWindows_data() {
        QTest::addColumn<QString>("keys");
        // "Save As" rows are checked through the files object, not through the focus.
        QTest::addColumn<QString>("expected"); // the focus afterwards, or "Save As"
        // The focus ends on an object named Text1 again, the same name the RX cell had at the
        // start.
        QTest::newRow("table: RX, Enter moves to TX") << "440.125 Enter"
                                                      << "Text1";
        // Alt+F opens the File menu and the letter a picks Save As in it. The test checks for a
        // Save As through shell.files.savePresets.
        QTest::newRow("table: RX, Enter, Alt+F, A is Save As") << "440.125 Enter Alt+F a"
                                                               << "Save As";
        // The second Enter moves the focus into a list cell of the row, and the same menu shortcut
        // still works from there.
        QTest::newRow("table: in a list cell, Alt+F, A is Save As") << "440.125 Enter Enter Alt+F a"
                                                                    << "Save As";
        // The Alt+M step is not sent as a key. The test cuts it from the path, opens the edit
        // dialog itself and types into that dialog's Text1.
        QTest::newRow("dialog: RX on an empty row, Enter moves to TX") << "Alt+M 440.125 Enter"
                                                                       << "Text2";
    }
    void channelWindows() {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        test::Shell shell;
        shell.main().show();
        QVERIFY(QTest::qWaitForWindowActive(&shell.main()));
        // A channel count of zero followed by the change notice empties the table, so channel 1's
        // row is empty and takes the typed RX value.
        shell.doc().Image.ChannelCount = 0;
        shell.doc().notifyChannelsChanged();
        QWidget* table = shell.main().loadedWindow(ui::WindowName::frmCommChInfo);
        QVERIFY(table);
        // Waits until the focus reaches Text1, since the test must not type before the table has
        // the focus.
        QTRY_COMPARE(focusName(), QStringLiteral("Text1")); // the RX cell of channel 1
        if (keys.startsWith(QLatin1String("Alt+M"))) {
            // "More" of channel 1 opens the dialog with its RX field first.
            auto* grid = table->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
            // Setting the current index of row 0, column 10 is enough to load FrmCHInfoEdit, as
            // the check after it shows.
            grid->setCurrentIndex(grid->model()->index(0, 10));
            QWidget* dialog = shell.main().loadedWindow(ui::WindowName::FrmCHInfoEdit);
            QVERIFY(dialog);
            dialog->activateWindow();
            // The dialog must own the focus window before Text1 can take the keyboard focus, or
            // the typed text would go to the table.
            QTRY_COMPARE(QGuiApplication::focusWindow(), dialog->windowHandle());
            dialog->findChild<QWidget*>(QStringLiteral("Text1"))->setFocus();
            // mid(6) drops the six characters "Alt+M ", which leaves "440.125 Enter".
            keys = keys.mid(6);
        }
        shell.files.savePaths.clear();
        pressKeys(keys);
        if (expected == QLatin1String("Save As")) {
            QTRY_COMPARE(shell.files.savePresets.size(), 1);
            // Save As commits the row being typed, so the channel count goes from 0 to 1.
            QCOMPARE(shell.doc().Image.channelCount(), 1); // the typed channel was committed
        } else {
            QCOMPARE(focusName(), expected);
        }
    }
};

QTEST_MAIN(TestKeyboardPaths)
#include "tst_keyboard_paths.moc"
