/*
 * Runs the link windows from the main window against a VirtualRadio reached through a mapped COM
 * port: read, write, compare, password, port setup, radio information and progress. Desk builds a
 * fresh program folder, program root and main window, registers plain widgets for the channel
 * table and one editor unless the real table is asked for, and once startRadio succeeds COM3 leads
 * to the radio. onModal polls for a named modal dialog and runs a callback in it, and OnShow
 * catches a window at the moment it is shown. Each test triggers a menu action, waits for the
 * engine's or job's finished signal, and then checks the prompts, the document image, the radio's
 * memory and which windows are loaded.
 */
#include "../core/link_fixtures.h"
#include "core/app/prompter.h"
#include "core/app/settings.h"
#include "core/image/image_packing.h"
#include "core/lang/lang.h"
#include "core/link/memory_map.h"
#include "core/link/port_map.h"
#include "main_fixture.h"
#include "sim/virtual_radio.h"
#include "test_support.h"
#include "ui/app/file_chooser.h"
#include "ui/app/frm_main.h"
#include "ui/app/program_root.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/common/program_state.h"
#include "ui/common/window_names.h"
#include "ui/common/window_registry.h"
#include "ui/compare/report_windows.h"
#include "ui/link/frm_com_set.h"
#include "ui/link/frm_emg.h"
#include "ui/link/frm_pass_word.h"
#include "ui/link/frm_progress.h"
#include "ui/link/link_session.h"
#include "widget_actions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <source_location>
#include <unistd.h>

using namespace zrp;
using namespace zrp::test;
using namespace zrp::ui;

namespace {

// The port number Desk points the program at and maps to the radio.
constexpr int RadioCom = 3;
const QString ChannelTable = WindowName::frmCommChInfo;
// Any editor window would do; closing it is how a test sees that a read or write closed the
// editors.
const QString AnEditor = WindowName::FrmKeyAssignm;

// Acts on the named modal dialog as soon as it is up; other dialogs may come
// first. A dialog left open by a failed check is rejected, so the test ends
// instead of hanging; none within the deadline fails the test where this was called.
void onModal(const QString& name, std::function<void(QDialog*)> act,
             std::source_location caller = std::source_location::current()) {
    // pollUntil keeps calling the lambda until it returns true. The caller's location is passed
    // on, so a timeout is reported at the line that called onModal.
    test::pollUntil(
        [name, act] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A different modal dialog, or one not yet visible, returns false and is looked at
            // again on the next poll.
            if (!modal || modal->objectName() != name || !modal->isVisible()) return false;
            // The QPointer becomes null if act deletes the dialog, so the check after act never
            // touches a deleted widget.
            const QPointer<QDialog> guard(modal);
            act(modal);
            // Only a dialog still shown after a failed check is rejected. A passing act closes the
            // dialog itself, through OK, Cancel or Close.
            if (guard && guard->isVisible() && QTest::currentTestFailed()) guard->reject();
            return true;
        },
        "the expected dialog never came up", caller);
}

// Calls `act` with the named window at the moment it is shown, before anything
// behind it runs; for as long as it lives.
class OnShow : public QObject {
public:
    OnShow(const QString& name, std::function<void(QWidget*)> act) : name_(name), act_(act) {
        // Installed on the application, so it sees the events of every object. Qt removes the
        // filter when the OnShow is destroyed.
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Matches by objectName alone, so act runs every time any widget with that name is shown.
        if (event->type() == QEvent::Show && watched->objectName() == name_)
            act_(static_cast<QWidget*>(watched));
        // Returning false lets the Show event reach the window as usual.
        return false;
    }

private:
    QString name_;
    std::function<void(QWidget*)> act_;
};

// Returns true after the click, so callers can wrap it in QVERIFY; a missing button is reported by
// name through ZRP_CHECK2.
[[nodiscard]] bool click(QWidget* window, const char* button) {
    auto* b = window->findChild<QPushButton*>(QLatin1String(button));
    ZRP_CHECK2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

// The main window over a fresh program folder whose COM3 is the virtual radio.
// The channel table and one editor are plain stand-ins, so the test sees which
// windows a command closes and opens; with RealChannelTable the table is the real one.
struct Desk {
    enum Table { StandInTable, RealChannelTable };
    // Members are built in declaration order: the folder, then the prompter, then the program that
    // uses the prompter.
    ProgramFolder folder{true};
    ScriptedPrompter prompter;
    ProgramRoot program{prompter};
    // Bound to the program's document, so it is valid only because program is declared above it.
    Document& doc = program.document();
    ScriptedFiles files;
    // Held by pointer, so the constructor can register windows before the main window is built.
    std::unique_ptr<FrmMain> main;
    std::unique_ptr<VirtualRadio> radio;

    explicit Desk(Table table = StandInTable) {
        setLangIndex(LangEnglish);
        // The editor is always a plain widget; the channel table is one only for StandInTable.
        // Each is registered as a Child window that builds an empty QWidget.
        QStringList standIns{AnEditor};
        if (table == StandInTable) standIns.append(ChannelTable);
        for (const QString& name : standIns)
            program.windows().add(name, WindowKind::Child,
                                  [](ProgramContext&, QWidget*) { return new QWidget; });
        // Built after the registrations above.
        main = std::make_unique<FrmMain>(program, files);
        main->show();
        // COM3 is stored before any radio exists; startRadio maps it later.
        program.state().ports.comPort = RadioCom;
        // The classic transfers; the safety steps have their own tests.
        program.state().safety = {.checkBeforeWrite = false,
                                  .backupBeforeWrite = false,
                                  .backupFolder = {},
                                  .verifyAfterWrite = false,
                                  .readTwice = false,
                                  .showChangesBeforeWrite = false};
    }
    // Puts the language back to English for the next test, even if a test changed it.
    ~Desk() { setLangIndex(LangEnglish); }

    // Starts a new radio that replaces any earlier one and maps COM3 to its device. Callers wrap
    // it in QVERIFY.
    [[nodiscard]] bool startRadio(RadioOptions options) {
        radio = std::make_unique<VirtualRadio>(options);
        ZRP_CHECK2(radio->start(), qPrintable(radio->errorString()));
        ZRP_CHECK(PortMap().map(RadioCom, radio->slavePath()));
        return true;
    }

    LinkSession& session() { return program.linkSession(); }
    void trigger(const char* item) { main->findChild<QAction*>(QLatin1String(item))->trigger(); }
    // Panel3 is the main window's label for the current port, such as "COM3".
    QString panel3() const { return main->findChild<QLabel*>(QStringLiteral("Panel3"))->text(); }
};

// A radio holding the full test document, identified as a Z614T of band 2.
RadioOptions radioWithFullImage(const QByteArray& password = {}) {
    // The image is encoded from a separate Document, so the Desk's document stays as it was.
    ScriptedPrompter prompter;
    Document source(prompter);
    fillFullDocument(source);
    RadioBuf buf;
    EncodeImage(source, buf);
    RadioOptions options;
    options.memory = buf.toByteArray();
    options.modelTag = QByteArrayLiteral("Z614T");
    options.band = 2;
    // The same seven bytes are expected in the radio's memory at 0xA57 after a write.
    options.identity = QByteArray::fromHex("0A0B0C0D0E0F10");
    // With an empty argument the radio keeps the default password option.
    if (!password.isEmpty()) options.password = password;
    return options;
}

} // namespace

class LinkWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void readFromTheMainWindow() {
        Desk desk;
        QVERIFY(desk.startRadio(radioWithFullImage()));
        // An open editor, which the read must close.
        desk.main->openWindow(AnEditor);
        QVERIFY(desk.main->loadedWindow(AnEditor));
        // finished carries the success flag as its second argument, which the checks below read.
        QSignalSpy finished(&desk.session().engine(), &CloneEngine::finished);
        // What the progress window shows at every step.
        QStringList shownPercent;
        QString title;
        // For each progress step this records the label text, and adds "bar off" whenever the
        // bar's value differs from the percent sent.
        connect(&desk.session().engine(), &CloneEngine::progressChanged, this, [&](int percent) {
            FrmProgress* window = desk.session().progressWindow();
            if (!window) return;
            title = window->windowTitle();
            const auto* bar = window->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
            const auto* label = window->findChild<QLabel*>(QStringLiteral("Label2"));
            if (bar->value() != percent) shownPercent << QStringLiteral("bar off");
            shownPercent << label->text();
        });
        QString atOpen;
        // Reads both labels when the progress window appears, before any progress step has changed
        // them.
        const OnShow atShow(WindowName::FrmProgress, [&](QWidget* window) {
            atOpen = window->findChild<QLabel*>(QStringLiteral("Label1"))->text() + ' ' +
                     window->findChild<QLabel*>(QStringLiteral("Label2"))->text();
        });
        // Answers OK to the read's confirmation question.
        desk.prompter.queue(Answer::Ok);

        desk.trigger("mnuReadFromRadio");
        QTRY_COMPARE(finished.size(), 1);

        QVERIFY(finished[0][1].toBool());
        QCOMPARE(atOpen, QStringLiteral("Completion percentage: 0%"));
        QCOMPARE(desk.prompter.shown,
                 (QStringList{QStringLiteral("Read data from radio.\r\nDo you wish continue?"),
                              QStringLiteral("Read Data Completed.")}));
        QCOMPARE(title, QStringLiteral("Read data from radio"));
        // The label shows the first and last steps as 2% and 98%, and the bar matched every step.
        QCOMPARE(shownPercent.first(), QStringLiteral("2%"));
        QCOMPARE(shownPercent.last(), QStringLiteral("98%"));
        QVERIFY(!shownPercent.contains(QStringLiteral("bar off")));
        QVERIFY(!desk.session().progressWindow());
        // After a read the document holds MaxChannels channels and is untitled, so the title shows
        // new.dat.
        QCOMPARE(desk.doc.Image.channelCount(), MaxChannels);
        QVERIFY(desk.doc.Untitled);
        QVERIFY(desk.main->windowTitle().contains(QStringLiteral("new.dat")));
        // The read closed the editor and opened the channel table.
        QVERIFY(!desk.main->loadedWindow(AnEditor));
        QVERIFY(desk.main->loadedWindow(ChannelTable));
        // The port is closed once the read has finished.
        QVERIFY(!desk.session().link().isOpen());
    }

    // The channel table, open before the read, shows what was read, in every group.
    void aReadShowsInTheChannelTable() {
        Desk desk(Desk::RealChannelTable);
        QVERIFY(desk.startRadio(radioWithFullImage()));
        desk.main->openWindow(ChannelTable);
        QVERIFY(desk.main->loadedWindow(ChannelTable));
        QSignalSpy finished(&desk.session().engine(), &CloneEngine::finished);
        desk.prompter.queue(Answer::Ok);

        desk.trigger("mnuReadFromRadio");
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(finished[0][1].toBool());

        auto* table = qobject_cast<FrmCommChInfo*>(desk.main->loadedWindow(ChannelTable));
        QVERIFY(table);
        QVERIFY(table->isVisible());
        auto* grid = table->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        QVERIFY(grid);
        // cell takes a row counted from 1 and reads model row row - 1.
        const auto cell = [grid](int row, int column) {
            return grid->model()->index(row - 1, column).data().toString();
        };
        desk.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(desk.main.get()));
        // The radio holds the full test document: channel n receives on
        // 400 MHz + n x 125 kHz, with high power in every second run of eight.
        auto* groups = table->findChild<QComboBox*>(QStringLiteral("Combo6"));
        // Group 1 starts at channel 1 and group 8 at channel 113. For example, group 8, row 16 is
        // channel 128: 400 + 128 × 0.125 = 416.00000, and 128 / 8 = 16 is even, so Low. Group 1,
        // row 8 is channel 8: 8 / 8 = 1 is odd, so High.
        for (const int group : {1, 8}) {
            QVERIFY(pickEntry(groups, QString::number(group)));
            for (int row = 1; row <= 16; ++row) {
                const int channelNo = (group - 1) * 16 + row;
                QCOMPARE(cell(row, 1), QString::number(400 + channelNo * 0.125, 'f', 5));
                QCOMPARE(cell(row, 5),
                         channelNo / 8 % 2 ? QStringLiteral("High") : QStringLiteral("Low"));
            }
        }
    }

    void writeFromTheMainWindow() {
        Desk desk;
        RadioOptions options = radioWithFullImage();
        // The radio's memory is filled with one byte value, so the bytes the write changes stand
        // out.
        options.memory = QByteArray(RadioMemorySize, '\x5A');
        options.password = QByteArray(); // none: FF at ABC..ABF
        QVERIFY(desk.startRadio(options));
        // Kept to show that the write leaves the memory from 0xA60 on untouched.
        const QByteArray radioBefore = desk.radio->memory();
        fillFullDocument(desk.doc);
        // Channel 1 gets both frequencies changed before the write.
        desk.doc.Image.channel(1).RxFreq.setPadded(QByteArrayView("44412500"));
        desk.doc.Image.channel(1).TxFreq.setPadded(QByteArrayView("44412500"));
        // The document's packed image before the write, compared afterwards to show that writing
        // does not change the document.
        const QByteArray imageBefore = packImage(desk.doc.Image);
        QSignalSpy finished(&desk.session().engine(), &CloneEngine::finished);
        QString title;
        connect(&desk.session().engine(), &CloneEngine::progressChanged, this, [&] {
            if (FrmProgress* window = desk.session().progressWindow())
                title = window->windowTitle();
        });
        desk.prompter.queue(Answer::Ok);

        desk.trigger("mnuWriteToRadio");
        QTRY_COMPARE(finished.size(), 1);

        QVERIFY(finished[0][1].toBool());
        QCOMPARE(desk.prompter.shown.last(), QStringLiteral("Write Data Completed."));
        QCOMPARE(title, QStringLiteral("Write data to radio"));
        RadioBuf encoded;
        EncodeImage(desk.doc, encoded);
        // The first 0xA50 bytes must equal the encoded document, the seven bytes at 0xA57 hold the
        // radio's identity option, and everything from 0xA60 on must be as it was before the
        // write.
        ZRP_COMPARE_BUFFERS(desk.radio->memory().left(0xA50), encoded.read(0, 0xA50));
        QCOMPARE(desk.radio->memory().mid(0xA57, 7), QByteArray::fromHex("0A0B0C0D0E0F10"));
        QCOMPARE(desk.radio->memory().mid(0xA60), radioBefore.mid(0xA60));
        ZRP_COMPARE_IMAGES(packImage(desk.doc.Image), imageBefore);
        QVERIFY(!desk.session().link().isOpen());
    }

    // Cancel (or Escape) in the progress window stops a read as a declined
    // retry does: the port closed, the document untouched, the editors back.
    void cancelStopsARead_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelStopsARead() {
        QFETCH(bool, escape);
        Desk desk;
        QVERIFY(desk.startRadio(radioWithFullImage()));
        desk.main->openWindow(AnEditor);
        const QStringList windowsBefore = desk.main->loadedWindowNames();
        QVERIFY(windowsBefore.contains(AnEditor));
        const QByteArray imageBefore = packImage(desk.doc.Image);
        QSignalSpy finished(&desk.session().engine(), &CloneEngine::finished);
        connect(&desk.session().engine(), &CloneEngine::progressChanged, this, [&](int percent) {
            FrmProgress* window = desk.session().progressWindow();
            // Acts only at the 30% step while the progress window exists; earlier steps are left
            // alone.
            if (percent != 30 || !window) return;
            QVERIFY(desk.main->loadedWindowNames().isEmpty()); // closed while the read runs
            if (escape)
                QTest::keyClick(window, Qt::Key_Escape);
            else
                QVERIFY(click(window, "CommandCancel"));
        });
        desk.prompter.queue(Answer::Ok);

        desk.trigger("mnuReadFromRadio");
        QTRY_COMPARE(finished.size(), 1);

        // A cancelled read finishes with success false and the failure set to Cancelled.
        QVERIFY(!finished[0][1].toBool());
        QCOMPARE(desk.session().engine().failure(), CloneEngine::Failure::Cancelled);
        // The document is unchanged, the port is closed, and the editor that was closed for the
        // read is loaded again.
        ZRP_COMPARE_IMAGES(packImage(desk.doc.Image), imageBefore);
        QVERIFY(!desk.session().link().isOpen());
        QTRY_VERIFY(!desk.session().progressWindow());
        QCOMPARE(desk.main->loadedWindowNames(), windowsBefore);
    }

    // With the safety steps on (the default), a write is backed up and
    // verified behind one progress window that names each step.
    void aSafeWriteFromTheMainWindow() {
        Desk desk;
        QTemporaryDir backups;
        // Default SafetySettings turn on the safety steps that Desk switched off.
        desk.program.state().safety = SafetySettings{};
        desk.program.state().safety.backupFolder = backups.path();
        RadioOptions options = radioWithFullImage();
        options.memory = QByteArray(RadioMemorySize, '\x5A');
        options.password = QByteArray(); // none: FF at ABC..ABF
        QVERIFY(desk.startRadio(options));
        fillFullDocument(desk.doc);
        // Listens on RadioJob rather than CloneEngine, since the job spans all the steps, and its
        // success flag is the first argument.
        QSignalSpy finished(&desk.session().job(), &RadioJob::finished);
        QStringList steps;
        int windowsShown = 0;
        const OnShow counter(WindowName::FrmProgress, [&](QWidget*) { ++windowsShown; });
        connect(&desk.session().engine(), &CloneEngine::progressChanged, this, [&] {
            FrmProgress* window = desk.session().progressWindow();
            if (!window) return;
            const QString step = window->findChild<QLabel*>(QStringLiteral("LabelStep"))->text();
            // A step name is added only when it changes, so three names in this order mean three
            // steps ran one after another.
            if (steps.isEmpty() || steps.last() != step) steps << step;
        });
        desk.prompter.queue(Answer::Ok);

        desk.trigger("mnuWriteToRadio");
        // A longer timeout for the backup, write and read-back in a row; on failure it shows the
        // prompts seen so far.
        QTRY_VERIFY2_WITH_TIMEOUT(finished.size() == 1, qPrintable(desk.prompter.shown.join('|')),
                                  20000);

        QVERIFY(finished[0][0].toBool());
        QCOMPARE(desk.prompter.shown,
                 (QStringList{QStringLiteral("Write data to radio.\r\nDo you wish continue?"),
                              QStringLiteral("Write Data Completed.")}));
        QCOMPARE(steps, (QStringList{QStringLiteral("Backing up the radio"),
                                     QStringLiteral("Writing the radio"),
                                     QStringLiteral("Reading back to verify")}));
        // All three steps shared one progress window.
        QCOMPARE(windowsShown, 1);
        // The backup step wrote exactly one .bin file.
        QCOMPARE(QDir(backups.path()).entryList({"*.bin"}).size(), 1);
        RadioBuf encoded;
        EncodeImage(desk.doc, encoded);
        ZRP_COMPARE_BUFFERS(desk.radio->memory().left(0xA50), encoded.read(0, 0xA50));
    }

    // Read twice (on by default) shows the read in the channel table as a read does.
    void aReadTwiceFromTheMainWindow() {
        Desk desk;
        desk.program.state().safety = SafetySettings{};
        QVERIFY(desk.startRadio(radioWithFullImage()));
        QSignalSpy finished(&desk.session().job(), &RadioJob::finished);
        desk.prompter.queue(Answer::Ok);

        desk.trigger("mnuReadFromRadio");
        // With read twice on, the read takes longer, hence the 20 s timeout.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);

        QVERIFY(finished[0][0].toBool());
        QCOMPARE(desk.prompter.shown.last(), QStringLiteral("Read Data Completed."));
        QCOMPARE(desk.doc.Image.channelCount(), MaxChannels);
        QVERIFY(desk.main->loadedWindow(ChannelTable));
        QVERIFY(!desk.session().progressWindow());
    }

    // With the check on (the default), a document with errors is shown in the
    // findings window and never reaches the radio.
    void aDamagedDocumentIsNotWritten() {
        Desk desk;
        desk.program.state().safety = SafetySettings{};
        QVERIFY(desk.startRadio(radioWithFullImage()));
        fillFullDocument(desk.doc);
        // "4X812500" is not a valid frequency, so the check finds an error in channel 3.
        desk.doc.Image.channel(3).RxFreq.setPadded(QByteArrayView("4X812500"));

        desk.trigger("mnuWriteToRadio");
        // Waits for the prompt; no finished signal is expected because no transfer starts.
        QTRY_VERIFY(!desk.prompter.shown.isEmpty());

        QCOMPARE(desk.prompter.shown,
                 QStringList{QStringLiteral("The data has errors (listed in the findings window), "
                                            "so it was not written.")});
        QVERIFY(desk.main->loadedWindow(WindowName::FrmFindings));
        // The radio took no frame, so nothing was sent to it.
        QCOMPARE(desk.radio->framesTaken(), 0);
    }

    // Compare with Radio reads the radio and lists what differs from the document.
    void compareWithTheRadio() {
        Desk desk;
        QVERIFY(desk.startRadio(radioWithFullImage()));
        fillFullDocument(desk.doc);
        // Only channel 2's RX frequency differs, so the report holds a single line.
        desk.doc.Image.channel(2).RxFreq.setPadded(QByteArrayView("44412500"));
        QSignalSpy finished(&desk.session().engine(), &CloneEngine::finished);

        desk.trigger("mnuCompareRadio");
        QTRY_COMPARE(finished.size(), 1);

        auto* report = qobject_cast<ReportWindow*>(desk.main->loadedWindow(WindowName::FrmCompare));
        QVERIFY(report);
        const QString text = report->copiedText();
        // The report line begins with the channel, the field and the document's value, separated
        // by tabs.
        QVERIFY2(text.startsWith(QStringLiteral("Channel 2\tRX Frequency\t444.12500\t")),
                 qPrintable(text));
        QCOMPARE(text.trimmed().split(QLatin1Char('\n')).size(), 1);
        // Compare shows its result in the report window and no prompt.
        QVERIFY(desk.prompter.shown.isEmpty());
    }

    void aPortThatCannotBeOpened() {
        Desk desk;
        desk.program.state().ports.comPort = 9; // mapped to nothing
        const QByteArray imageBefore = packImage(desk.doc.Image);
        desk.trigger("mnuReadFromRadio");
        // The message is one prompt, and its detail line comes from the link.
        QCOMPARE(desk.prompter.shown,
                 QStringList{QStringLiteral("Cannot Open Communication Port.")});
        // The second line is the link's own reason, naming the port.
        QCOMPARE(desk.prompter.details, QStringList{desk.session().link().openErrorDetail()});
        QVERIFY(desk.prompter.details.first().contains(QStringLiteral("COM9")));
        ZRP_COMPARE_IMAGES(packImage(desk.doc.Image), imageBefore);
        // The document is untouched and the engine is idle, so no transfer started.
        QVERIFY(!desk.session().engine().busy());
    }

    // The radio asks for its password: the dialog comes up over the progress
    // window; the right entry restarts the read, anything else ends it.
    void thePasswordDialogDuringARead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("success");
        QTest::newRow("right entry") << "AB" << true << true;
        QTest::newRow("wrong entry") << "AC" << true << false;
        QTest::newRow("right entry, Cancel") << "AB" << false << false;
        // The field takes at most four characters, so "AB12x" becomes "AB12", which does not match
        // "AB".
        QTest::newRow("longer typing is cut to 4") << "AB12x" << true << false;
    }
    void thePasswordDialogDuringARead() {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(bool, success);
        Desk desk;
        // The radio asks for the password "AB" before it gives its memory.
        QVERIFY(desk.startRadio(radioWithFullImage("AB")));
        const QByteArray imageBefore = packImage(desk.doc.Image);
        QSignalSpy finished(&desk.session().engine(), &CloneEngine::finished);
        QList<int> progress;
        connect(&desk.session().engine(), &CloneEngine::progressChanged, this,
                [&](int percent) { progress << percent; });
        QString shownText;
        onModal(WindowName::FrmPassWord, [&](QWidget* dialog) {
            auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Program PassWord"));
            QCOMPARE(text->echoMode(), QLineEdit::Password);
            QTest::keyClicks(text, typed);
            shownText = text->text();
            QVERIFY(click(dialog, ok ? "CommandOK" : "CommandCancel"));
        });
        desk.prompter.queue(Answer::Ok);

        desk.trigger("mnuReadFromRadio");
        QTRY_COMPARE(finished.size(), 1);

        // The field held only the first four typed characters.
        QCOMPARE(shownText, typed.left(4));
        QCOMPARE(finished[0][1].toBool(), success);
        // Every failed case, whether a wrong entry, Cancel or a cut entry, shows "PassWord
        // Failure!".
        QCOMPARE(desk.prompter.shown.contains(QStringLiteral("PassWord Failure!")), !success);
        if (success) {
            QCOMPARE(progress.mid(0, 2), (QList<int>{0, 0})); // the restart began at 0% again
            QCOMPARE(desk.doc.Image.channelCount(), MaxChannels);
        } else {
            ZRP_COMPARE_IMAGES(packImage(desk.doc.Image), imageBefore);
        }
        QVERIFY(!desk.session().link().isOpen());
    }

    void thePasswordMenuSetsTheEntryForLaterOperations() {
        Desk desk;
        CloneEngine& engine = desk.session().engine();
        // A known earlier entry, to show that the dialog opens with it and that Cancel keeps it.
        engine.setEnteredPassword(QStringLiteral("OLD"));
        QString shownAtOpen;
        onModal(WindowName::FrmPassWord, [&](QWidget* dialog) {
            auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
            shownAtOpen = text->text();
            text->clear();
            // The trailing space shows the trimming: OK stores "n2" without it.
            QTest::keyClicks(text, QStringLiteral("n2 "));
            QVERIFY(click(dialog, "CommandCancel"));
        });
        desk.trigger("MnuProPassWord");
        QCOMPARE(shownAtOpen, QStringLiteral("OLD"));
        // Cancel left the earlier entry in place.
        QCOMPARE(engine.enteredPassword(), QStringLiteral("OLD"));

        onModal(WindowName::FrmPassWord, [&](QWidget* dialog) {
            auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
            text->clear();
            QTest::keyClicks(text, QStringLiteral("n2 "));
            QVERIFY(click(dialog, "CommandOK"));
        });
        desk.trigger("MnuProPassWord");
        QCOMPARE(engine.enteredPassword(), QStringLiteral("n2")); // right-trimmed
    }

    void radioInformationFromTheMenu() {
        Desk desk;
        RadioOptions options;
        // Memory of all 0xFF bytes except the fields this test fills for the information window to
        // read.
        options.memory = QByteArray(RadioMemorySize, '\xFF');
        options.memory.replace(0xA81, 5, "ZE614");
        options.memory[0xA86] = 5; // no such band: the first entry shows
        options.memory.replace(0xA88, 4, "0595");
        options.memory.replace(0xA90, 16, "2026121300000042");
        // Twelve bytes, so the terminating zero after "New battery" is written too.
        options.memory.replace(0xB10, 12, "New battery\0", 12);
        QVERIFY(desk.startRadio(options));
        // An open editor, which reading the radio information must leave alone.
        desk.main->openWindow(AnEditor);
        const QByteArray imageBefore = packImage(desk.doc.Image);
        QMap<QString, QString> shown;
        onModal(WindowName::FrmEMG, [&](QWidget* window) {
            shown["title"] = window->windowTitle();
            for (const int i : {0, 1, 5, 8})
                shown[QStringLiteral("Text1_%1").arg(i)] =
                    window->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i))->text();
            shown["Text1_4"] =
                window->findChild<QPlainTextEdit*>(QStringLiteral("Text1_4"))->toPlainText();
            for (const int i : {0, 1})
                shown[QStringLiteral("Combo1_%1").arg(i)] =
                    window->findChild<QComboBox*>(QStringLiteral("Combo1_%1").arg(i))
                        ->currentText();
            // Close ends the dialog once every field has been recorded.
            QVERIFY(click(window, "CommandClose"));
        });

        desk.trigger("mnuEMG");
        // Waits until the engine is idle before the checks, since the read ran while the window
        // was open.
        QTRY_VERIFY(!desk.session().engine().busy());

        QCOMPARE(shown.value("title"), QStringLiteral("Embedded Message"));
        QCOMPARE(shown.value("Text1_0"), QStringLiteral("0595"));
        QCOMPARE(shown.value("Text1_1"), QStringLiteral("2026121300000042"));
        QCOMPARE(shown.value("Text1_4"), QStringLiteral("New battery"));
        QCOMPARE(shown.value("Text1_5"), QStringLiteral("V2.01"));
        // The field's bytes are all FF, so it shows empty.
        QCOMPARE(shown.value("Text1_8"), QString()); // all FF: empty
        QCOMPARE(shown.value("Combo1_0"), QStringLiteral("ZE614"));
        QCOMPARE(shown.value("Combo1_1"), QStringLiteral("136 - 174 MHz"));
        QVERIFY(desk.prompter.shown.isEmpty());
        // Only the information window is filled; the document's image does not change.
        ZRP_COMPARE_IMAGES(packImage(desk.doc.Image), imageBefore);
        QVERIFY(desk.main->loadedWindow(AnEditor)); // the editors stay
        QVERIFY(!desk.session().link().isOpen());
    }

    void thePortDialog() {
        Desk desk;
        QVERIFY(desk.startRadio({}));
        // A second radio on COM12. Storing 12 as the port makes the dialog open on COM12.
        VirtualRadio second({});
        QVERIFY(second.start());
        QVERIFY(PortMap().map(12, second.slavePath()));
        desk.program.state().ports.comPort = 12;

        QString atLoad, device;
        int portIdAtLoad = 0;
        onModal(WindowName::FrmComSet, [&](QWidget* window) {
            auto* dialog = static_cast<FrmComSet*>(window);
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
            atLoad = list->currentText();
            portIdAtLoad = dialog->PortID();
            // Picking COM3 updates PortID and the device label at once, before OK.
            list->setCurrentIndex(list->findText(QStringLiteral("COM3")));
            device = dialog->findChild<QLabel*>(QStringLiteral("LabelDevice"))->text();
            QCOMPARE(dialog->PortID(), 3);
            QVERIFY(click(dialog, "CommandOK"));
        });
        desk.trigger("mnuComm");

        QCOMPARE(atLoad, QStringLiteral("COM12"));
        QCOMPARE(portIdAtLoad, 12);
        // The device label shows the path that COM3 is mapped to.
        QCOMPARE(device, desk.radio->slavePath());
        // OK stores port 3 in the program state and in the settings, and updates Panel3.
        QCOMPARE(desk.program.state().ports.comPort, 3);
        QCOMPARE(readPortSettings().comPort, 3);
        QCOMPARE(desk.panel3(), QStringLiteral("COM3"));
    }

    // A stored port that is gone shows the first port; Cancel changes nothing.
    // The list follows ports that come and go while the dialog is open.
    void thePortListFollowsTheMachine() {
        Desk desk;
        QVERIFY(desk.startRadio({}));
        // Port 200 is stored in both the settings and the state, and no port is mapped to it.
        writeComPort(200);
        desk.program.state().ports.comPort = 200; // not there
        auto second = std::make_unique<VirtualRadio>(RadioOptions{});
        QVERIFY(second->start());
        // Through a link that goes with the device (as the system's stable
        // names do): a freed terminal name may be taken at once by another
        // program's terminal, which would keep a mapped terminal name alive.
        const QString link = desk.folder.file(QStringLiteral("ttyCable"));
        QVERIFY(QFile::link(second->slavePath(), link));
        QVERIFY(PortMap().map(14, link));

        FrmComSet dialog(desk.program.state().ports);
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("Combo1"));
        // The dialog rescans the ports every 1000 ms while it is open.
        auto* timer = dialog.findChild<QTimer*>(QStringLiteral("ReShowComPortTimer"));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        // A stored port that is missing selects the first entry, and PortID follows that entry.
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(dialog.PortID(), comPortNumber(list->itemText(0)));
        QVERIFY(list->findText(QStringLiteral("COM14")) >= 0);

        list->setCurrentIndex(list->findText(QStringLiteral("COM14")));
        QCOMPARE(dialog.PortID(), 14);
        // With the device and its link gone, COM14 drops out of the list at the next rescan. The 3
        // s wait covers several 1 s rescans.
        second.reset(); // the device vanishes
        QVERIFY(QFile::remove(link));
        QTRY_COMPARE_WITH_TIMEOUT(list->findText(QStringLiteral("COM14")), -1, 3000);
        // The selection that was on COM14 falls back to the first entry.
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(dialog.PortID(), comPortNumber(list->itemText(0)));

        // With no selection, PortID is 0.
        list->setCurrentIndex(-1); // cleared
        QCOMPARE(dialog.PortID(), 0);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CommandCancel")),
                          Qt::LeftButton);
        // Cancel stops the timer, and port 200 stays in the state and in the settings.
        QVERIFY(!timer->isActive());
        QCOMPARE(desk.program.state().ports.comPort, 200);
        QCOMPARE(readPortSettings().comPort, 200);
    }

    // A port mapped through a link (as a re-plugged adapter's stable name is)
    // shows the device behind it, and the one the link leads to when it comes
    // back with a new device after the old one vanished.
    void aLinkedPortShowsTheDeviceThatReplacedTheOldOne() {
        Desk desk;
        auto first = std::make_unique<VirtualRadio>(RadioOptions{});
        QVERIFY(first->start());
        const QString link = desk.folder.file(QStringLiteral("ttyCable"));
        QVERIFY(QFile::link(first->slavePath(), link));
        QVERIFY(PortMap().map(16, link));
        desk.program.state().ports.comPort = 16;

        FrmComSet dialog(desk.program.state().ports);
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("Combo1"));
        auto* device = dialog.findChild<QLabel*>(QStringLiteral("LabelDevice"));
        QCOMPARE(dialog.PortID(), 16);
        // The label shows the link path, an arrow (U+2192) and the device the link leads to.
        QCOMPARE(device->text(), link + QStringLiteral(" \u2192 ") + first->slavePath());

        VirtualRadio second({}); // started first, so it cannot take the old device's name
        QVERIFY(second.start());
        first.reset(); // the adapter is pulled: its link goes with it
        QVERIFY(QFile::remove(link));
        // COM16 leaves the list while the link is missing and returns once the link points at the
        // second radio.
        QTRY_COMPARE_WITH_TIMEOUT(list->findText(QStringLiteral("COM16")), -1, 3000);
        QVERIFY(QFile::link(second.slavePath(), link)); // and comes back to the new device
        QTRY_VERIFY_WITH_TIMEOUT(list->findText(QStringLiteral("COM16")) >= 0, 3000);
        list->setCurrentIndex(list->findText(QStringLiteral("COM16")));
        // The label now names the second radio's device behind the same link.
        QCOMPARE(device->text(), link + QStringLiteral(" \u2192 ") + second.slavePath());
    }

    void theWindowsSpeakTheLanguage_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QStringList>("texts"); // titles, then captions of named controls
        QTest::newRow("English") << int(LangEnglish)
                                 << QStringList{"Set COM",
                                                "Comm Port",
                                                "Program PassWord",
                                                "PassWord",
                                                "&OK",
                                                "Embedded Message",
                                                "&Close",
                                                "Read data from radio",
                                                "Write data to radio",
                                                "Completion percentage:"};
        QTest::newRow("Chinese") << int(LangChinese)
                                 << QStringList{"串口设置",         "串口",
                                                "编程密码",         "密码",
                                                "确定(&O)",         "嵌入信息",
                                                "关闭(&C)",         "从对讲机读取数据",
                                                "向对讲机写入数据", "完成进度:"};
    }
    void theWindowsSpeakTheLanguage() {
        QFETCH(int, lang);
        QFETCH(QStringList, texts);
        Desk desk;
        setLangIndex(lang);
        // Uses the label of that name if there is one, otherwise the push button of that name.
        const auto text = [](QWidget* w, const char* name) {
            if (auto* label = w->findChild<QLabel*>(QLatin1String(name))) return label->text();
            return w->findChild<QPushButton*>(QLatin1String(name))->text();
        };
        // Built after setLangIndex, so each window's texts come in the chosen language; none of
        // them is shown.
        FrmComSet port(desk.program.state().ports);
        FrmPassWord password(desk.session().engine());
        FrmEMG info(desk.doc.radioInfo);
        FrmProgress reading(CloneEngine::Operation::ReadImage);
        FrmProgress writing(CloneEngine::Operation::WriteImage);
        // Titles and captions in the same order as the texts column: port, password, information,
        // read progress, write progress.
        const QStringList shown{port.windowTitle(),           text(&port, "Label1"),
                                password.windowTitle(),       text(&password, "Label1"),
                                text(&password, "CommandOK"), info.windowTitle(),
                                text(&info, "CommandClose"),  reading.windowTitle(),
                                writing.windowTitle(),        text(&reading, "Label1")};
        QCOMPARE(shown, texts);
    }

    void aDeviceThisUserMayNotOpenIsNamed() {
        // The check needs a device this user cannot open, and the permissions below do not stop
        // root.
        if (::geteuid() == 0) QSKIP("every device opens for root");
        Desk desk;
        const QString locked = desk.folder.file(QStringLiteral("ttyLocked"));
        desk.folder.write(QStringLiteral("ttyLocked"), {});
        // An empty file with every permission removed, mapped to COM21 as the stored port.
        QVERIFY(QFile::setPermissions(locked, {}));
        QVERIFY(PortMap().map(21, locked));
        desk.program.state().ports.comPort = 21;

        FrmComSet dialog(desk.program.state().ports);
        auto* warning = dialog.findChild<QLabel*>(QStringLiteral("LabelAccess"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("LabelDevice"))->text(), locked);
        // The access warning is visible and begins with its reason, and the device label still
        // names the file.
        QVERIFY(!warning->isHidden());
        QVERIFY2(warning->text().startsWith(QStringLiteral("This user may not open the port: ")),
                 qPrintable(warning->text()));
    }
};

QTEST_MAIN(LinkWindowsTest)
#include "tst_link_windows.moc"
