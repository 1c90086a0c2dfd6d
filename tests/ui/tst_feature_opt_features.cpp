/*
 * Qt Test cases for the function-setup window, whose controls edit fields of the OptFeatures
 * record and of the document's LockFlags. Each test gets a fresh EditorFixture and stores the
 * opened window in the member that the list and box helpers search. codeOf maps a control's object
 * name to its current stored value, which lets data-driven tests compare any control the same way.
 * The cases cover list contents and hidden controls, how stored codes are shown and written back,
 * codes with no entry, VOX enabling, the band-extension recheck of channel transmit frequencies,
 * the PTT ID text filter, a no-change open and close, and the Chinese texts.
 */
#include "core/channels/channel_ops.h"
#include "core/image/bands.h"
#include "feature_test_support.h"
#include "ui/common/window_names.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace zrp;

class OptFeaturesWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f;
    const QString name = ui::WindowName::FrmOptFeatures;
    // Set by each test and reset in cleanup; list and box dereference it, so they may be used only
    // after a test has assigned a window.
    QWidget* window = nullptr;

    QComboBox* list(const QString& objectName) const {
        return window->findChild<QComboBox*>(objectName);
    }
    QCheckBox* box(const QString& objectName) const {
        return window->findChild<QCheckBox*>(objectName);
    }
    OptFeaturesRecord& rec() { return f->doc.Image.OptFeatures; }
    // The stored code behind a control of the window.
    int codeOf(const QString& control) {
        // The hash is rebuilt on every call, so it reads current values. An unknown name returns
        // -999 rather than 0, so a mistyped control fails the comparison instead of matching a
        // zero code.
        const OptFeaturesRecord& r = rec();
        const LockFlagsRecord& l = f->doc.LockFlags;
        const QHash<QString, int> codes{
            {"ComboTotTime", r.TotTime},           {"ComboTotWarning", r.TotWarning},
            {"ComboSquelchLevel", r.SquelchLevel}, {"ComboVoicePrompt", r.VoicePrompt},
            {"ComboVoxLevel", r.VoxLevel},         {"ComboVoxDelay", r.VoxDelay},
            {"ComboCallResponse", r.CallResponse}, {"CheckBeep", r.Beep},
            {"CheckAlertLocked", l.AlertUnlock},   {"CheckFunctionLocked", l.FunctionLock},
            {"CheckResetAllowed", l.ResetAllowed}, {"CheckCompander", r.Compander},
        };
        return codes.value(control, -999);
    }
    void click(QCheckBox* check) {
        // Clicks 4 pixels in from the left at half height rather than at the widget centre.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    }

private slots:
    void init() { f = std::make_unique<test::EditorFixture>(); }
    void cleanup() {
        window = nullptr;
        f.reset();
    }

    void opensWithItsListsAndHiddenControls() {
        window = f->openByMenu("mnuOptFeature", name);
        QVERIFY(window);
        QCOMPARE(f->openByTree(QStringLiteral("N2"), name), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Function Setup"));
        const QStringList tot = test::itemsOf(list("ComboTotTime"));
        // 41 entries, from "Off" to "600"; the choice rows below show "600" storing code 40.
        QCOMPARE(tot.size(), 41);
        QCOMPARE(tot.first(), QStringLiteral("Off"));
        QCOMPARE(tot.last(), QStringLiteral("600"));
        QCOMPARE(test::itemsOf(list("ComboVoxDelay")).size(), 28);
        QCOMPARE(test::itemsOf(list("ComboVoicePrompt")),
                 (QStringList{"Off", "Chinese", "English"}));
        QCOMPARE(test::itemsOf(list("ComboCallResponse")).size(), 6);
        QVERIFY(box("CheckBandExtension")->isVisible());
        QVERIFY(box("CheckBeep")->isVisible());
        // These controls exist in the window but must stay hidden; QVERIFY2 reports which name
        // failed.
        for (const char* hidden : {"CheckScramblerActivation", "CheckScramblerBackup",
                                   "ComboMicSensitivity", "ComboPttIdType", "TextBotId"})
            QVERIFY2(!window->findChild<QWidget*>(QLatin1String(hidden))->isVisible(), hidden);
        QCOMPARE(box("CheckBandExtension")->text(), QStringLiteral("Freqency Band Extension"));
    }

    void showsStoredCodesAndStoresWhatItShows_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        // Each row seeds a code, then checks the text shown and the value read back after opening.
        // Most codes pass straight through, but opening rewrites some: call response 7 shows "Off"
        // and becomes 0, and TOT warning 3 shows "5" and becomes 5.
        QTest::newRow("TOT 4 is 60 s") << "ComboTotTime" << 4 << "60" << 4;
        QTest::newRow("TOT 0 is Off") << "ComboTotTime" << 0 << "Off" << 0;
        QTest::newRow("VOX delay 17") << "ComboVoxDelay" << 17 << "2.0" << 17;
        QTest::newRow("VOX delay 0") << "ComboVoxDelay" << 0 << "0.3" << 0;
        QTest::newRow("VOX delay 27") << "ComboVoxDelay" << 27 << "3.0" << 27;
        QTest::newRow("call response 7 is Off") << "ComboCallResponse" << 7 << "Off" << 0;
        QTest::newRow("TOT warning 3 shows 5") << "ComboTotWarning" << 3 << "5" << 5;
        QTest::newRow("VOX level 9") << "ComboVoxLevel" << 9 << "9" << 9;
    }
    void showsStoredCodesAndStoresWhatItShows() {
        QFETCH(QString, control);
        QFETCH(int, code);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        // Pointers into the fixture's record let one data-driven test seed whichever int16_t field
        // the row names.
        QHash<QString, int16_t*> fields{{"ComboTotTime", &rec().TotTime},
                                        {"ComboVoxDelay", &rec().VoxDelay},
                                        {"ComboCallResponse", &rec().CallResponse},
                                        {"ComboTotWarning", &rec().TotWarning},
                                        {"ComboVoxLevel", &rec().VoxLevel}};
        *fields.value(control) = int16_t(code);
        window = f->open(name);
        QCOMPARE(list(control)->currentText(), shown);
        QCOMPARE(codeOf(control), stored);
    }

    void aChoiceStoresItsCode_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("choice"); // an entry, or "tick" / "clear" for a box
        QTest::addColumn<int>("code");
        QTest::newRow("TOT 600") << "ComboTotTime"
                                 << "600" << 40;
        QTest::newRow("TOT Off") << "ComboTotTime"
                                 << "Off" << 0;
        QTest::newRow("TOT warning 8") << "ComboTotWarning"
                                       << "8" << 8;
        QTest::newRow("squelch 7") << "ComboSquelchLevel"
                                   << "7" << 7;
        QTest::newRow("voice prompt English") << "ComboVoicePrompt"
                                              << "English" << 2;
        QTest::newRow("VOX delay 2.0") << "ComboVoxDelay"
                                       << "2.0" << 17;
        QTest::newRow("VOX level 1") << "ComboVoxLevel"
                                     << "1" << 1;
        QTest::newRow("call response Chord2") << "ComboCallResponse"
                                              << "Chord2" << 3;
        // Alert Locked is backed by AlertUnlock, so ticking the box stores 0 and clearing it
        // stores 1.
        QTest::newRow("Alert Locked ticked") << "CheckAlertLocked"
                                             << "tick" << 0;
        QTest::newRow("Alert Locked cleared") << "CheckAlertLocked"
                                              << "clear" << 1;
        QTest::newRow("Function Locked ticked") << "CheckFunctionLocked"
                                                << "tick" << 1;
        QTest::newRow("Beep cleared") << "CheckBeep"
                                      << "clear" << 0;
        QTest::newRow("Compander ticked") << "CheckCompander"
                                          << "tick" << 1;
    }
    void aChoiceStoresItsCode() {
        QFETCH(QString, control);
        QFETCH(QString, choice);
        QFETCH(int, code);
        rec().VoxFunction = 1; // the VOX lists are usable
        window = f->open(name);
        if (QCheckBox* check = box(control)) {
            const bool tick = choice == QLatin1String("tick");
            // If the box already shows the wanted state, one click first moves it away, so the
            // last click is always a real change into that state. For example, wanting "tick" on a
            // checked box gives checked → unchecked → checked.
            if (check->isChecked() == tick) click(check);
            click(check);
            QCOMPARE(check->isChecked(), tick);
        } else {
            QVERIFY(test::chooseEntry(list(control), choice));
        }
        QCOMPARE(codeOf(control), code);
    }

    void codesWithoutAnEntrySurviveAShow() {
        // Codes with no entry: for example TOT 45 lies past the last TOT code, 40, and VoicePrompt
        // 3 past its three entries.
        rec().TotTime = 45;
        rec().SquelchLevel = 12;
        rec().VoxLevel = 0;
        rec().VoxDelay = 30;
        rec().VoicePrompt = 3;
        rec().Beep = 2;
        const OptFeaturesRecord before = rec();
        window = f->open(name);
        for (const char* name : {"ComboTotTime", "ComboSquelchLevel", "ComboVoxLevel",
                                 "ComboVoxDelay", "ComboVoicePrompt"})
            QCOMPARE(list(QLatin1String(name))->currentIndex(), -1);
        // Beep 2 cannot show as ticked or clear, so the box shows the partial state.
        QCOMPARE(box("CheckBeep")->checkState(), Qt::PartiallyChecked);
        f->main->CloseCurAllWindows();
        window = f->open(name);
        // The whole record is compared, so neither the show nor the close may write back any of
        // the codes.
        QVERIFY(rec() == before);

        // VOX is switched on and the window reopened before the choices. Clicking the partially
        // checked Beep box then stores 1, and a second click stores 0.
        rec().VoxFunction = 1;
        f->main->CloseCurAllWindows();
        window = f->open(name);
        QVERIFY(test::chooseEntry(list("ComboVoicePrompt"), QStringLiteral("Chinese")));
        QCOMPARE(rec().VoicePrompt, 1);
        click(box("CheckBeep"));
        QCOMPARE(rec().Beep, 1);
        click(box("CheckBeep"));
        QCOMPARE(rec().Beep, 0);
    }

    void theVoxFunctionEnablesItsControls() {
        rec().VoxFunction = 1;
        rec().VoxLevel = 4;
        rec().VoxDelay = 10;
        window = f->open(name);
        const QStringList voxControls{"ComboVoxLevel", "ComboVoxDelay", "CheckCancelOperation",
                                      "CheckVoxProceedTone"};
        for (const QString& n : voxControls)
            QVERIFY2(window->findChild<QWidget*>(n)->isEnabled(), qPrintable(n));
        // Clearing VOX stores 0 and disables all four VOX controls, but the level and delay codes
        // stay as they were.
        click(box("CheckVoxFunction"));
        QCOMPARE(rec().VoxFunction, 0);
        for (const QString& n : voxControls)
            QVERIFY2(!window->findChild<QWidget*>(n)->isEnabled(), qPrintable(n));
        QCOMPARE(rec().VoxLevel, 4);
        QCOMPARE(rec().VoxDelay, 10);
        click(box("CheckVoxFunction"));
        QVERIFY(list("ComboVoxLevel")->isEnabled());
    }

    void theBandExtensionRechecksTransmitFrequencies() {
        // Two channels in group 1, at 470 and 430 MHz, with band extension off.
        QVERIFY(CreateChannel(f->doc, 1, 1, QStringLiteral("470.00000")) > 0);
        QVERIFY(CreateChannel(f->doc, 1, 2, QStringLiteral("430.00000")) > 0);
        f->doc.LockFlags.BandExtension = 0;
        // The channel table is opened first so the test can check that it refreshes when
        // frequencies are clamped.
        auto* table = f->open(ui::WindowName::frmCommChInfo)
                          ->findChild<QAbstractItemView*>(QStringLiteral("MSFlexGrid1"));
        QVERIFY(table);
        window = f->open(name);
        QCheckBox* extension = box("CheckBandExtension");
        click(extension);
        QCOMPARE(f->doc.LockFlags.BandExtension, 1);
        // While the extension is on, channel 1's TX frequency is set to 51000000. Turning the
        // extension off clamps it to 48000000 and leaves channel 2's 43000000 as it was.
        f->doc.Image.channel(1).TxFreq.setPadded(QByteArrayView("51000000"));
        click(extension);
        QCOMPARE(f->doc.LockFlags.BandExtension, 0);
        QCOMPARE(f->doc.Image.channel(1).TxFreq.text(), QStringLiteral("48000000"));
        QCOMPARE(f->doc.Image.channel(2).TxFreq.text(), QStringLiteral("43000000"));
        // The open channel table shows the clamped frequency.
        bool found = false;
        // Row 0 is scanned across every column for the formatted "480.00000", so the check does
        // not depend on which column holds the TX frequency.
        for (int column = 0; column < table->model()->columnCount(); ++column)
            found = found || table->model()->index(0, column).data().toString() ==
                                 QLatin1String("480.00000");
        QVERIFY(found);
    }

    void theBandExtensionIsAbsentIn136() {
        // With the 136 band the extension box is hidden, and the stored flag of 1 is left as it
        // is.
        f->doc.BandText = Band136;
        f->doc.UpdateBandLimits();
        f->doc.LockFlags.BandExtension = 1;
        window = f->open(name);
        QVERIFY(!box("CheckBandExtension")->isVisible());
        QCOMPARE(f->doc.LockFlags.BandExtension, 1);
    }

    void pttIdTextsTakeDtmfDigitsAndCommitOnClose() {
        window = f->open(name);
        auto* bot = window->findChild<QLineEdit*>(QStringLiteral("TextBotId"));
        QCOMPARE(bot->text(), QStringLiteral("12345"));
        bot->clear();
        // Lower-case letters are accepted upper-cased, "e", "+" and the CJK character are dropped,
        // which leaves "1A*#". The record keeps "12345" until the frame closes.
        QTest::keyClicks(bot, QStringLiteral("1a*#e+"));
        test::typeText(bot, QStringLiteral("\u4E2D"));
        QCOMPARE(bot->text(), QStringLiteral("1A*#"));
        QCOMPARE(rec().BotId.shown(), QStringLiteral("12345"));
        window->parentWidget()->close();
        // The committed form is space padded with no NUL, unlike the starting "12345".
        QCOMPARE(rec().BotId.text(), QStringLiteral("1A*#            "));
    }

    void openingAndClosingLeaveTheRecordAsItWas() {
        const OptFeaturesRecord before = rec(); // "12345" is stored with its NUL
        const LockFlagsRecord locks = f->doc.LockFlags;
        window = f->open(name);
        window->parentWidget()->close();
        QVERIFY(rec() == before);
        // LockFlags is compared as well, because some of the window's boxes are backed by it.
        QVERIFY(f->doc.LockFlags == locks);
    }

    void aLanguageSwitchShowsTheSameChoicesInChinese() {
        // CallResponse 2 must show as "和弦1" and stay 2 after an unrelated Chinese choice stores
        // VoicePrompt 2.
        rec().CallResponse = 2;
        rec().TotTime = 0;
        window = f->open(name);
        setLangIndex(LangChinese);
        f->main->CloseCurAllWindows();
        window = f->open(name);
        QCOMPARE(window->windowTitle(), QStringLiteral("功能设定"));
        QCOMPARE(list("ComboTotTime")->currentText(), QStringLiteral("关"));
        QCOMPARE(list("ComboCallResponse")->currentText(), QStringLiteral("和弦1"));
        QVERIFY(test::chooseEntry(list("ComboVoicePrompt"), QStringLiteral("英文")));
        QCOMPARE(rec().VoicePrompt, 2);
        QCOMPARE(rec().CallResponse, 2);
    }
};

QTEST_MAIN(OptFeaturesWindowTest)
#include "tst_feature_opt_features.moc"
