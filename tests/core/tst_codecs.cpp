/*
 * Exercises the text and code conversions a channel editor uses: number parsing and fixed-width
 * formatting, eight-digit frequency codes and their band limits, tone names against four-digit hex
 * codes, and user-defined CTCSS values typed in or read from the radio. Each test starts from a
 * fresh Document built on a ScriptedPrompter, so the prompter's shown, icons and details lists
 * record only the messages that one test raised. Language and default locale are process-wide, so
 * the tests that change them rely on cleanup to restore English and the C locale.
 */
#include "core/app/prompter.h"
#include "core/image/bands.h"
#include "core/image/codecs.h"
#include "core/image/document.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace zrp;

class CodecsTest : public QObject {
    Q_OBJECT
    ScriptedPrompter prompter;
    // Replaced in init so no channel, band or lock state carries over between tests.
    std::unique_ptr<Document> doc;

    // Band text must be set before UpdateBandLimits, which derives the low and high limits from
    // it; the extension flag is stored afterwards as int16_t and, as checksEnteredFrequencies
    // shows, only widens transmit limits in the 400 band.
    void useBand(const QString& band, int bandExtension = 0) {
        doc->BandText = band;
        doc->UpdateBandLimits();
        doc->LockFlags.BandExtension = int16_t(bandExtension);
    }
    // The count is raised first so the new record takes the next one-based slot and its ChannelNo.
    // Receive is fixed at 45000000 so only the transmit code varies, which lets the recheck tests
    // show that receive is left alone.
    void addChannel(const char* txCode) {
        ChannelRecord& r = doc->Image.channel(++doc->Image.ChannelCount);
        r.ChannelNo = doc->Image.ChannelCount;
        r.RxFreq.setPadded(QByteArrayView("45000000"));
        r.TxFreq.setPadded(QByteArrayView(txCode));
    }

private slots:
    // The language is set before the document is built, and the prompter is reset so its recorded
    // lists start empty.
    void init() {
        setLangIndex(LangEnglish);
        prompter = ScriptedPrompter();
        doc = std::make_unique<Document>(prompter);
    }
    // Restores the process-wide locale and language that a few tests change, so later tests see a
    // dot separator and English messages again.
    void cleanup() {
        QLocale::setDefault(QLocale::c());
        setLangIndex(LangEnglish);
    }

    // Only a dot is a decimal separator and only outer blanks are allowed; a sign, or a bare
    // leading or trailing point, is still numeric, while any rejected text reads as the value 0.
    void numericTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "438" << true << 438.0;
        QTest::newRow("decimals") << "438.125" << true << 438.125;
        QTest::newRow("blanks around") << "  12.5 " << true << 12.5;
        QTest::newRow("signed") << "-1.5" << true << -1.5;
        QTest::newRow("plus") << "+3" << true << 3.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "7." << true << 7.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("comma") << "438,125" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("blank inside") << "4 38" << false << 0.0;
    }
    // Both calls must agree, so text that IsNumeric rejects must also give 0 from NumericValue.
    void numericTexts() {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, value);
        QCOMPARE(IsNumeric(text), numeric);
        QCOMPARE(NumericValue(text), value);
    }

    // The integer part is zero-padded to integerDigits and the fraction rounded to decimals. A
    // sign goes in front of the padding, so -5 becomes -005.00000, and a value that rounds to
    // zero, such as -0.01 at one decimal, loses its minus sign.
    void formatsNumbers_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("integerDigits");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("frequency") << 438.125 << 3 << 5 << "438.12500";
        QTest::newRow("padded") << 50.0 << 3 << 5 << "050.00000";
        // 430 MHz plus 12.5 kHz written in MHz is 430.0125, so the text must read 430.01250 even
        // though the sum is not exact in binary.
        QTest::newRow("step sum") << 430.0 + 12.5 * 0.001 << 3 << 5 << "430.01250";
        QTest::newRow("rounded") << 438.1234567 << 3 << 5 << "438.12346";
        QTest::newRow("tone") << 88.5 << 1 << 1 << "88.5";
        QTest::newRow("one integer digit") << 0.05 << 1 << 5 << "0.05000";
        QTest::newRow("negative") << -5.0 << 3 << 5 << "-005.00000";
        QTest::newRow("negative zero") << -0.01 << 1 << 1 << "0.0";
    }
    void formatsNumbers() {
        QFETCH(double, value);
        QFETCH(int, integerDigits);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(value, integerDigits, decimals), text);
    }

    // A code is the frequency in MHz with the point removed, three integer digits and five
    // decimals: 438.125 is written as 438.12500 and becomes 43812500, and 400 becomes 40000000.
    // Empty text gives an empty code, while text that is not a number gives the code of the band's
    // lower limit, 400 in a fresh document.
    void frequencyTextToCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("formatted") << "438.12500"
                                   << "43812500";
        QTest::newRow("short decimals") << "438.125"
                                        << "43812500";
        QTest::newRow("band edge") << "136.00000"
                                   << "13600000";
        QTest::newRow("no point") << "400"
                                  << "40000000";
        QTest::newRow("blanks") << " 438.125 "
                                << "43812500";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("not a number gives the lower limit") << "abc"
                                                            << "40000000";
    }
    void frequencyTextToCode() {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QCOMPARE(FreqToCode(*doc, text), code);
    }

    // Short codes are padded on the right with zeros, so 438125 reads as 43812500 and shows
    // 438.12500; FFFFFFFF, empty and all-blank codes give empty text.
    void frequencyCodeToText_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("code") << "43812500"
                              << "438.12500";
        QTest::newRow("band edge") << "13600000"
                                   << "136.00000";
        QTest::newRow("short code") << "438125"
                                    << "438.12500";
        QTest::newRow("no tx") << "FFFFFFFF"
                               << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank field") << "        "
                                     << "";
    }
    void frequencyCodeToText() {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(CodeToFreq(*doc, code, true), text);
        // None of these codes is non-numeric, so no message may be raised even though prompting is
        // allowed.
        QVERIFY(prompter.shown.isEmpty());
        // The round trip gives the code padded to eight digits, which is how the short code 438125
        // comes back as 43812500.
        if (!text.isEmpty())
            QCOMPARE(FreqToCode(*doc, text), code.leftJustified(8, QLatin1Char('0')));
    }

    // 43A12500 is not a number, so the text falls back to the band's lower limit, shown here as
    // 136 without decimals. The message stays in English even with Chinese selected.
    void nonNumericCodeShowsTheLowerLimitWithAnEnglishMessage() {
        setLangIndex(LangChinese);
        useBand(Band136);
        QCOMPARE(CodeToFreq(*doc, "43A12500", true), QString("136"));
        QCOMPARE(prompter.shown, QStringList{"Not IsNumeric"});
        // A display refresh shows the same without asking.
        QCOMPARE(CodeToFreq(*doc, "43A12500", false), QString("136"));
        QCOMPARE(prompter.shown, QStringList{"Not IsNumeric"});
    }

    // Receive may go up to 520 in the 400 band, but transmit only to the band top of 480, unless
    // BandExtension is set, which lets it reach 520 as well; nothing passes 520. Other bands clamp
    // to their own limits whatever the extension, so 180 in the 136 band becomes 174. Both limits
    // are inclusive, and text that is not a number gives the lower limit and counts as out of
    // range.
    void checksEnteredFrequencies_data() {
        QTest::addColumn<QString>("band");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("bandExtension");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("outOfRange");
        const int rx = int(FreqKind::Rx), tx = int(FreqKind::Tx);
        QTest::newRow("rx above band passes to 520") << Band400 << rx << 0 << "500"
                                                     << "500.00000" << false;
        QTest::newRow("tx above band is limited") << Band400 << tx << 0 << "500"
                                                  << "480.00000" << true;
        QTest::newRow("tx with band extension") << Band400 << tx << 1 << "500"
                                                << "500.00000" << false;
        QTest::newRow("rx above 520") << Band400 << rx << 0 << "530"
                                      << "520.00000" << true;
        QTest::newRow("tx above 520 extended") << Band400 << tx << 1 << "530"
                                               << "520.00000" << true;
        QTest::newRow("upper limit inclusive") << Band400 << tx << 0 << "480"
                                               << "480.00000" << false;
        QTest::newRow("lower limit inclusive") << Band400 << rx << 0 << "400"
                                               << "400.00000" << false;
        QTest::newRow("below band") << Band136 << rx << 0 << "100"
                                    << "136.00000" << true;
        QTest::newRow("no extension in other bands") << Band136 << rx << 1 << "180"
                                                     << "174.00000" << true;
        QTest::newRow("middle band") << Band200 << tx << 0 << "230.0125"
                                     << "230.01250" << false;
        QTest::newRow("not a number") << Band200 << rx << 0 << "12a"
                                      << "200.00000" << true;
    }
    void checksEnteredFrequencies() {
        QFETCH(QString, band);
        QFETCH(int, kind);
        QFETCH(int, bandExtension);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(bool, outOfRange);
        useBand(band, bandExtension);
        // LimitFreq returns the same text as CheckFreq but never prompts. CheckFreq asks only when
        // its last argument is true, and then only for an out-of-range value, shown as a warning.
        QCOMPARE(LimitFreq(*doc, text, FreqKind(kind)), result);
        QCOMPARE(CheckFreq(*doc, text, FreqKind(kind), false), result);
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(CheckFreq(*doc, text, FreqKind(kind), true), result);
        QCOMPARE(prompter.shown,
                 outOfRange ? QStringList{"Frequency is out of range."} : QStringList{});
        if (outOfRange) QCOMPARE(prompter.icons.first(), Icon::Warning);
    }

    // Unlike the non-numeric message, the range message is translated; 600 lies above every limit,
    // so the message is sure to appear.
    void rangeMessageFollowsTheLanguage() {
        setLangIndex(LangChinese);
        CheckFreq(*doc, "600", FreqKind::Rx, true);
        QCOMPARE(prompter.shown, QStringList{"频率超出范围。"});
    }

    // Parsing ignores the user's locale: under German settings a comma is still not a separator,
    // so 438,125 gives the lower-limit code and a comma tone text gives the fallback.
    void userLocaleDoesNotChangeTheSeparator() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(CheckFreq(*doc, "438.125", FreqKind::Rx, false), QString("438.12500"));
        QCOMPARE(FreqToCode(*doc, "438,125"), QString("40000000"));
        QCOMPARE(CtcssText("88,5", 67.0), QString("67.0"));
    }

    // In the default 400 band with no extension, 500 is lowered to 480 and 390 is raised to 400,
    // while FFFFFFFF and the non-numeric 4A000000 stay as stored. Receive codes are not touched,
    // nothing is prompted, and the whole pass emits channelsChanged once.
    void recheckLimitsStoredTransmitFrequencies() {
        addChannel("50000000");
        addChannel("FFFFFFFF");
        addChannel("45000000");
        addChannel("4A000000");
        addChannel("39000000");
        QSignalSpy changed(doc.get(), &Document::channelsChanged);
        RecheckTxFrequencies(*doc);
        QCOMPARE(doc->Image.channel(1).TxFreq.text(), QString("48000000"));
        QCOMPARE(doc->Image.channel(2).TxFreq.text(), QString("FFFFFFFF"));
        QCOMPARE(doc->Image.channel(3).TxFreq.text(), QString("45000000"));
        QCOMPARE(doc->Image.channel(4).TxFreq.text(), QString("4A000000"));
        QCOMPARE(doc->Image.channel(5).TxFreq.text(), QString("40000000"));
        QCOMPARE(doc->Image.channel(1).RxFreq.text(), QString("45000000"));
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(changed.count(), 1);
    }

    // With the extension set, 510 lies within the 520 cap for transmit, so it stays.
    void recheckKeepsExtendedFrequenciesWhileExtended() {
        useBand(Band400, 1);
        addChannel("51000000");
        RecheckTxFrequencies(*doc);
        QCOMPARE(doc->Image.channel(1).TxFreq.text(), QString("51000000"));
    }

    // CTCSS tones are 01 followed by a hex position, from 67.0 at 00 up to 254.1 at 31, with
    // Define right after at 32. DCS codes use 02 for normal and 03 for inverted polarity with the
    // same position for the same number, so D023N is 0201 and D023I is 0301; FFFF is None.
    void toneNamesAndCodes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("first ctcss") << "67.0"
                                     << "0100";
        QTest::newRow("last ctcss") << "254.1"
                                    << "0131";
        QTest::newRow("define") << "Define"
                                << "0132";
        QTest::newRow("first dcs") << "D017N"
                                   << "0200";
        QTest::newRow("normal dcs") << "D023N"
                                    << "0201";
        QTest::newRow("inverted dcs") << "D023I"
                                      << "0301";
        QTest::newRow("position 0x65") << "D631N"
                                       << "0265";
        QTest::newRow("last dcs") << "D765I"
                                  << "0373";
        QTest::newRow("none") << "None"
                              << "FFFF";
    }
    // Each name and code pair must survive a round trip in both directions.
    void toneNamesAndCodes() {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QCOMPARE(ToneToCode(name), code);
        QCOMPARE(CodeToTone(code), name);
    }

    // Positions past Define or past the last DCS code, non-hex digits, blanks and codes shorter
    // than four characters all give index -1 and an empty name.
    void codesThatNameNoToneGiveNoName_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("beyond define") << "0133";
        QTest::newRow("beyond dcs") << "0274";
        QTest::newRow("not hex") << "01XY";
        QTest::newRow("blank") << "    ";
        QTest::newRow("short") << "01";
    }
    void codesThatNameNoToneGiveNoName() {
        QFETCH(QString, code);
        QCOMPARE(ToneIndexOfCode(code), -1);
        QCOMPARE(CodeToTone(code), QString());
    }

    // A CTCSS value that is not in the list, such as 70.0, gets no code, and neither does an
    // unknown DCS name or empty text.
    void namesOutsideTheListGiveNoCode() {
        QCOMPARE(ToneToCode(""), QString());
        QCOMPARE(ToneToCode("D999N"), QString());
        QCOMPARE(ToneToCode("70.0"), QString());
    }

    // Index 0 is None, so the DCS block starts at 52 with D017N. The last normal code, D765N, sits
    // 0x73 = 115 places further at 167, and the inverted block starts at 168. Every index must map
    // to a distinct name and to a code that leads back to the same index, and one past the end has
    // no code.
    void toneListHoldsEveryToneOnceInCodeOrder() {
        const QStringList list = ToneList();
        QCOMPARE(list.size(), ToneCount);
        QCOMPARE(list.at(DefineToneIndex), QString("Define"));
        QCOMPARE(list.at(52), QString("D017N"));
        QCOMPARE(list.at(167), QString("D765N"));
        QCOMPARE(list.at(168), QString("D017I"));
        QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), ToneCount);
        for (int i = 0; i < ToneCount; ++i) {
            const QString code = ToneCodeOfIndex(i);
            QCOMPARE(ToneIndexOfCode(code), i);
            QCOMPARE(ToneToCode(list.at(i)), code);
            QCOMPARE(CodeToTone(code), list.at(i));
        }
        QCOMPARE(ToneCodeOfIndex(ToneCount), QString());
    }

    // The None entry is translated, and the translation works both ways: the Chinese text converts
    // back to FFFF.
    void noneTextFollowsTheLanguage() {
        QCOMPARE(ToneList().first(), QString("None"));
        setLangIndex(LangChinese);
        QCOMPARE(ToneList().first(), QString("无"));
        QCOMPARE(CodeToTone("FFFF"), QString("无"));
        QCOMPARE(ToneToCode("无"), QString("FFFF"));
    }

    // Typed values are clamped to the range 67.0 to 250.3 and shown with one decimal; text that is
    // not a number, including empty text, shows the fallback given as the second argument.
    void userDefinedCtcssText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("above") << "300"
                               << "250.3";
        QTest::newRow("below") << "50"
                               << "67.0";
        QTest::newRow("inside") << "100"
                                << "100.0";
        QTest::newRow("upper edge") << "250.3"
                                    << "250.3";
        QTest::newRow("not a number") << "abc"
                                      << "88.5";
        QTest::newRow("empty") << ""
                               << "88.5";
    }
    void userDefinedCtcssText() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(CtcssText(text, 88.5), shown);
    }

    // The two bytes hold four decimal digits of tenths, high byte first, so 0x08, 0x85 gives 885,
    // which is 88.5. Values outside 670 to 2503 give 885 whatever the fallback, while a nibble
    // above 9, including erased 0xFF bytes, gives the fallback.
    void userDefinedCtcssFromRadio_data() {
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("fallback");
        QTest::addColumn<int>("tenths");
        QTest::newRow("88.5") << 0x08 << 0x85 << 700 << 885;
        QTest::newRow("lowest") << 0x06 << 0x70 << 700 << 670;
        QTest::newRow("highest") << 0x25 << 0x03 << 700 << 2503;
        QTest::newRow("below range") << 0x06 << 0x69 << 700 << 885;
        QTest::newRow("above range") << 0x25 << 0x04 << 700 << 885;
        QTest::newRow("high not decimal") << 0x0A << 0x00 << 700 << 700;
        QTest::newRow("low not decimal") << 0x08 << 0x8F << 1234 << 1234;
        QTest::newRow("erased") << 0xFF << 0xFF << 1000 << 1000;
    }
    void userDefinedCtcssFromRadio() {
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(int, fallback);
        QFETCH(int, tenths);
        QCOMPARE(CtcssFromRadio(uint8_t(high), uint8_t(low), fallback), tenths);
    }
};

QTEST_GUILESS_MAIN(CodecsTest)
#include "tst_codecs.moc"
