/*
 * Checks the code tables behind the key, embedded message and test-data screens. It covers which
 * list entry each stored key code selects and what saving or showing stores back. It checks how a
 * typed message line becomes a fixed 32-byte field and how that field reads back. It also checks
 * how text typed into a test-data field is normalised. Each data-driven slot pairs with a `_data`
 * slot whose rows QtTest runs one by one.
 */
#include "core/app/prompter.h"
#include "core/features/emb_message.h"
#include "core/features/key_setting.h"
#include "core/features/test_data_fields.h"
#include "core/image/document.h"

#include <QtTest>

using namespace zrp;

// Key codes, embedded message lines and test-data fields.
class FeatureCodesTest : public QObject {
    Q_OBJECT

private slots:
    // Codes 1 to 9 select the entry of the same index, and 255 joins 0 as the None entry. Codes
    // 10, 254 and negative codes select nothing, which is returned as -1.
    void keyCodesSelectTheirEntry_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("entry");
        QTest::newRow("255 is None") << 255 << 0;
        QTest::newRow("0 None") << 0 << 0;
        QTest::newRow("6 Talk Around") << 6 << 6;
        QTest::newRow("9") << 9 << 9;
        QTest::newRow("10 has none") << 10 << -1;
        QTest::newRow("254 has none") << 254 << -1;
        QTest::newRow("-1 has none") << -1 << -1;
    }
    void keyCodesSelectTheirEntry() {
        QFETCH(int, code);
        QFETCH(int, entry);
        QCOMPARE(KeyEntryOfCode(code), entry);
    }

    // Saving key 3 as entry 6 stores code 6. Entry -1 leaves key 2's code 12 in place. Entry 0
    // replaces the 255 of key 0 with 0. KeyCode then reads position 1 back as 1.
    void aKeyStoresTheSelectedPosition() {
        ScriptedPrompter prompter;
        Document doc(prompter);
        doc.Image.KeyAssign = {255, 1, 12, 255};
        SaveKeyFunction(doc, 3, 6);
        SaveKeyFunction(doc, 2, -1);
        SaveKeyFunction(doc, 0, 0);
        QCOMPARE(doc.Image.KeyAssign, (KeyAssignRecord{0, 1, 12, 6}));
        QCOMPARE(KeyCode(doc.Image.KeyAssign, 1), int16_t(1));
    }

    void showingTheKeysStoresWhatTheyShow() {
        ScriptedPrompter prompter;
        Document doc(prompter);
        doc.Image.KeyAssign = {255, 7, 12, -1};
        StoreShownKeyFunctions(doc);
        // "None" is stored as 0; codes without an entry stay for the user to pick.
        QCOMPARE(doc.Image.KeyAssign, (KeyAssignRecord{0, 7, 12, -1}));
    }

    // The stored field is always 32 bytes: shorter text is followed by one NUL and then spaces, so
    // "Hello" takes 5 + 1 + 26 bytes. Exactly 32 characters leave no room for the NUL, and longer
    // text is cut.
    void embeddedMessageLines_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("empty") << "" << QByteArray(1, '\0') + QByteArray(31, ' ');
        QTest::newRow("short") << "Hello" << QByteArray("Hello") + '\0' + QByteArray(26, ' ');
        // Spaces the user typed sit before the NUL and are kept, so only the padding after it is
        // dropped when shown.
        QTest::newRow("inner and trailing spaces")
            << " a b  " << QByteArray(" a b  ") + '\0' + QByteArray(25, ' ');
        QTest::newRow("32 characters") << QString(32, 'x') << QByteArray(32, 'x');
        QTest::newRow("longer is cut") << QString(40, 'y') << QByteArray(32, 'y');
    }
    void embeddedMessageLines() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        EmbMsgLine line;
        StoreEmbMsgLine(line, typed);
        QCOMPARE(line.raw(), stored);
        // Reading back stops at the NUL, so the shown text equals the typed text cut to the line
        // length.
        QCOMPARE(ShownEmbMsgLine(line), typed.left(EmbMsgLineLength));
    }

    // Without a NUL, trailing spaces cannot be told from padding, so all 32 characters are shown,
    // spaces included.
    void aLineWithoutNulShowsAll32Characters() {
        const EmbMsgLine line(QByteArrayView("ends in spaces                  "));
        QCOMPARE(ShownEmbMsgLine(line), QStringLiteral("ends in spaces                  "));
    }

    // Out-of-range values are capped rather than refused: fields 5 and 8 cap at 1024 and the other
    // fields in these rows at 255. Empty, non-numeric and negative text all become 0, and leading
    // zeros are dropped.
    void testDataFieldRules_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("300 in field 0") << 0 << "300"
                                        << "255";
        QTest::newRow("255 stays") << 3 << "255"
                                   << "255";
        QTest::newRow("leading zeros") << 1 << "007"
                                       << "7";
        QTest::newRow("empty") << 2 << ""
                               << "0";
        QTest::newRow("not a number") << 4 << "12a"
                                      << "0";
        QTest::newRow("negative") << 6 << "-5"
                                  << "0";
        QTest::newRow("1024 in field 5") << 5 << "1024"
                                         << "1024";
        QTest::newRow("300 in field 8") << 8 << "300"
                                        << "300";
        QTest::newRow("1025 in field 8") << 8 << "1025"
                                         << "1024";
        // An 11-digit number, past the 32-bit int range, still caps at 1024 rather than failing to
        // 0.
        QTest::newRow("huge in field 5") << 5 << "99999999999"
                                         << "1024";
        QTest::newRow("1024 in field 10") << 10 << "1024"
                                          << "255";
    }
    void testDataFieldRules() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(NormalizedTestDataField(field, text), result);
    }
};

// Runs the slots with a core application object only, since nothing here shows a window.
QTEST_GUILESS_MAIN(FeatureCodesTest)
#include "tst_features_codes.moc"
