/*
 * Checks the data files that ship with the program against the code that uses them. The default
 * band images are compared with the output of the generator that makes them, and the desktop
 * file-type rule with the packing offset of the model tag. New documents are checked against their
 * band's default file, along with the batch editor's texts in both languages, the defaults in
 * mysetup.ini and the copy of each file in the built program folder. Source files are found under
 * ZRP_TEST_DATA, so the committed copies are read, except where the layout of the build is what is
 * checked.
 */
#include "core/app/ini_file.h"
#include "core/app/program_folder.h"
#include "core/app/prompter.h"
#include "core/image/bands.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/image/new_document.h"
#include "core/lang/lang.h"
#include "test_support.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <QtTest>

using namespace zrp;

namespace {
QByteArray readFile(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives an empty array, which the later comparisons then catch.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QString sourceData(const QString& relative) {
    return QString::fromLocal8Bit(qgetenv("ZRP_TEST_DATA")) + QLatin1Char('/') + relative;
}
// One image file and one NVD file for each of the bands 0, 1 and 2.
const QStringList defaultFiles{"Init/Z614T_0.dat", "Init/Z614T_0.NVD", "Init/Z614T_1.dat",
                               "Init/Z614T_1.NVD", "Init/Z614T_2.dat", "Init/Z614T_2.NVD"};
} // namespace

class ShippedDataTest : public QObject {
    Q_OBJECT
    ScriptedPrompter prompter;

private slots:
    void defaultFilesAreTheGeneratorsOutput() {
        QTemporaryDir out;
        QProcess generator;
        // The generator writes into a temporary folder, so the committed files are never
        // overwritten; it gets up to 60 seconds to finish.
        generator.start(QStringLiteral(ZRP_MAKE_DEFAULTS), {out.path()});
        QVERIFY(generator.waitForFinished(60000));
        QCOMPARE(generator.exitCode(), 0);
        for (const QString& file : defaultFiles) {
            const QByteArray committed = readFile(sourceData(file));
            const QByteArray generated = readFile(out.filePath(file));
            // Image files are compared through ZRP_COMPARE_IMAGES, while the NVD files must match
            // byte for byte.
            if (file.endsWith(QLatin1String(".dat")))
                ZRP_COMPARE_IMAGES(generated, committed);
            else
                QCOMPARE(generated, committed);
        }
    }

    // The desktop tells data files from other .dat files by the model tag at
    // its fixed offset: the file type must name the offset the packing uses.
    void theDesktopFileTypeMatchesTheModelTagOfADataFile() {
        QFile xml(sourceData(QStringLiteral("../packaging/zrp614tx-mime.xml")));
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&xml);
        int offset = -1;
        QString value;
        // If the file holds several match elements, the last one's offset and value are used; with
        // none, offset stays -1 and the field lookup below fails.
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement &&
                reader.name() == QLatin1String("match")) {
                offset = reader.attributes().value(QLatin1String("offset")).toInt();
                value = reader.attributes().value(QLatin1String("value")).toString();
            }
        QVERIFY(!reader.hasError());
        QCOMPARE(fieldAtOffset(offset), QStringLiteral("ModelTag"));
        // Each committed band image must hold the matched value at that offset.
        for (int band = 0; band < 3; ++band) {
            const QByteArray file =
                readFile(sourceData(QStringLiteral("Init/Z614T_%1.dat").arg(band)));
            QCOMPARE(file.mid(offset, value.size()), value.toLatin1());
        }
        // A document made in code and then packed must carry the same tag, so files saved by the
        // program match the rule too.
        test::ProgramFolder folder(true);
        Document doc(prompter);
        NewDocument(doc);
        doc.CommitImage();
        QCOMPARE(packImage(doc.SavedImage).mid(offset, value.size()), value.toLatin1());
    }

    void newDocumentOfEachBandComesFromItsDefaultFile_data() {
        QTest::addColumn<int>("band");
        QTest::newRow("136 - 174 MHz") << 0;
        QTest::newRow("200 - 260 MHz") << 1;
        QTest::newRow("400 - 480 MHz") << 2;
    }
    void newDocumentOfEachBandComesFromItsDefaultFile() {
        QFETCH(int, band);
        test::ProgramFolder folder(true);
        // The band's default file must have exactly DataFileSize bytes before it is used.
        QCOMPARE(folder.read(QStringLiteral("Init/Z614T_%1.dat").arg(band)).size(), DataFileSize);

        Document doc(prompter);
        doc.SavedImage.OptFeatures.TotTime = 99; // shows whether the file was loaded
        // BandText and the band limits are set before NewDocument, so the new document is made for
        // this row's band.
        doc.BandText = BandTextOf(band);
        doc.UpdateBandLimits();
        NewDocument(doc);

        // The prompter recorded nothing, so no message was shown while the default file was read.
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(doc.BandText, BandTextOf(band));
        QCOMPARE(doc.Image.BandIndex, band);
        QCOMPARE(doc.Image.ModelTag.text(), QStringLiteral("Z614T"));
        QCOMPARE(doc.Image.ChannelCount, 0);
        // TotTime changed from the marker 99 to 4, which shows that the image came from the file.
        QCOMPARE(doc.Image.OptFeatures.TotTime, 4);
        QCOMPARE(doc.Image.OptFeatures.BotId.shown(), QStringLiteral("12345"));
        QCOMPARE(doc.Image.KeyAssign.Pf2Short, 1);
        for (int16_t priority : doc.Image.ScanInfo.PriorityChannel)
            QCOMPARE(priority, NoPriorityChannel);
        QCOMPARE(doc.LockFlags, LockFlagsRecord{});
        // A freshly made document must report no change against its saved image.
        QVERIFY(doc.ImageUnchanged());
    }

    void batchEditTextsExistInBothLanguages_data() {
        QTest::addColumn<int>("id");
        // The rows are ten single ids plus the ranges 29000 to 29030, 29040 to 29044 and 29050 to
        // 29056, 53 ids in all.
        QList<int> ids{29045, 29046, 29099, 15030, 15031, 15032, 15040, 15042, 15044, 15046};
        for (int id = 29000; id <= 29030; ++id) // window, range, pages, items 0..20
            ids << id;
        for (int id = 29040; id <= 29044; ++id)
            ids << id;
        for (int id = 29050; id <= 29056; ++id)
            ids << id;
        for (int id : ids)
            QTest::addRow("%d", id) << id;
    }
    void batchEditTextsExistInBothLanguages() {
        QFETCH(int, id);
        test::ProgramFolder folder(true);
        for (int lang : {LangEnglish, LangChinese}) {
            setLangIndex(lang);
            QVERIFY2(!LangText(id).isEmpty(), qPrintable(QStringLiteral("language %1").arg(lang)));
        }
        // The language is set back to English so the next test starts from it.
        setLangIndex(LangEnglish);
    }

    void batchTextsKeepEverythingAfterTheFirstEqualsSign() {
        test::ProgramFolder folder(true);
        // The text holds a second equals sign, which must stay part of the value.
        QCOMPARE(LangText(29009), QStringLiteral("Channel=(GroupID-1)*16+ChannelID"));
        setLangIndex(LangChinese);
        QCOMPARE(LangText(29000), QStringLiteral("批信道编辑"));
        // The language is set back to English so the next test starts from it.
        setLangIndex(LangEnglish);
    }

    void settingsShipWithTheirDefaults_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("port") << "language"
                              << "comPort"
                              << "1";
        QTest::newRow("handshaking") << "language"
                                     << "Handshaking"
                                     << "0";
        QTest::newRow("stop bits") << "language"
                                   << "StopBit"
                                   << "1";
        QTest::newRow("test-data code") << "service"
                                        << "TestDataCode"
                                        << "S393J_2433_Qpuhgvd_PkqxSzvaAmqv";
    }
    void settingsShipWithTheirDefaults() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The built copy is the running programs' own settings file, so the source is checked.
        const QString path = sourceData(QStringLiteral("language/mysetup.ini"));
        // Each row names one key of the source settings file and its exact default value.
        QCOMPARE(readProfileString(path, section, key), value);
    }

    void buildLaysOutTheProgramFolder_data() {
        QTest::addColumn<QString>("file");
        QStringList files = defaultFiles;
        files << "language/english.ini"
              << "language/chinese.ini"
              << "dec.tbl"
              << "StartE.jpg"
              << "StartC.jpg";
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << file;
    }
    void buildLaysOutTheProgramFolder() {
        QFETCH(QString, file);
        const QByteArray shipped = readFile(sourceData(file));
        // Without this check, two missing files would compare equal as two empty arrays.
        QVERIFY(!shipped.isEmpty());
        // The copy in the built program folder must match the source byte for byte.
        QCOMPARE(readFile(test::builtProgramFile(file)), shipped);
    }

    void decTableAndSplashPicturesAreUsable() {
        // dec.tbl must hold at least 107 bytes, and each splash picture must begin with the JPEG
        // start-of-image marker.
        QVERIFY(readFile(sourceData(QStringLiteral("dec.tbl"))).size() >= 107);
        for (const char* picture : {"StartE.jpg", "StartC.jpg"})
            QVERIFY(readFile(sourceData(QLatin1String(picture))).startsWith("\xFF\xD8\xFF"));
    }
};

QTEST_GUILESS_MAIN(ShippedDataTest)
#include "tst_shipped_data.moc"
