#include "core/lang/captions_channels.h"
#include "core/lang/captions_common.h"
#include "core/lang/captions_compare.h"
#include "core/lang/captions_features.h"
#include "core/lang/captions_link.h"
#include "core/lang/captions_production.h"
#include "core/lang/captions_service.h"

#include <QLocale>
#include <QtTest>

using namespace zrp;

namespace {
void addTr(const char* name, const Tr& t) {
    QTest::newRow(name) << QByteArray(t.en) << QByteArray(t.zh);
}
void addList(const char* name, const TrList& list) {
    for (int i = 0; i < list.size(); ++i)
        QTest::addRow("%s[%d]", name, i) << QByteArray(list.entries[std::size_t(i)].en)
                                         << QByteArray(list.entries[std::size_t(i)].zh);
}
} // namespace
#define TR(t) addTr(#t, t)
#define LIST(t) addList(#t, t)

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void everyCaptionExistsInBothLanguages_data() {
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<QByteArray>("zh");
        TR(ButtonText::Ok), TR(ButtonText::Cancel), TR(ButtonText::Close), TR(ButtonText::Help);

        TR(ChannelTableText::Title), LIST(ChannelTableText::Headers), TR(ChannelTableText::Group);
        TR(ChannelTableText::ChannelEditButton);
        TR(ChannelEditText::Title), TR(ChannelEditText::Channel), TR(ChannelEditText::RxFrequency);
        TR(ChannelEditText::TxFrequency), LIST(ChannelEditText::ListLabels);
        LIST(ChannelEditText::CheckLabels), TR(ChannelEditText::DefineCtcss);

        using namespace FunctionSetupText;
        TR(Title), TR(VoxGroup), TR(ModeGroup), TR(CallGroup), TR(TotTime), TR(TotWarning);
        TR(SquelchLevel), TR(MicSensitivity), TR(VoicePrompt), TR(PttIdType), TR(BeginOfTx);
        TR(EndOfTx), TR(VoxLevel), TR(VoxDelay), TR(CallResponse), TR(BatterySave), TR(Beep);
        TR(ScramblerActivation), TR(ScramblerBackup), TR(AlertLocked), TR(FunctionLocked);
        TR(ResetAllowed), TR(VoxFunction), TR(CancelOperation), TR(VoxProceedTone);
        TR(FrequencyShow), TR(CloneMode), TR(SquelchTailElim), TR(Compander), TR(BandExtension);
        TR(Off), LIST(MicSensitivities), LIST(VoicePrompts), LIST(PttIdSignals);
        LIST(PttIdTypes), LIST(AlertTypes);

        TR(KeySettingText::Title), LIST(KeySettingText::FunctionNames);
        TR(ScanInfoText::Title), TR(ScanInfoText::Priority), TR(ScanInfoText::LookBackA);
        TR(ScanInfoText::LookBackB), TR(ScanInfoText::RevertChannel);
        TR(ScanInfoText::DropoutDelay), TR(ScanInfoText::TxDwell);
        TR(ScanInfoText::PriorityChannel), LIST(ScanInfoText::PriorityModes);
        LIST(ScanInfoText::RevertChannels);
        TR(EmbMessageText::Title);

        TR(PortDialogText::Title), TR(PortDialogText::Port);
        TR(ProgressText::ReadTitle), TR(ProgressText::WriteTitle), TR(ProgressText::Completion);
        TR(PasswordText::Title), TR(PasswordText::Password);
        TR(RadioInfoText::Title), TR(RadioInfoText::AreaCode), TR(RadioInfoText::RadioType);
        TR(RadioInfoText::Frequency), TR(RadioInfoText::SerialNumber);
        TR(RadioInfoText::ProductDate), TR(RadioInfoText::MaintDate);
        TR(RadioInfoText::MaintReasonLine1), TR(RadioInfoText::MaintReasonLine2);
        TR(RadioInfoText::Version), TR(RadioInfoText::MakerCode), TR(RadioInfoText::UserCode);
        TR(RadioInfoText::SalesFrame), TR(RadioInfoText::DealerCode);
        TR(RadioInfoText::StockDate), TR(RadioInfoText::SellDate), TR(RadioInfoText::Seller);

        TR(TestDataText::Title), TR(TestDataText::Load), TR(TestDataText::Save);
        TR(TestDataText::FmRadio), TR(TestDataText::FileFilterLabel);

        TR(CheckText::Error), TR(CheckText::Warning), TR(CheckText::ChannelList);
        TR(CheckText::DtmfMemories), TR(CheckText::SpareList), TR(CheckText::FleetList);
        TR(CheckText::DtmfSetup), TR(CheckText::DtmfMemory), TR(CheckText::SpareEntry);
        TR(CheckText::MessageLine), TR(CheckText::NotFrequencyCode);
        TR(CheckText::NotTxFrequencyCode), TR(CheckText::NotToneCode);
        TR(CheckText::ChannelNumberOutside), TR(CheckText::ChannelNumberTwice);
        TR(CheckText::CountOutside), TR(CheckText::ControlCharacter), TR(CheckText::NotOffered);
        TR(CheckText::FrequencyOutsideBand), TR(CheckText::PriorityChannelMissing);
        TR(CompareText::Added), TR(CompareText::Removed), TR(CompareText::Code);
        TR(CompareText::LockFile), TR(CompareText::RadioMemory), TR(CompareText::Offset);
        TR(CompareText::Address);
        TR(FindingsWindowText::Title), TR(FindingsWindowText::Severity);
        TR(FindingsWindowText::Place), TR(FindingsWindowText::Reason), TR(FindingsWindowText::Copy);
        TR(CompareWindowText::Title), TR(CompareWindowText::Place), TR(CompareWindowText::Field);
        TR(CompareWindowText::Old), TR(CompareWindowText::New);
        TR(CompareWindowText::NoDifference), TR(CompareWindowText::CompareWithFile);
        TR(CompareWindowText::CompareWithRadio);
        TR(RosterText::UnknownColumn), TR(RosterText::ColumnTwice), TR(RosterText::FieldCount);
        TR(RosterText::OpenQuote), TR(RosterText::TooLong), TR(RosterText::BadCharacter);
        TR(RosterText::NotInRange), TR(RosterText::SerialTwice), TR(RosterText::NoRows);
        TR(ProductionText::NoSuchFile), TR(ProductionText::LogUnusable);
        TR(ProductionText::LogUnwritable), TR(ProductionText::GoldenHasErrors);
        TR(ProductionText::RowHasErrors), TR(ProductionText::NoRosterMatch);
        TR(ProductionWindowText::Title), TR(ProductionWindowText::Ports);
        TR(ProductionWindowText::Mode), TR(ProductionWindowText::Production);
        TR(ProductionWindowText::Audit), TR(ProductionWindowText::Roster);
        TR(ProductionWindowText::Log), TR(ProductionWindowText::BackupFolder);
        TR(ProductionWindowText::ArchiveFolder), TR(ProductionWindowText::Skipped);
        TR(ProductionWindowText::Retried);
        TR(ProductionWindowText::Browse), TR(ProductionWindowText::AutoStart);
        TR(ProductionWindowText::Start), TR(ProductionWindowText::Stop);
        TR(ProductionWindowText::Retry), TR(ProductionWindowText::Skip);
        TR(ProductionWindowText::Counts), TR(ProductionWindowText::Waiting);
        TR(ProductionWindowText::Running), TR(ProductionWindowText::Finished);
        TR(ProductionWindowText::NoPort), TR(ProductionWindowText::CsvFilter);
    }
    void everyCaptionExistsInBothLanguages() {
        QFETCH(QByteArray, en);
        QFETCH(QByteArray, zh);
        QVERIFY(!en.trimmed().isEmpty());
        QVERIFY(!zh.trimmed().isEmpty());
        QCOMPARE(QString::fromUtf8(zh).toUtf8(), zh); // valid UTF-8, nothing lost
        QCOMPARE(zh.contains("%1"), en.contains("%1"));
        QCOMPARE(zh.contains('&'), en.contains('&')); // both or neither have a shortcut
    }

    void captionFollowsTheLanguage() {
        setLangIndex(LangChinese);
        QCOMPARE(Caption(ButtonText::Close), QStringLiteral("关闭(&C)"));
        QCOMPARE(Captions(ScanInfoText::PriorityModes).last(), QStringLiteral("选定"));
        setLangIndex(LangEnglish);
        QCOMPARE(Caption(ChannelTableText::Title).arg(3),
                 QStringLiteral("Channel Information[Channel - 3]"));
        QCOMPARE(Captions(ChannelTableText::Headers).size(), 11);
    }

    void computedListsFollowTheirRules_data() {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("probe");
        QTest::addColumn<QString>("probeText");
        QTest::newRow("TOT") << TotTimeTexts(LangEnglish) << 41 << "Off"
                             << "600" << 4 << "60";
        QTest::newRow("TOT zh") << TotTimeTexts(LangChinese) << 41 << "关"
                                << "600" << 40 << "600";
        QTest::newRow("TOT warning") << TotWarningTexts() << 6 << "5"
                                     << "10" << 1 << "6";
        QTest::newRow("squelch") << SquelchLevelTexts() << 10 << "0"
                                 << "9" << 4 << "4";
        QTest::newRow("VOX level") << VoxLevelTexts() << 9 << "1"
                                   << "9" << 2 << "3";
        QTest::newRow("VOX delay") << VoxDelayTexts() << 28 << "0.3"
                                   << "3.0" << 17 << "2.0";
        QTest::newRow("voice prompt") << VoicePromptTexts(LangEnglish) << 3 << "Off"
                                      << "English" << 1 << "Chinese";
        QTest::newRow("call response") << CallResponseTexts(LangEnglish) << 6 << "Off"
                                       << "Vibration + Chord2" << 1 << "Vibration";
        QTest::newRow("call response zh") << CallResponseTexts(LangChinese) << 6 << "关"
                                          << "振动 + 和弦2" << 2 << "和弦1";
        QTest::newRow("key functions")
            << KeyFunctionTexts(LangEnglish) << 10 << "None"
            << "Interference Channel Momentarily Delete" << 6 << "Talk Around";
        QTest::newRow("key function table")
            << KeySettingText::FunctionNames.texts(LangEnglish) << 16 << "None"
            << "Scan+Temporary Delete" << 10 << "Compander";
        QTest::newRow("scan times") << ScanTimeTexts() << 9 << "1.0"
                                    << "5.0" << 1 << "1.5";
        QTest::newRow("groups") << ChannelGroupTexts() << 8 << "1"
                                << "8" << 2 << "3";
        QTest::newRow("channel rows") << ChannelRowTexts() << 16 << "1"
                                      << "16" << 9 << "10";
        QTest::newRow("autodial") << AutodialMemoryTexts() << 8 << "1"
                                  << "8" << 7 << "8";
        QTest::newRow("priority label") << QStringList{PriorityChannelLabel(1, LangEnglish),
                                                       PriorityChannelLabel(8, LangChinese)}
                                        << 2 << "Priority Channel 1"
                                        << "优先信道 8" << 0 << "Priority Channel 1";
    }
    void computedListsFollowTheirRules() {
        QFETCH(QStringList, list);
        QFETCH(int, size);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, probe);
        QFETCH(QString, probeText);
        QCOMPARE(list.size(), size);
        QCOMPARE(list.first(), first);
        QCOMPARE(list.last(), last);
        QCOMPARE(list.at(probe), probeText);
    }

    void numberListsIgnoreTheUsersDecimalSeparator() {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QStringList delays = VoxDelayTexts();
        QLocale::setDefault(previous);
        QCOMPARE(delays.first(), QStringLiteral("0.3"));
    }
};

QTEST_GUILESS_MAIN(CaptionsTest)
#include "tst_captions.moc"
