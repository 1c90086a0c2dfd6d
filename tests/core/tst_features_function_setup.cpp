/*
 * Checks how the function-setup window's lists, tick boxes and PTT ID texts map to the 16-bit
 * codes of the optional-features record and the lock flags. ShownOptFeat turns a code into a list
 * index and text, or a box state, and SaveOptFeat turns a chosen index and text back into a code.
 * StoreShownOptFeats writes back whatever showing would display, and the round-trip test ties show
 * and save together over every list. Each slot starts from start values on the 400 band via init.
 * The band-extension tests show that changing the extension box clamps channel transmit
 * frequencies.
 */
#include "core/app/prompter.h"
#include "core/features/function_setup.h"
#include "core/image/bands.h"
#include "core/image/document.h"
#include "core/image/new_document.h"

#include <QtTest>

using namespace zrp;

// Registers OptFeatId with Qt's meta-type system, which QTest::addColumn and QFETCH need to carry
// it through test rows.
Q_DECLARE_METATYPE(zrp::OptFeatId)

namespace {

// The 16-bit code behind a box or list id, for setting up and checking.
int16_t& codeOf(Document& doc, OptFeatId id) {
    // Returns a reference so a test can both plant a code before a call and read what the call
    // stored. The three lock ids live in doc.LockFlags rather than in the image record, and any
    // other id without a case, BotId and EotId included, lands on BatterySave.
    OptFeaturesRecord& f = doc.Image.OptFeatures;
    switch (id) {
    case OptFeatId::TotTime:
        return f.TotTime;
    case OptFeatId::TotWarning:
        return f.TotWarning;
    case OptFeatId::SquelchLevel:
        return f.SquelchLevel;
    case OptFeatId::MicSensitivity:
        return f.MicSensitivity;
    case OptFeatId::VoicePrompt:
        return f.VoicePrompt;
    case OptFeatId::PttIdSignal:
        return f.PttIdSignal;
    case OptFeatId::PttIdType:
        return f.PttIdType;
    case OptFeatId::VoxLevel:
        return f.VoxLevel;
    case OptFeatId::VoxDelay:
        return f.VoxDelay;
    case OptFeatId::CallResponse:
        return f.CallResponse;
    case OptFeatId::Compander:
        return f.Compander;
    case OptFeatId::AlertLocked:
        return doc.LockFlags.AlertUnlock;
    case OptFeatId::FunctionLocked:
        return doc.LockFlags.FunctionLock;
    case OptFeatId::BandExtension:
        return doc.LockFlags.BandExtension;
    default:
        return f.BatterySave;
    }
}

} // namespace

class FunctionSetupTest : public QObject {
    Q_OBJECT

    ScriptedPrompter prompter;
    // Declared after prompter because members are built in declaration order and doc is built from
    // prompter.
    Document doc{prompter};

    // Appends one channel record after the current count, gives it channelNo, a fixed receive code
    // and the given 8-character transmit code, and returns its position. Positions count from 1,
    // since the first added record is count + 1.
    int addChannelWithTx(int channelNo, const char* txCode) {
        const int p = doc.Image.ChannelCount + 1;
        doc.Image.ChannelCount = int16_t(p);
        doc.Image.channel(p).ChannelNo = int16_t(channelNo);
        doc.Image.channel(p).RxFreq.setPadded(QByteArrayView("43000000"));
        doc.Image.channel(p).TxFreq.setPadded(QByteArrayView(txCode));
        return p;
    }

private slots:
    // QtTest calls init before every test function, so each one starts from start values on the
    // 400 band. UpdateBandLimits must follow the BandText change, because the band-extension tests
    // rely on the 400 band's transmit limits.
    void init() {
        ResetToStartValues(doc);
        doc.BandText = Band400;
        doc.UpdateBandLimits();
    }

    // Worked values from these rows: TOT shows 15 s per code step (4 → 60, 40 → 600), and VOX
    // delay shows 0.3 s plus 0.1 s per step (17 → 2.0). TOT warning starts at 5, so code 7 is
    // index 2. VOX level starts at 1, so code 1 is index 0.
    void showsTheEntryOfAStoredCode_data() {
        QTest::addColumn<OptFeatId>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        using enum OptFeatId;
        QTest::newRow("TOT 4 is 60 s") << TotTime << 4 << 4 << "60";
        QTest::newRow("TOT 0 is Off") << TotTime << 0 << 0 << "Off";
        // Negative TOT codes show Off, yet codes above 40 show nothing, so the clamp works on the
        // low side only.
        QTest::newRow("TOT below 0 is Off") << TotTime << -3 << 0 << "Off";
        QTest::newRow("TOT 40 is 600 s") << TotTime << 40 << 40 << "600";
        QTest::newRow("TOT 41 has none") << TotTime << 41 << -1 << "";
        QTest::newRow("TOT warning 7") << TotWarning << 7 << 2 << "7";
        QTest::newRow("TOT warning 3 shows 5") << TotWarning << 3 << 0 << "5";
        QTest::newRow("squelch 9") << SquelchLevel << 9 << 9 << "9";
        QTest::newRow("squelch 10 has none") << SquelchLevel << 10 << -1 << "";
        QTest::newRow("mic high") << MicSensitivity << 1 << 1 << "High";
        QTest::newRow("voice English") << VoicePrompt << 2 << 2 << "English";
        QTest::newRow("voice Russian has none") << VoicePrompt << 3 << -1 << "";
        // Past its last entry, PTT ID signal falls back to entry 0 rather than showing nothing;
        // call response 7 does the same.
        QTest::newRow("PTT ID signal past end") << PttIdSignal << 5 << 0 << "DTMF";
        QTest::newRow("PTT ID type Both") << PttIdType << 2 << 2 << "Both";
        QTest::newRow("VOX level 1") << VoxLevel << 1 << 0 << "1";
        QTest::newRow("VOX level 0 has none") << VoxLevel << 0 << -1 << "";
        QTest::newRow("VOX level 10 has none") << VoxLevel << 10 << -1 << "";
        QTest::newRow("VOX delay 17 is 2.0") << VoxDelay << 17 << 17 << "2.0";
        QTest::newRow("VOX delay 0 is 0.3") << VoxDelay << 0 << 0 << "0.3";
        QTest::newRow("VOX delay 27 is 3.0") << VoxDelay << 27 << 27 << "3.0";
        QTest::newRow("VOX delay 28 has none") << VoxDelay << 28 << -1 << "";
        QTest::newRow("call response 5") << CallResponse << 5 << 5 << "Vibration + Chord2";
        QTest::newRow("call response 7 is Off") << CallResponse << 7 << 0 << "Off";
    }
    void showsTheEntryOfAStoredCode() {
        QFETCH(OptFeatId, id);
        QFETCH(int, code);
        QFETCH(int, index);
        QFETCH(QString, text);
        codeOf(doc, id) = int16_t(code);
        QCOMPARE(ShownOptFeat(doc, id, LangEnglish), (OptFeatValue{index, text}));
    }

    // Compander shows its code directly, 0 or 1, while the alert box is inverted: code 1 unticks
    // it and code 0 ticks it. Any other code leaves the box undetermined (-1).
    void showsBoxesFromTheirCodes_data() {
        QTest::addColumn<OptFeatId>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("state");
        using enum OptFeatId;
        QTest::newRow("compander on") << Compander << 1 << 1;
        QTest::newRow("compander off") << Compander << 0 << 0;
        QTest::newRow("compander 2 undetermined") << Compander << 2 << -1;
        QTest::newRow("alert unlocked") << AlertLocked << 1 << 0;
        QTest::newRow("alert locked") << AlertLocked << 0 << 1;
        QTest::newRow("alert -4 undetermined") << AlertLocked << 5 << -1;
    }
    void showsBoxesFromTheirCodes() {
        QFETCH(OptFeatId, id);
        QFETCH(int, code);
        QFETCH(int, state);
        codeOf(doc, id) = int16_t(code);
        QCOMPARE(ShownOptFeat(doc, id).index, state);
    }

    // The stored code comes from the text, looked up in the current language's table, not from the
    // index alone. TOT warning index 5 with text "10" stores 10, and VOX level index 8 stores 9. A
    // text that matches no entry, index -1 or an undetermined box keeps the old code.
    void storesTheCodeOfAChoice_data() {
        QTest::addColumn<OptFeatId>("id");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("stored");
        using enum OptFeatId;
        QTest::newRow("TOT 600") << TotTime << 40 << "600" << 4 << 40;
        QTest::newRow("TOT Off") << TotTime << 0 << "Off" << 4 << 0;
        QTest::newRow("TOT 15") << TotTime << 1 << "15" << 4 << 1;
        QTest::newRow("TOT warning 10") << TotWarning << 5 << "10" << 5 << 10;
        QTest::newRow("squelch 0") << SquelchLevel << 0 << "0" << 4 << 0;
        QTest::newRow("voice English") << VoicePrompt << 2 << "English" << 0 << 2;
        QTest::newRow("voice unknown text keeps") << VoicePrompt << 1 << "Klingon" << 3 << 3;
        QTest::newRow("PTT ID type EOT") << PttIdType << 1 << "EOT" << 0 << 1;
        QTest::newRow("VOX level 9") << VoxLevel << 8 << "9" << 3 << 9;
        QTest::newRow("VOX delay 2.0") << VoxDelay << 17 << "2.0" << 0 << 17;
        QTest::newRow("call response Chord1") << CallResponse << 2 << "Chord1" << 0 << 2;
        QTest::newRow("no selection keeps") << TotTime << -1 << "" << 55 << 55;
        // The alert box writes the inverse of its tick, unlike the function-lock box two rows
        // down.
        QTest::newRow("alert locked ticked") << AlertLocked << 1 << "" << 1 << 0;
        QTest::newRow("alert locked cleared") << AlertLocked << 0 << "" << 0 << 1;
        QTest::newRow("function locked ticked") << FunctionLocked << 1 << "" << 0 << 1;
        QTest::newRow("undetermined box keeps") << Compander << -1 << "" << 7 << 7;
    }
    void storesTheCodeOfAChoice() {
        QFETCH(OptFeatId, id);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, before);
        QFETCH(int, stored);
        codeOf(doc, id) = int16_t(before);
        SaveOptFeat(doc, id, {index, text}, LangEnglish);
        QCOMPARE(int(codeOf(doc, id)), stored);
    }

    // Showing the window stores each list and box as it shows: a code shown as
    // another entry takes that entry's code, one without an entry stays.
    void showingStoresWhatTheListsAndBoxesShow_data() {
        QTest::addColumn<OptFeatId>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("stored");
        using enum OptFeatId;
        QTest::newRow("TOT below 0 shows Off") << TotTime << -3 << 0;
        QTest::newRow("TOT 41 has no entry") << TotTime << 41 << 41;
        QTest::newRow("TOT warning 3 shows 5") << TotWarning << 3 << 5;
        QTest::newRow("squelch 10 has no entry") << SquelchLevel << 10 << 10;
        QTest::newRow("call response 7 shows Off") << CallResponse << 7 << 0;
        QTest::newRow("VOX delay 17 stays") << VoxDelay << 17 << 17;
        QTest::newRow("undetermined box stays") << Compander << 2 << 2;
        QTest::newRow("alert locked stays") << AlertLocked << 0 << 0;
    }
    void showingStoresWhatTheListsAndBoxesShow() {
        QFETCH(OptFeatId, id);
        QFETCH(int, code);
        QFETCH(int, stored);
        // BotId gets text first so the final check proves StoreShownOptFeats rewrites only codes
        // and leaves the PTT ID texts' bytes as they were.
        doc.Image.OptFeatures.BotId.setTerminated(QByteArrayView("12"));
        codeOf(doc, id) = int16_t(code);
        const QByteArray botId = doc.Image.OptFeatures.BotId.raw();
        StoreShownOptFeats(doc, LangEnglish);
        QCOMPARE(int(codeOf(doc, id)), stored);
        QCOMPARE(doc.Image.OptFeatures.BotId.raw(), botId); // texts untouched
    }

    // Every entry of every list stores a code that shows that entry again, in both languages.
    void everyEntryShowsAgainAfterItIsStored_data() {
        QTest::addColumn<int>("lang");
        QTest::newRow("English") << int(LangEnglish);
        QTest::newRow("Chinese") << int(LangChinese);
    }
    // Only list controls take part; boxes and PTT ID texts are skipped. Storing each index with
    // its own text and showing it again must give the same pair, so any table whose codes do not
    // map back to their entries fails here.
    void everyEntryShowsAgainAfterItIsStored() {
        QFETCH(int, lang);
        for (const OptFeatId id : OptFeatIds()) {
            if (OptFeatControlOf(id) != OptFeatControl::List) continue;
            const QStringList entries = OptFeatEntries(id, lang);
            QVERIFY(!entries.isEmpty());
            for (int i = 0; i < entries.size(); ++i) {
                SaveOptFeat(doc, id, {i, entries[i]}, lang);
                QCOMPARE(ShownOptFeat(doc, id, lang), (OptFeatValue{i, entries[i]}));
            }
        }
    }

    // The Chinese text is stored only when the Chinese table is current. With English current it
    // matches nothing and the code stays 0.
    void tableTextsMatchOnlyTheCurrentLanguage() {
        doc.Image.OptFeatures.VoicePrompt = 0;
        SaveOptFeat(doc, OptFeatId::VoicePrompt, {2, QStringLiteral("英文")}, LangEnglish);
        QCOMPARE(doc.Image.OptFeatures.VoicePrompt, int16_t(0));
        SaveOptFeat(doc, OptFeatId::VoicePrompt, {2, QStringLiteral("英文")}, LangChinese);
        QCOMPARE(doc.Image.OptFeatures.VoicePrompt, int16_t(2));
    }

    // PTT ID texts are fixed 16-character fields: shorter input is space-padded, longer input is
    // cut, and showing drops the padding again. The index is -1 because these are texts, not list
    // entries.
    void pttIdTextsAreStoredIn16Characters() {
        SaveOptFeat(doc, OptFeatId::BotId, {-1, QStringLiteral("1A*#")});
        QCOMPARE(doc.Image.OptFeatures.BotId.text(), QStringLiteral("1A*#            "));
        SaveOptFeat(doc, OptFeatId::EotId, {-1, QStringLiteral("0123456789ABCD*#99")});
        QCOMPARE(doc.Image.OptFeatures.EotId.text(), QStringLiteral("0123456789ABCD*#"));
        QCOMPARE(ShownOptFeat(doc, OptFeatId::BotId).text, QStringLiteral("1A*#"));
    }

    // Only the characters 0-9, *, # and A to D pass, with a to d raised to upper case. Backspace
    // passes so editing still works, and anything else returns an empty optional.
    void pttIdCharacters_data() {
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<QString>("result"); // empty: discarded
        QTest::newRow("digit") << QChar('7') << "7";
        QTest::newRow("star") << QChar('*') << "*";
        QTest::newRow("hash") << QChar('#') << "#";
        QTest::newRow("upper D") << QChar('D') << "D";
        QTest::newRow("lower a") << QChar('a') << "A";
        QTest::newRow("lower d") << QChar('d') << "D";
        QTest::newRow("lower e") << QChar('e') << "";
        QTest::newRow("upper E") << QChar('E') << "";
        QTest::newRow("plus") << QChar('+') << "";
        QTest::newRow("space") << QChar(' ') << "";
        QTest::newRow("backspace") << QChar(8) << QString(QChar(8));
        QTest::newRow("chinese") << QChar(0x4E2D) << "";
    }
    void pttIdCharacters() {
        QFETCH(QChar, typed);
        QFETCH(QString, result);
        const auto passed = PttIdChar(typed);
        QCOMPARE(passed ? QString(*passed) : QString(), result);
    }

    // Type 0 enables only the begin text, 1 only the end text, 2 both, and an out-of-range type
    // neither.
    void pttIdTypeEnablesItsTexts() {
        QCOMPARE(PttIdTextsOf(0).begin, true);
        QCOMPARE(PttIdTextsOf(0).end, false);
        QCOMPARE(PttIdTextsOf(1).begin, false);
        QCOMPARE(PttIdTextsOf(1).end, true);
        QCOMPARE(PttIdTextsOf(2).begin && PttIdTextsOf(2).end, true);
        QCOMPARE(PttIdTextsOf(-1).begin || PttIdTextsOf(-1).end, false);
        QVERIFY(NotInComboList(3, 3));
        QVERIFY(!NotInComboList(3, 2));
    }

    // The extension is offered on the 400 and 200 bands but not on 136.
    void bandExtensionIsOfferedExceptIn136() {
        QVERIFY(BandExtensionOffered(doc));
        doc.BandText = Band200;
        QVERIFY(BandExtensionOffered(doc));
        doc.BandText = Band136;
        QVERIFY(!BandExtensionOffered(doc));
    }

    void clearingTheBandExtensionClampsTransmitFrequencies() {
        // The extension starts ticked so that saving 0 is a real change and triggers the check of
        // every channel.
        doc.LockFlags.BandExtension = 1;
        const int high = addChannelWithTx(1, "51000000");
        const int inBand = addChannelWithTx(2, "44012500");
        const int noTx = addChannelWithTx(3, "FFFFFFFF");
        // The spy is attached before the save so it counts only what the save emits: one
        // channelsChanged for all clamped channels, not one per channel.
        QSignalSpy redraws(&doc, &Document::channelsChanged);

        SaveOptFeat(doc, OptFeatId::BandExtension, {0, {}});

        // On the 400 band the cleared limit is 48000000: the 51000000 code is clamped to it, the
        // in-band code stays, and the FFFFFFFF code of a channel without transmit is left alone.
        QCOMPARE(doc.LockFlags.BandExtension, int16_t(0));
        QCOMPARE(doc.Image.channel(high).TxFreq.text(), QStringLiteral("48000000"));
        QCOMPARE(doc.Image.channel(inBand).TxFreq.text(), QStringLiteral("44012500"));
        QCOMPARE(doc.Image.channel(noTx).TxFreq.text(), QStringLiteral("FFFFFFFF"));
        QCOMPARE(redraws.count(), 1);
    }

    // Ticking raises the limit to 52000000, yet a channel above even that is clamped to it.
    void tickingTheBandExtensionLetsTransmitUpTo520() {
        const int p = addChannelWithTx(1, "53000000");
        SaveOptFeat(doc, OptFeatId::BandExtension, {1, {}});
        QCOMPARE(doc.Image.channel(p).TxFreq.text(), QStringLiteral("52000000"));
    }

    // Showing the window writes the box back unchanged: no re-check then.
    void anUnchangedBandExtensionRechecksNothing() {
        const int p = addChannelWithTx(1, "50000000");
        // After init the extension is already 0, so this save changes nothing and the 50000000
        // code survives, though it is above the unextended 48000000 limit.
        SaveOptFeat(doc, OptFeatId::BandExtension, {0, {}});
        QCOMPARE(doc.Image.channel(p).TxFreq.text(), QStringLiteral("50000000"));
    }
};

QTEST_GUILESS_MAIN(FunctionSetupTest)
#include "tst_features_function_setup.moc"
