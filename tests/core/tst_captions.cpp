/*
 * Checks the two-language caption tables and lists. captionPairs scans the headers in
 * ZRP_LANG_SOURCES with regular expressions for {"English", "中文"} pairs of string literals. Their
 * bytes, unescaped, become one data row per pair, named by file and line. Each row must have both
 * sides non-empty and valid UTF-8, agreeing on %1 and on & shortcuts. Other tests switch the
 * global language and read captions, and check computed option lists by size, first and last entry
 * and one probe entry.
 */
#include "core/lang/captions_channels.h"
#include "core/lang/captions_common.h"
#include "core/lang/captions_features.h"
#include "core/lang/captions_link.h"
#include "core/lang/captions_service.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

using namespace zrp;

namespace {

// Every {"English", "中文"} pair of the caption and message headers, read from
// their sources so a new header or entry is checked without being listed here.
struct SourcePair {
    QString where;
    QByteArray en;
    QByteArray zh;
};

// Only \n, \r and \t become control characters; any other escaped character, such as \" or \\, is
// kept without its backslash, and a backslash at the very end stays as it is.
QByteArray unescape(const QByteArray& literal) {
    QByteArray out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            out.append(literal[i]);
            continue;
        }
        const char c = literal[++i];
        out.append(c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c);
    }
    return out;
}

// The text of adjacent string literals ("a" "b" is "ab").
QByteArray literalText(const QString& literals) {
    // A quoted literal whose body may hold escaped characters, escaped quotes included; group 1 is
    // the body.
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QByteArray text;
    for (const auto& m : literal.globalMatch(literals))
        text += unescape(m.captured(1).toUtf8());
    return text;
}

QList<SourcePair> captionPairs() {
    // One or more adjacent literals with any whitespace, newlines included, between them, so a
    // caption split over lines still matches.
    const QString strings = QStringLiteral("(?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+");
    // A braced pair of two such groups separated by a comma: group 1 is the English side and group
    // 2 the Chinese.
    const QRegularExpression pair(QStringLiteral("\\{\\s*(%1),\\s*(%1)\\}").arg(strings));
    QList<SourcePair> pairs;
    QDir folder(QStringLiteral(ZRP_LANG_SOURCES));
    // Files are read in name order, so row order and row names stay the same from run to run.
    for (const QString& name : folder.entryList({QStringLiteral("*.h")}, QDir::Files, QDir::Name)) {
        if (name == QLatin1String("lang.h")) continue; // declares Tr, holds none
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString source = QString::fromUtf8(file.readAll());
        for (const auto& m : pair.globalMatch(source)) {
            // The newlines before the match, plus one, give its line for the row name.
            const int line = int(source.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
            pairs.append({QStringLiteral("%1:%2").arg(name).arg(line), literalText(m.captured(1)),
                          literalText(m.captured(2))});
        }
    }
    return pairs;
}

} // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void everyCaptionExistsInBothLanguages_data() {
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<QByteArray>("zh");
        QStringList headers;
        for (const SourcePair& p : captionPairs()) {
            QTest::newRow(qPrintable(p.where)) << p.en << p.zh;
            // The part before the colon is the header the pair came from.
            headers.append(p.where.section(QLatin1Char(':'), 0, 0));
        }
        headers.removeDuplicates();
        // The headers that hold captions today; a pattern that stopped matching shows here.
        for (const char* header :
             {"captions_channels.h", "captions_common.h", "captions_features.h", "captions_link.h",
              "captions_main.h", "captions_service.h", "captions_compare.h",
              "captions_production.h", "messages.h"})
            QVERIFY2(headers.contains(QLatin1String(header)), header);
    }
    void everyCaptionExistsInBothLanguages() {
        QFETCH(QByteArray, en);
        QFETCH(QByteArray, zh);
        // trimmed() so that a caption of only whitespace also fails.
        QVERIFY(!en.trimmed().isEmpty());
        QVERIFY(!zh.trimmed().isEmpty());
        // Converting to QString replaces invalid UTF-8, so a byte sequence that changes on the
        // round trip fails here.
        QCOMPARE(QString::fromUtf8(zh).toUtf8(), zh); // valid UTF-8, nothing lost
        // A %1 placeholder must be in both or neither, since arg() fills it whatever the language.
        QCOMPARE(zh.contains("%1"), en.contains("%1"));
        // Both or neither have a shortcut; the Chinese Edit menu has always shown none.
        if (zh != "编辑(E)") QCOMPARE(zh.contains('&'), en.contains('&'));
    }

    void captionFollowsTheLanguage() {
        // The language is global state; the test ends on English.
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
        // TOT entries rise by 15 per index after Off: index 4 is 60 and index 40 is 600.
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
        // VOX delay runs from 0.3 to 3.0 in steps of 0.1, so index 17 is 0.3 + 1.7 = 2.0.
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
        // Scan times run from 1.0 to 5.0 in steps of 0.5.
        QTest::newRow("scan times") << ScanTimeTexts() << 9 << "1.0"
                                    << "5.0" << 1 << "1.5";
        QTest::newRow("groups") << ChannelGroupTexts() << 8 << "1"
                                << "8" << 2 << "3";
        QTest::newRow("channel rows") << ChannelRowTexts() << 16 << "1"
                                      << "16" << 9 << "10";
        QTest::newRow("autodial") << AutodialMemoryTexts() << 8 << "1"
                                  << "8" << 7 << "8";
        // Two labels built directly, one in each language, checked as a two-entry list.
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
        // German uses a comma as decimal separator. The default locale is restored before the
        // compare, so a failure does not leave it set for later tests.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QStringList delays = VoxDelayTexts();
        QLocale::setDefault(previous);
        QCOMPARE(delays.first(), QStringLiteral("0.3"));
    }
};

QTEST_GUILESS_MAIN(CaptionsTest)
#include "tst_captions.moc"
