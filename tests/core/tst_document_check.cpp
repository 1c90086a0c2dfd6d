/*
 * Tests CheckDocument, which reads a Document and returns Findings, each with a severity, a place
 * and a reason, without changing the document. Each case starts from NewDocument inside a
 * test::ProgramFolder and usually adds two editor-made channels, so the check begins from zero
 * findings. A damage function then breaks one field, and the test expects that exact finding,
 * often as the only one. HasErrors must be true only for Error rows. Other cases cover the shipped
 * default file of each band, text padding forms that must pass, and findings translated into the
 * current language.
 */
#include "core/app/prompter.h"
#include "core/compare/document_check.h"
#include "core/image/bands.h"
#include "core/image/image_packing.h"
#include "core/image/new_document.h"
#include "core/lang/lang.h"
#include "link_fixtures.h"
#include "test_support.h"

#include <QtTest>
#include <functional>

using namespace zrp;
using Damage = std::function<void(Document&)>;
using Severity = Finding::Severity;
// Lets the std::function Damage travel through a QTest data column and come back out with QFETCH.
Q_DECLARE_METATYPE(Damage)

namespace {

// Channels 1 and 12 of group 1, both as the editors make them.
void twoChannels(Document& doc) {
    test::appendChannel(doc.Image, test::radioChannel(1));
    test::appendChannel(doc.Image, test::radioChannel(12));
}

// This is the second record that twoChannels appends, counted from 1, so damage here shows up as
// "Channel 12" and channel 1 stays intact beside it.
ChannelRecord& channel12(Document& doc) {
    return doc.Image.channel(2);
}

// Joins one FindingLine per finding with newlines, so an empty list gives an empty QString. The
// tests compare against that to mean "no findings", and use the text as the QVERIFY2 failure
// message.
QString describe(const QList<Finding>& findings) {
    QStringList lines;
    for (const Finding& f : findings)
        lines << FindingLine(f);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// One ScriptedPrompter is shared by every Document the test functions build.
class DocumentCheckTest : public QObject {
    Q_OBJECT
    ScriptedPrompter prompter;

private slots:
    // QtTest runs init before each test function, so the Chinese set in findingsFollowTheLanguage
    // cannot leak into later tests.
    void init() { setLangIndex(LangEnglish); }

    void aNewDocumentHasNoFindings() {
        test::ProgramFolder folder; // no default files: the start values
        Document doc(prompter);
        NewDocument(doc);
        // Checked twice: once on the fresh document and once after adding the two channels, which
        // proves the damagedDocuments rows start from nothing.
        QCOMPARE(describe(CheckDocument(doc)), QString());
        twoChannels(doc);
        QCOMPARE(describe(CheckDocument(doc)), QString());
    }

    // One row per band index 0 to 2, named by the band's range.
    void theShippedDefaultFilesHaveNoErrors_data() {
        QTest::addColumn<int>("band");
        QTest::newRow("136 - 174 MHz") << 0;
        QTest::newRow("200 - 260 MHz") << 1;
        QTest::newRow("400 - 480 MHz") << 2;
    }
    void theShippedDefaultFilesHaveNoErrors() {
        QFETCH(int, band);
        test::ProgramFolder folder(true);
        Document doc(prompter);
        // The band must be chosen and its limits updated before NewDocument, so that NewDocument
        // loads that band's default file, as the BandIndex comparison below checks.
        doc.BandText = BandTextOf(band);
        doc.UpdateBandLimits();
        NewDocument(doc);
        QCOMPARE(doc.Image.BandIndex, band); // the file was loaded
        const QList<Finding> findings = CheckDocument(doc);
        // Only errors fail this test; warnings in the shipped files are allowed.
        QVERIFY2(!HasErrors(findings), qPrintable(describe(findings)));
    }

    // Each row gives a damage function, the single finding it must cause and whether that finding
    // comes alone. Rows marked E are bytes no field can mean; rows marked W are legal bytes the
    // editors do not offer.
    void damagedDocuments_data() {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<Severity>("severity");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("alone"); // no other finding comes with it

        // alone defaults to true, so only rows that cause extra findings pass false.
        const auto row = [](const char* name, Damage damage, Severity severity, const char* place,
                            const char* reason, bool alone = true) {
            QTest::newRow(name) << damage << severity << QString::fromUtf8(place)
                                << QString::fromUtf8(reason) << alone;
        };
        const Severity E = Severity::Error, W = Severity::Warning;
        // Bytes no field can mean.
        row(
            "RX code with a letter",
            [](Document& d) { channel12(d).RxFreq.setPadded(QByteArrayView("4381250X")); }, E,
            "Channel 12, RX Frequency", "the code \"4381250X\" is not 8 decimal digits");
        // setPadded fills the 8-byte field with spaces, and the reason quotes all 8 bytes:
        // "438125" becomes "438125  ".
        row(
            "RX code too short",
            [](Document& d) { channel12(d).RxFreq.setPadded(QByteArrayView("438125")); }, E,
            "Channel 12, RX Frequency", "the code \"438125  \" is not 8 decimal digits");
        // setTerminated("") writes a NUL into the first byte and leaves the other seven as spaces.
        // The reason shows the NUL escaped as \x00.
        row(
            "RX code missing",
            [](Document& d) { channel12(d).RxFreq.setTerminated(QByteArrayView("")); }, E,
            "Channel 12, RX Frequency", "the code \"\\x00       \" is not 8 decimal digits");
        // Unlike RX, the TX field may also be empty to mean no TX, so its reason names both
        // allowed forms. The control bytes are quoted as \xNN escapes.
        row(
            "TX code of control bytes",
            [](Document& d) { channel12(d).TxFreq.setPadded(QByteArrayView("\x01\x02\x03\x04")); },
            E, "Channel 12, TX Frequency",
            "the code \"\\x01\\x02\\x03\\x04    \" is neither 8 decimal digits nor empty (no TX)");
        row(
            "decode tone past the CTCSS tones",
            [](Document& d) { channel12(d).RxTone.setPadded(QByteArrayView("0133")); }, E,
            "Channel 12, CTCSS/DCS Decode", "the code \"0133\" is not in the tone list");
        row(
            "encode tone of no tone type",
            [](Document& d) { channel12(d).TxTone.setPadded(QByteArrayView("0501")); }, E,
            "Channel 12, CTCSS/DCS Encode", "the code \"0501\" is not in the tone list");
        row(
            "DCS tone past the list",
            [](Document& d) { channel12(d).TxTone.setPadded(QByteArrayView("0274")); }, E,
            "Channel 12, CTCSS/DCS Encode", "the code \"0274\" is not in the tone list");
        // 0 and 129 sit just outside 1-128, and the place uses the bad number itself.
        row(
            "channel number 0", [](Document& d) { channel12(d).ChannelNo = 0; }, E, "Channel 0",
            "the channel number 0 is outside 1-128");
        row(
            "channel number 129", [](Document& d) { channel12(d).ChannelNo = 129; }, E,
            "Channel 129", "the channel number 129 is outside 1-128");
        // Giving channel 12 the number 1 yields one finding, placed at the shared number, that
        // counts both records.
        row(
            "channel number used twice", [](Document& d) { channel12(d).ChannelNo = 1; }, E,
            "Channel 1", "the channel number is used by 2 records");
        // The slots past 2 were never filled: their number 0 is wrong too.
        row(
            "channel count above 128", [](Document& d) { d.Image.ChannelCount = 200; }, E,
            "Channel List", "the count 200 is outside 0-128", false);
        // The count limits differ by list: 0-8 for DTMF memories and fleets, 0-16 for spares.
        row(
            "DTMF memory count above 8", [](Document& d) { d.Image.DtmfMemCount = 9; }, E,
            "DTMF Memories", "the count 9 is outside 0-8");
        row(
            "negative spare count", [](Document& d) { d.Image.SpareCount = -1; }, E, "Spare List",
            "the count -1 is outside 0-16");
        row(
            "fleet count above 8", [](Document& d) { d.Image.FleetListCount = 9; }, E, "Fleet List",
            "the count 9 is outside 0-8");
        // Positions count from 1: in "AB\aC" the bell is at index 2, so it is reported at position
        // 3.
        row(
            "bell in the embedded message",
            [](Document& d) {
                d.Image.EmbMessage.EmbMsgLine1.setTerminated(QByteArrayView("AB\aC"));
            },
            E, "Embedded Message, Line 1", "control character 0x07 at position 3");
        row(
            "escape in a PTT ID",
            [](Document& d) { d.Image.OptFeatures.EotId.setTerminated(QByteArrayView("1\x1B")); },
            E, "Function Setup, End of TX", "control character 0x1B at position 2");
        // The count is raised to 1 first so that memory 1 is inside the list and gets checked. The
        // line feed is the third byte, so position 3.
        row(
            "line feed in a DTMF memory",
            [](Document& d) {
                d.Image.DtmfMemCount = 1;
                d.Image.DtmfMem[0].Digits.setPadded(QByteArrayView("12\n"));
            },
            E, "DTMF Memory 1", "control character 0x0A at position 3");
        // Legal bytes the editors do not offer.
        row(
            "TX power 2", [](Document& d) { channel12(d).TxPower = 2; }, W, "Channel 12, TX Power",
            "the value 2 is not one the editor offers");
        row(
            "busy lockout 4", [](Document& d) { channel12(d).BusyLockout = 4; }, W,
            "Channel 12, Busy Channel Lock-out", "the value 4 is not one the editor offers");
        row(
            "user CTCSS above 250.3 Hz", [](Document& d) { channel12(d).CustomCtcss = 2600; }, W,
            "Channel 12, Define CTCSS", "the value 2600 is not one the editor offers");
        // RX is judged against a receive range (400-520 MHz) wider than the band's TX range
        // (400-480 MHz) used in the next row. The code 53000000 is shown as 530.00000 MHz.
        row(
            "RX above the receive range",
            [](Document& d) { channel12(d).RxFreq.setPadded(QByteArrayView("53000000")); }, W,
            "Channel 12, RX Frequency", "530.00000 MHz is outside 400-520 MHz of the band");
        row(
            "TX above the band",
            [](Document& d) { channel12(d).TxFreq.setPadded(QByteArrayView("50000000")); }, W,
            "Channel 12, TX Frequency", "500.00000 MHz is outside 400-480 MHz of the band");
        row(
            "squelch level 12", [](Document& d) { d.Image.OptFeatures.SquelchLevel = 12; }, W,
            "Function Setup, Squelch Level", "the value 12 is not one the editor offers");
        row(
            "Russian voice prompt", [](Document& d) { d.Image.OptFeatures.VoicePrompt = 3; }, W,
            "Function Setup, Voice Prompt", "the value 3 is not one the editor offers");
        row(
            "beep 2", [](Document& d) { d.Image.OptFeatures.Beep = 2; }, W, "Function Setup, Beep",
            "the value 2 is not one the editor offers");
        row(
            "function lock 2", [](Document& d) { d.LockFlags.FunctionLock = 2; }, W,
            "Function Setup, Function Locked", "the value 2 is not one the editor offers");
        row(
            "key function 12", [](Document& d) { d.Image.KeyAssign.Pf2Long = 12; }, W,
            "Key Setting, PF2_1s", "the value 12 is not one the editor offers");
        row(
            "look back 1.2 s", [](Document& d) { d.Image.ScanInfo.LookBackA = 12; }, W,
            "Scan Information, Look Back Time A[s]", "the value 12 is not one the editor offers");
        row(
            "priority mode 3", [](Document& d) { d.Image.ScanInfo.PriorityMode = 3; }, W,
            "Scan Information, Priority", "the value 3 is not one the editor offers");
        // With two channels in group 1, row 5 is past the end. In the next row, group 3 has no
        // channels at all, so even row 1 names nothing.
        row(
            "priority channel of a missing row",
            [](Document& d) { d.Image.ScanInfo.PriorityChannel[0] = 5; }, W,
            "Scan Information, Priority Channel 1", "row 5 names no channel of group 1");
        row(
            "priority channel in an empty group",
            [](Document& d) { d.Image.ScanInfo.PriorityChannel[2] = 1; }, W,
            "Scan Information, Priority Channel 3", "row 1 names no channel of group 3");
        // Test data is turned on together with the bad value. Index 5 is reported under the field
        // VDV.
        row(
            "test value above its field",
            [](Document& d) {
                d.TestDataEnabled = true;
                d.TestData[5] = 1025;
            },
            W, "Test Data, VDV", "the value 1025 is not one the editor offers");
    }
    // Order matters: the document is built and damaged first, then snapshotted, then checked. The
    // snapshot is compared afterwards to prove CheckDocument changes nothing.
    void damagedDocuments() {
        QFETCH(Damage, damage);
        QFETCH(Severity, severity);
        QFETCH(QString, place);
        QFETCH(QString, reason);
        QFETCH(bool, alone);
        test::ProgramFolder folder;
        Document doc(prompter);
        NewDocument(doc);
        twoChannels(doc);
        damage(doc);
        // Packing the image compares every byte, spare fields included, not just the fields the
        // check reads.
        const QByteArray image = packImage(doc.Image);
        const LockFlagsRecord locks = doc.LockFlags;
        const TestDataValues testData = doc.TestData;

        const QList<Finding> findings = CheckDocument(doc);
        const Finding expected{severity, place, reason};
        QVERIFY2(findings.contains(expected), qPrintable(describe(findings)));
        // For alone rows the expected finding must be the only one, so a damage that also trips
        // another rule fails here.
        if (alone) QCOMPARE(findings.size(), 1);
        // HasErrors must follow the severity: a warning on its own must not count as an error.
        QCOMPARE(HasErrors(findings), severity == Severity::Error);
        // Checking leaves the document as it was.
        ZRP_COMPARE_IMAGES(packImage(doc.Image), image);
        QCOMPARE(doc.LockFlags, locks);
        QCOMPARE(doc.TestData, testData);
    }

    // None of these forms may be flagged: NUL padding after text, a line that fills all 32 bytes
    // with no NUL, and an empty terminated ID. So NUL is not treated as a control character here.
    void normalTextFormsAreNoFindings() {
        test::ProgramFolder folder;
        Document doc(prompter);
        NewDocument(doc);
        auto& message = doc.Image.EmbMessage;
        message.EmbMsgLine1.setPadded(
            QByteArrayView(QByteArray("ABC") + QByteArray(29, '\0')));      // NUL padding
        message.EmbMsgLine2.setPadded(QByteArrayView(QByteArray(32, 'x'))); // no NUL at all
        doc.Image.OptFeatures.BotId.setTerminated(QByteArrayView(""));
        QCOMPARE(describe(CheckDocument(doc)), QString());
    }

    // One error (the encode tone) and one warning (Beep) are made. findings[0] is expected to be
    // the channel error and findings[1] the Function Setup warning, so the order of findings is
    // part of what is tested.
    void findingsFollowTheLanguage() {
        test::ProgramFolder folder;
        Document doc(prompter);
        NewDocument(doc);
        twoChannels(doc);
        channel12(doc).TxTone.setPadded(QByteArrayView("0501"));
        doc.Image.OptFeatures.Beep = 2;
        // The language changes only after the document is built, so only the text of the findings
        // can differ.
        setLangIndex(LangChinese);
        const QList<Finding> findings = CheckDocument(doc);
        QCOMPARE(findings.size(), 2);
        QCOMPARE(findings[0].place, QStringLiteral("信道 12, 亚音编码"));
        QCOMPARE(findings[0].reason, QStringLiteral("代码“0501”不在亚音列表中"));
        QCOMPARE(SeverityCaption(findings[0].severity), QStringLiteral("错误"));
        QCOMPARE(findings[1].place, QStringLiteral("功能设定, 按键提示音"));
        // Words meant for scripts stay English.
        QVERIFY(FindingLine(findings[0]).startsWith(QStringLiteral("error: 信道 12")));
    }
};

QTEST_GUILESS_MAIN(DocumentCheckTest)
#include "tst_document_check.moc"
