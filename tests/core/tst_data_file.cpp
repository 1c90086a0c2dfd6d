/*
 * Checks opening and saving of data files together with their side files: the lock-flag file,
 * which shares the base name with an .NVD suffix, and, when test data is enabled, the .ted file.
 * Each test works in its own test::ProgramFolder, so default files under Init, TestData.ini and
 * the language settings file are seen only by that test. Failures are judged through the
 * ScriptedPrompter's shown messages and their details, and through the document's Untitled,
 * CurFilePath and ImageUnchanged state, which must stay as it was after a refused open or a failed
 * save.
 */
#include "core/app/file_read.h"
#include "core/app/prompter.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/image/new_document.h"
#include "core/service/test_data.h"
#include "test_support.h"

#include <QtTest>
#include <cerrno>
#include <cstring>

using namespace zrp;

namespace {
// The marker text that serviceMarker expects both in TestData.ini and in the TestDataCode setting.
const char* const ServiceCode = "S393J_2433_Qpuhgvd_PkqxSzvaAmqv";

// Packs four lock flags into the exact bytes a side file should hold, so files on disk can be
// compared directly.
QByteArray lockBytes(int16_t a, int16_t b, int16_t c, int16_t d) {
    return packRecord(LockFlagsRecord{a, b, c, d});
}

// An image that differs from the start values in every region.
RadioImage sampleImage(int16_t band) {
    RadioImage image;
    image.ChannelCount = 2;
    image.channel(1).ChannelNo = 17;
    image.channel(1).RxFreq.setPadded(QByteArrayView("43812500"));
    image.channel(2).ChannelNo = 2;
    image.channel(3).ChannelNo = 99; // beyond the count: carried as it is
    image.ModelTag.setPadded(QByteArrayView("Z614T"));
    image.BandIndex = band;
    image.OptFeatures.TotTime = 12;
    image.OptFeatures.CallResponse = 3;
    image.KeyAssign.Pf1Short = 6;
    image.ScanInfo.PriorityChannel.fill(4);
    image.FleetSetup.OwnId = 123456;
    image.SpareCount = 1;
    image.SpareList[0].Text1.setTerminated(QByteArrayView("ab"));
    image.EmbMessage.EmbMsgLine1.setTerminated(QByteArrayView("HELLO"));
    return image;
}
} // namespace

class DataFileTest : public QObject {
    Q_OBJECT
    ScriptedPrompter prompter;

private slots:
    // Each test gets a fresh prompter, so its recorded messages start empty.
    void init() { prompter = ScriptedPrompter(); }

    // Sizes one byte either side of the expected length, and an empty file, must all be refused.
    void openRefusesAnyOtherLength_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("one short") << 8234;
        QTest::newRow("one long") << 8236;
        QTest::newRow("empty") << 0;
    }
    void openRefusesAnyOtherLength() {
        QFETCH(int, size);
        test::ProgramFolder folder;
        folder.write("x.dat", QByteArray(size, 'A'));
        Document doc(prompter);
        NewDocument(doc);
        // The packed image is kept from before the open to prove that a refused open changes
        // nothing.
        const QByteArray before = packImage(doc.Image);
        // A wrong length is reported as a version error rather than a file error.
        QVERIFY(!OpenDataFile(doc, folder.file("x.dat")));
        QCOMPARE(prompter.shown, QStringList{"file version error."});
        ZRP_COMPARE_IMAGES(packImage(doc.Image), before);
        QCOMPARE(doc.CurFilePath, QStringLiteral("new.dat"));
        QVERIFY(doc.Untitled);
    }

    void openAcceptsArbitraryBytesAndSwitchesBand() {
        test::ProgramFolder folder;
        // Contents are not checked beyond the length; only the two BandIndex bytes are set, so the
        // band switch can be verified.
        QByteArray bytes(DataFileSize, '\x5A');
        bytes[7431] = 1; // BandIndex 1
        bytes[7432] = 0;
        folder.write("any.dat", bytes);
        Document doc(prompter);
        QVERIFY(OpenDataFile(doc, folder.file("any.dat")));
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(doc.BandText, QStringLiteral("200 - 260 MHz"));
        QCOMPARE(doc.BandLow, 200.0);
        QCOMPARE(doc.BandHigh, 260.0);
        QVERIFY(!doc.Untitled);
        QCOMPARE(doc.CurFilePath, folder.file("any.dat"));
        // No side file: the lock start values.
        QCOMPARE(doc.LockFlags, (LockFlagsRecord{0, 1, 0, 0}));
        // ImageUnchanged right after an open means the saved copy was reset to the opened image.
        QVERIFY(doc.ImageUnchanged());
    }

    // A round trip through disk must restore every region of the image, including the channel
    // beyond the count, and bring the lock flags back from the .NVD file.
    void saveThenOpenGivesTheSameDocument() {
        test::ProgramFolder folder;
        Document doc(prompter);
        doc.Image = sampleImage(2);
        doc.LockFlags = {1, 0, 1, 1};
        const QString path = folder.file("plan.dat");
        QVERIFY(SaveDataFile(doc, path));
        QVERIFY(!doc.Untitled);
        // The side file holds exactly the packed lock flags and nothing more.
        QCOMPARE(folder.read("plan.dat").size(), DataFileSize);
        QCOMPARE(folder.read("plan.NVD"), lockBytes(1, 0, 1, 1));

        Document reopened(prompter);
        QVERIFY(OpenDataFile(reopened, path));
        ZRP_COMPARE_IMAGES(packImage(reopened.Image), packImage(doc.Image));
        QCOMPARE(reopened.LockFlags, doc.LockFlags);
        QVERIFY(reopened.ImageUnchanged());
        QVERIFY(prompter.shown.isEmpty());
    }

    // A document with no channels must still save at full length and reopen with a count of 0.
    void emptyChannelListSavesAValidFile() {
        test::ProgramFolder folder;
        Document doc(prompter);
        NewDocument(doc);
        QVERIFY(SaveDataFile(doc, folder.file("empty.dat")));
        Document reopened(prompter);
        QVERIFY(OpenDataFile(reopened, folder.file("empty.dat")));
        QCOMPARE(reopened.Image.ChannelCount, int16_t(0));
    }

    // The chosen name gets .dat appended unless it already ends in .dat in any letter case. The
    // lock file replaces that .dat with .NVD, so plan.txt gives plan.txt.dat and plan.txt.NVD.
    void savePathAlwaysEndsInDat_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QString>("lockFile");
        QTest::newRow("no suffix") << "plan"
                                   << "plan.dat"
                                   << "plan.NVD";
        QTest::newRow("other suffix") << "plan.txt"
                                      << "plan.txt.dat"
                                      << "plan.txt.NVD";
        QTest::newRow("upper case kept") << "PLAN.DAT"
                                         << "PLAN.DAT"
                                         << "PLAN.NVD";
    }
    void savePathAlwaysEndsInDat() {
        QFETCH(QString, chosen);
        QFETCH(QString, dataFile);
        QFETCH(QString, lockFile);
        test::ProgramFolder folder;
        Document doc(prompter);
        doc.Image = sampleImage(1);
        QVERIFY(SaveDataFile(doc, folder.file(chosen)));
        QCOMPARE(doc.CurFilePath, folder.file(dataFile));
        QStringList expected{dataFile, lockFile};
        expected.sort();
        // Exactly these two files must remain, so any temporary files used during the save must be
        // gone afterwards.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), expected);
        QCOMPARE(folder.read(dataFile).size(), DataFileSize);
    }

    // A side file of the wrong length is ignored rather than partly read, and even flags set
    // before the open are replaced by the start values {0,1,0,0}; a later save writes those values
    // out.
    void lockFileOfWrongLengthGivesStartValues() {
        test::ProgramFolder folder;
        folder.write("a.dat", packImage(sampleImage(2)));
        folder.write("a.NVD", QByteArray(7, '\1'));
        Document doc(prompter);
        doc.LockFlags = {1, 1, 1, 1};
        QVERIFY(OpenDataFile(doc, folder.file("a.dat")));
        QCOMPARE(doc.LockFlags, (LockFlagsRecord{0, 1, 0, 0}));
        QVERIFY(SaveDataFile(doc, folder.file("a.dat")));
        QCOMPARE(folder.read("a.NVD"), lockBytes(0, 1, 0, 0));
    }

    // A folder named like the side file makes its write fail. The save then reports a file error,
    // leaves the document untitled and changed, and the existing data file keeps its old bytes.
    void failedSideFileLeavesTheDocumentChangedAndTheOldFile() {
        test::ProgramFolder folder;
        const QByteArray old = packImage(sampleImage(1));
        folder.write("blocked.dat", old);
        Document doc(prompter);
        doc.Image = sampleImage(2);
        QDir(folder.path()).mkdir("blocked.NVD"); // the side file cannot be written
        QVERIFY(!SaveDataFile(doc, folder.file("blocked.dat")));
        QCOMPARE(prompter.shown, QStringList{"file error."});
        QVERIFY(doc.Untitled);
        QVERIFY(!doc.ImageUnchanged());
        // The data file is not replaced without its side file.
        ZRP_COMPARE_IMAGES(folder.read("blocked.dat"), old);
    }

    // The message keeps its text; its detail names the file that failed and,
    // where the system gave one, its reason.
    void failuresNameTheFileAndTheReason_data() {
        QTest::addColumn<QString>("action"); // open, save, save with test data, read or write .ted
        QTest::addColumn<QString>("file");   // relative to the folder
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("named"); // the file the detail names
        QTest::addColumn<QString>("reason");
        // strerror, decoded in the local 8-bit encoding, gives the system's wording for an errno,
        // which is the form the detail is expected to carry.
        const auto reasonOf = [](int error) {
            return QString::fromLocal8Bit(std::strerror(error));
        };
        QTest::newRow("open, missing") << "open"
                                       << "none.dat"
                                       << "file version error."
                                       << "none.dat" << reasonOf(ENOENT);
        // A wrong length has no system reason, so the detail names the file alone.
        QTest::newRow("open, another length") << "open"
                                              << "short.dat"
                                              << "file version error."
                                              << "short.dat"
                                              << "";
        // plain.dat is a regular file, so any path below it fails with ENOTDIR.
        QTest::newRow("open, under a file") << "open"
                                            << "plain.dat/x.dat"
                                            << "file error."
                                            << "plain.dat/x.dat" << reasonOf(ENOTDIR);
        // stuck.dat is set up below as a pending save whose target is now a folder, so completing
        // that save fails with EISDIR.
        QTest::newRow("open, a save that cannot be completed") << "open"
                                                               << "stuck.dat"
                                                               << "file error."
                                                               << "stuck.dat" << reasonOf(EISDIR);
        QTest::newRow("save, missing folder") << "save"
                                              << "no/x.dat"
                                              << "file error."
                                              << "no/x.dat" << reasonOf(ENOENT);
        // The detail names the .NVD file that failed, not the .dat file that was chosen.
        QTest::newRow("save, lock file blocked") << "save"
                                                 << "blocked.dat"
                                                 << "file error."
                                                 << "blocked.NVD" << reasonOf(EISDIR);
        QTest::newRow("save, test data file blocked") << "save with test data"
                                                      << "tedblocked.dat"
                                                      << "file error."
                                                      << "tedblocked.ted" << reasonOf(EISDIR);
        // Test-data reads and writes report only through the detail argument, so no message is
        // expected.
        QTest::newRow("test data, read of another length") << "read .ted"
                                                           << "short.dat"
                                                           << ""
                                                           << "short.dat"
                                                           << "";
        QTest::newRow("test data, write into a missing folder") << "write .ted"
                                                                << "no/x.ted"
                                                                << ""
                                                                << "no/x.ted"
                                                                << "";
    }
    void failuresNameTheFileAndTheReason() {
        QFETCH(QString, action);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, named);
        QFETCH(QString, reason);
        test::ProgramFolder folder;
        folder.write("short.dat", QByteArray(100, 'A'));
        folder.write("plain.dat", QByteArray(DataFileSize, 'A'));
        QDir(folder.path()).mkdir("blocked.NVD");
        QDir(folder.path()).mkdir("tedblocked.ted");
        // A save committed by its record whose data file a folder now stands in.
        folder.write("stuck.dat~new", QByteArray(DataFileSize, 'A'));
        folder.write("stuck.dat~commit", "stuck.dat");
        // Writing a file inside stuck.dat makes it a folder, so the committed save cannot move its
        // new file into place.
        folder.write("stuck.dat/inside", "x");
        const QString path = folder.file(file);
        QString detail;
        if (action == QLatin1String("read .ted")) {
            QVERIFY(!ReadTestDataFile(path, nullptr, &detail));
        } else if (action == QLatin1String("write .ted")) {
            QVERIFY(!WriteTestDataFile(path, TestDataValues{}, &detail));
            // Qt supplies this reason, so it is read back from whatever follows the native path
            // and two separator characters, and it must not be empty.
            reason = detail.mid(QDir::toNativeSeparators(path).size() + 2); // Qt's own words
            QVERIFY2(!reason.isEmpty(), qPrintable(detail));
        } else {
            Document doc(prompter);
            NewDocument(doc);
            doc.TestDataEnabled = action == QLatin1String("save with test data");
            QVERIFY(!(action == QLatin1String("open") ? OpenDataFile(doc, path)
                                                      : SaveDataFile(doc, path)));
            QCOMPARE(prompter.shown, QStringList{message});
            // Only the first detail matters, since exactly one message was shown.
            detail = prompter.details.value(0);
        }
        QCOMPARE(detail, FileFailureDetail(folder.file(named), reason));
        // The detail must lead with the native form of the failing path.
        QVERIFY(detail.startsWith(QDir::toNativeSeparators(folder.file(named))));
    }

    // A failed save must leave both the working image and the saved copy as they were, so the
    // document stays changed, untitled and at new.dat.
    void saveIntoMissingFolderFailsAndStaysUnsaved() {
        test::ProgramFolder folder;
        Document doc(prompter);
        NewDocument(doc);
        doc.Image.OptFeatures.TotTime = 30;
        const QByteArray working = packImage(doc.Image);
        const QByteArray saved = packImage(doc.SavedImage);
        QVERIFY(!SaveDataFile(doc, folder.file("no/such/folder/x.dat")));
        QCOMPARE(prompter.shown, QStringList{"file error."});
        QVERIFY(doc.Untitled);
        QCOMPARE(doc.CurFilePath, QStringLiteral("new.dat"));
        QVERIFY(!doc.ImageUnchanged());
        // Neither side of the document moved.
        ZRP_COMPARE_IMAGES(packImage(doc.Image), working);
        ZRP_COMPARE_IMAGES(packImage(doc.SavedImage), saved);
    }

    // With no default files, NewDocument applies start values such as a time-out of 4, no channels
    // and no priority channels. SquelchTailElim and CallResponse, however, keep what the document
    // held before, and no message is shown.
    void newDocumentWithoutDefaultFiles() {
        test::ProgramFolder folder;
        Document doc(prompter);
        doc.Image.OptFeatures.SquelchTailElim = 1;
        doc.Image.OptFeatures.CallResponse = 4;
        doc.Image.ChannelCount = 3;
        NewDocument(doc);
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(doc.Image.OptFeatures.TotTime, int16_t(4));
        QCOMPARE(doc.Image.ChannelCount, int16_t(0));
        for (int16_t p : doc.Image.ScanInfo.PriorityChannel)
            QCOMPARE(p, NoPriorityChannel);
        QCOMPARE(doc.Image.OptFeatures.SquelchTailElim, int16_t(1));
        QCOMPARE(doc.Image.OptFeatures.CallResponse, int16_t(4));
        // Text fields are compared raw, blank-padded and with a NUL where one ends the text, so
        // their layout is checked as well as their content.
        QCOMPARE(doc.Image.OptFeatures.BotId.raw(), QByteArray("12345\0          ", 16));
        QCOMPARE(doc.Image.DtmfSetup.IdCode.raw(), QByteArray("000       "));
        QCOMPARE(doc.Image.EmbMessage.EmbMsgLine1.raw(), QByteArray(1, '\0') + QByteArray(31, ' '));
        QCOMPARE(doc.LockFlags, (LockFlagsRecord{0, 1, 0, 0}));
        QVERIFY(doc.Untitled);
        QVERIFY(doc.ImageUnchanged());
    }

    // The band's default file under Init, together with its side file, supplies everything,
    // channels included. A band without its own file borrows the default band's file for settings
    // only, dropping its channels and keeping its own BandIndex. A band file of the wrong length
    // is refused with a message and leaves the start values rather than the borrowed ones.
    void newDocumentLoadsTheBandsDefaultOrFallsBack() {
        test::ProgramFolder folder;
        folder.write("Init/Z614T_2.dat", packImage(sampleImage(2)));
        folder.write("Init/Z614T_2.NVD", lockBytes(1, 1, 1, 1));
        Document doc(prompter);

        NewDocument(doc); // band 400 - 480: its own file, channels included
        QCOMPARE(doc.Image.ChannelCount, int16_t(2));
        QCOMPARE(doc.LockFlags, (LockFlagsRecord{1, 1, 1, 1}));
        QCOMPARE(doc.CurFilePath, QStringLiteral("new.dat"));
        QVERIFY(doc.Untitled);
        QVERIFY(doc.ImageUnchanged());

        doc.BandText = QStringLiteral("200 - 260 MHz");
        doc.UpdateBandLimits();
        NewDocument(doc); // no Z614T_1.dat: settings of Z614T_2.dat, no channels
        QCOMPARE(doc.Image.ChannelCount, int16_t(0));
        QCOMPARE(doc.Image.BandIndex, int16_t(1));
        QCOMPARE(doc.BandText, QStringLiteral("200 - 260 MHz"));
        QCOMPARE(doc.Image.OptFeatures.TotTime, int16_t(12));
        QVERIFY(doc.ImageUnchanged());

        folder.write("Init/Z614T_1.dat", QByteArray(100, '\0'));
        NewDocument(doc); // own file of a wrong length: refused, start values kept
        QCOMPARE(prompter.shown, QStringList{"file version error."});
        QCOMPARE(doc.Image.OptFeatures.TotTime, int16_t(4));
        QVERIFY(doc.ImageUnchanged());
    }

    // The .ted companion is written and read only while TestDataEnabled is set. When it is missing
    // on open, TestData is taken from SavedTestData, as the 7 placed there shows. TestDataPath
    // swaps a .dat suffix for .ted and gives empty text for any other name.
    void testDataTravelsWithTheFileWhenEnabled() {
        test::ProgramFolder folder;
        Document doc(prompter);
        doc.TestDataEnabled = true;
        doc.TestData[0] = 200;
        doc.TestData[5] = 1024;
        QVERIFY(SaveDataFile(doc, folder.file("t.dat")));
        QCOMPARE(folder.read("t.ted").size(), TestDataFileSize);

        Document other(prompter);
        other.TestDataEnabled = true;
        QVERIFY(OpenDataFile(other, folder.file("t.dat")));
        QCOMPARE(other.TestData, doc.TestData);

        QFile::remove(folder.file("t.ted"));
        other.SavedTestData[1] = 7; // a missing companion keeps what was there
        QVERIFY(OpenDataFile(other, folder.file("t.dat")));
        QCOMPARE(other.TestData[1], int16_t(7));
        QCOMPARE(TestDataPath("a.d"), QString());
        QCOMPARE(TestDataPath("/x/a.dat"), QStringLiteral("/x/a.ted"));
    }

    // The marker counts when TestData.ini starts with the code and is followed by nothing, by a
    // NUL with anything after it, or by blanks. Other text, a missing file, or no TestDataCode
    // setting in mysetup.ini disables it.
    void serviceMarker_data() {
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<bool>("withSetting");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("exact") << QByteArray(ServiceCode) << true << true;
        QTest::newRow("nul after")
            << QByteArray(ServiceCode) + QByteArray("\0junk", 5) << true << true;
        QTest::newRow("blanks after") << QByteArray(ServiceCode) + "   " << true << true;
        QTest::newRow("other text") << QByteArray("hello") << true << false;
        QTest::newRow("no marker") << QByteArray() << true << false;
        QTest::newRow("no setting") << QByteArray(ServiceCode) << false << false;
    }
    void serviceMarker() {
        QFETCH(QByteArray, marker);
        QFETCH(bool, withSetting);
        QFETCH(bool, enabled);
        test::ProgramFolder folder;
        // An empty marker row means no TestData.ini file at all, not an empty file.
        if (!marker.isEmpty()) folder.write("TestData.ini", marker);
        if (withSetting)
            folder.write("language/mysetup.ini",
                         QByteArray("[service]\r\nTestDataCode=") + ServiceCode + "\r\n");
        QCOMPARE(TestDataMarkerEnabled(), enabled);
    }
};

QTEST_GUILESS_MAIN(DataFileTest)
#include "tst_data_file.moc"
