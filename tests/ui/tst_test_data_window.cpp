/*
 * Drives the test data window through Qt Test and checks the document, the program's session and
 * the messages shown. Tests open it from the main menu or directly on the fixture's document and
 * session, type into fields key by key, and click buttons found by object name. File dialogs are
 * answered from a zero-delay timer queued before the click that opens them. Each test gets a fresh
 * fixture in init, and cleanup destroys the window before the fixture.
 */
#include "core/features/test_data_fields.h"
#include "core/service/test_data.h"
#include "feature_test_support.h"
#include "ui/service/frm_test_data.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace zrp;

namespace {

// Answers the next file dialog with `path` (an empty path cancels it).
void answerFileDialog(const QString& path) {
    // A zero-delay timer fires only once the event loop runs, which here is the file dialog's own
    // modal loop after the click opens it. So this must be called before the click, and the click
    // returns only after the dialog is answered.
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's own button does
    });
}

// Gives the bytes expected in a .ted file: each value low byte first, then high byte, in order.
// For example 1024 (0x0400) becomes 0x00 then 0x04.
QByteArray tedBytes(const TestDataValues& values) {
    QByteArray bytes;
    for (const int16_t v : values) {
        bytes.append(char(v & 0xFF));
        bytes.append(char((v >> 8) & 0xFF));
    }
    return bytes;
}

} // namespace

class TestDataWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f;
    // Each openWindow replaces this, destroying the earlier window.
    std::unique_ptr<ui::FrmTestData> window;

    // The program's choices kept between openings of the window.
    TestDataSession& session() const { return f->program.state().testData; }
    // Builds a new window on the fixture's document and session and waits until it is active, so
    // that focus and key clicks reach its fields.
    [[nodiscard]] bool openWindow() {
        window = std::make_unique<ui::FrmTestData>(f->doc, session());
        window->show();
        ZRP_CHECK(QTest::qWaitForWindowActive(window.get()));
        return true;
    }
    // Empties the field with select-all and Backspace, then types the text key by key rather than
    // with setText, so the field's own input rules act on every key.
    void retype(int field, const QString& text) {
        QLineEdit* edit = window->field(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        test::typeText(edit, text);
    }
    // The button is looked up by object name; a wrong name gives a null widget.
    void click(const char* button) {
        QTest::mouseClick(window->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    QStringList fieldTexts() const {
        QStringList texts;
        for (int i = 0; i < TestDataFieldCount; ++i)
            texts << window->field(i)->text();
        return texts;
    }

private slots:
    void init() { f = std::make_unique<test::EditorFixture>(true); }
    // The window is destroyed first because it was built on the fixture's document and session.
    void cleanup() {
        window.reset();
        f.reset();
    }

    // trigger() blocks while the modal dialog runs, so the dialog is checked and closed with OK
    // (Command1) from the timer callback.
    void opensFromTheMenuAndTakesTheFieldsWithOk() {
        f->doc.TestData[0] = 12;
        f->doc.TestData[15] = 7;
        QAction* item = f->main->findChild<QAction*>(QStringLiteral("mnuTestData"));
        QVERIFY(item->isVisible());
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ui::FrmTestData*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shown = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Test Data"));
            QCOMPARE(dialog->field(0)->text(), QStringLiteral("12"));
            dialog->field(5)->setText(QStringLiteral("1000"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
        item->trigger();
        // Proves the callback ran; a QVERIFY that fails inside the lambda only returns from the
        // lambda.
        QVERIFY(shown);
        QCOMPARE(f->doc.TestData[0], 12);
        QCOMPARE(f->doc.TestData[5], 1000);
        // Only fields 0..10 exist, so the values at 11..15 must survive OK untouched.
        QCOMPARE(f->doc.TestData[15], 7); // values 11..15 have no field and stay
    }

    // Fields 0 and 6 stop at 255; fields 5 and 8 take 1024, but field 8 turns 2000 into 1024.
    // Non-digits, including a wide character, are dropped, and leading zeros go.
    void typedValuesFollowTheFieldRules_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("300 in field 0") << 0 << "300"
                                        << "255";
        QTest::newRow("1024 in field 5") << 5 << "1024"
                                         << "1024";
        QTest::newRow("1024 in field 8") << 8 << "1024"
                                         << "1024";
        QTest::newRow("2000 in field 8") << 8 << "2000"
                                         << "1024";
        QTest::newRow("300 in field 6") << 6 << "300"
                                        << "255";
        QTest::newRow("letters and signs are not taken") << 3 << "1a-2.b3"
                                                         << "123";
        QTest::newRow("leading zeros go") << 1 << "007"
                                          << "7";
        QTest::newRow("a wide character is not taken") << 2 << "4\u4E2D2"
                                                       << "42";
    }
    void typedValuesFollowTheFieldRules() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QVERIFY(openWindow());
        retype(field, typed);
        QCOMPARE(window->field(field)->text(), shown);
        click("Command1");
        // OK stores the shown text's number; for example "300" typed in field 0 shows and stores
        // 255.
        QCOMPARE(int(f->doc.TestData[std::size_t(field)]), shown.toInt());
    }

    // An emptied field shows 0. Return moves focus to the next field, selects all of its text and
    // leaves the window open. The selection is polled because it may come from a later event.
    void anEmptiedFieldShowsZeroAndEnterMovesOn() {
        f->doc.TestData[4] = 99;
        QVERIFY(openWindow());
        retype(4, QString());
        QCOMPARE(window->field(4)->text(), QStringLiteral("0"));
        QTest::keyClick(window->field(4), Qt::Key_Return);
        QVERIFY(window->field(5)->hasFocus());
        QTRY_COMPARE(window->field(5)->selectedText(), window->field(5)->text());
        QVERIFY(window->isVisible());
    }

    // Cancel (Command2) drops both the typed value and the ticked FM radio box. OK stores the flag
    // in the session, and a new window reads it back, so the flag outlives the window.
    void cancelKeepsTheDocumentAndTheFmRadioFlag() {
        f->doc.TestData[1] = 40;
        QVERIFY(openWindow());
        retype(1, QStringLiteral("41"));
        window->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
        click("Command2");
        QCOMPARE(f->doc.TestData[1], 40);
        QVERIFY(!session().fmRadio);

        QVERIFY(openWindow());
        window->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
        click("Command1");
        QVERIFY(session().fmRadio);
        QVERIFY(openWindow());
        QVERIFY(window->findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked());
    }

    // The file holds 16 values, but only the first 11 show in fields. Saving still writes all 16,
    // including the loaded values 11..15, with only value 0 changed to 5. Both load and save
    // record their path as the session's last file.
    void loadsAndSavesCompanionFiles() {
        TestDataValues values{};
        for (int i = 0; i < 16; ++i)
            values[std::size_t(i)] = int16_t(i * 10);
        values[8] = 1024;
        const QString source = f->folder.file(QStringLiteral("tuned.ted"));
        f->folder.write(QStringLiteral("tuned.ted"), tedBytes(values));
        QVERIFY(openWindow());
        answerFileDialog(source);
        click("CommandLoad");
        QCOMPARE(fieldTexts(),
                 (QStringList{"0", "10", "20", "30", "40", "50", "60", "70", "1024", "90", "100"}));
        QCOMPARE(session().lastFilePath, source);

        retype(0, QStringLiteral("5"));
        const QString target = f->folder.file(QStringLiteral("copy.ted"));
        answerFileDialog(target);
        click("CommandSave");
        values[0] = 5;
        QCOMPARE(f->folder.read(QStringLiteral("copy.ted")), tedBytes(values));
        QCOMPARE(session().lastFilePath, target);

        click("Command1"); // the loaded values 11..15 go to the document too
        QCOMPARE(f->doc.TestData, values);
    }

    // The rows are a 10-byte file and, on Unix only, a FIFO and a symbolic link to /dev/zero.
    void aBrokenFileChangesNothingAndSaysSo_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("too short") << "short";
#ifdef Q_OS_UNIX
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("/dev/zero") << "zero";
#endif
    }
    // Each broken file leaves field 0 at its document value 3. It shows exactly one message, "file
    // error." for the short file and "<path>: not a regular file." for the others, and leaves the
    // last file path empty. A cancelled save afterwards adds no message.
    void aBrokenFileChangesNothingAndSaysSo() {
        QFETCH(QString, kind);
        f->doc.TestData[0] = 3;
        const QString path = f->folder.file(QStringLiteral("broken.ted"));
        if (kind == QLatin1String("short"))
            f->folder.write(QStringLiteral("broken.ted"), QByteArray(10, '\x01'));
#ifdef Q_OS_UNIX
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
#endif
        QVERIFY(openWindow());
        answerFileDialog(path);
        click("CommandLoad");
        QCOMPARE(window->field(0)->text(), QStringLiteral("3"));
        QCOMPARE(f->prompter.shown,
                 QStringList{kind == QLatin1String("short")
                                 ? QStringLiteral("file error.")
                                 : path + QStringLiteral(": not a regular file.")});
        QVERIFY(session().lastFilePath.isEmpty());

        answerFileDialog(QString()); // cancelled
        click("CommandSave");
        QCOMPARE(f->prompter.shown.size(), 1);
    }
};

QTEST_MAIN(TestDataWindowTest)
#include "tst_test_data_window.moc"
