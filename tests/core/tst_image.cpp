/*
 * Checks the packed data-file layout of RadioImage and the Document methods that work on it. The
 * size and offset cases fix each record's byte count and where named fields fall. packImage and
 * unpackImage are checked for little-endian order and a byte-exact round trip. The Document cases
 * cover FindChannel, the CommitImage/RestoreImage pair that moves the model tag and band between
 * the texts and the saved image, ImageUnchanged against the last commit, and
 * RecheckPriorityChannels. Each case builds its own Document on the shared ScriptedPrompter.
 */
#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "link_fixtures.h"
#include "test_support.h"

#include <QtTest>
#include <functional>

using namespace zrp;
using namespace zrp::test;

// One change to a document, as a row of a table of cases.
using DocumentChange = std::function<void(Document&)>;
// Registers the std::function type with Qt's meta-type system so QTest::addColumn and QFETCH can
// carry it as table data.
Q_DECLARE_METATYPE(DocumentChange)

class ImageTest : public QObject {
    Q_OBJECT
    ScriptedPrompter prompter;

private slots:
    // The sizes add up to the whole file: a 2-byte count, 128 channels of 58 bytes, a 5-byte tag
    // and 2-byte band, the five fixed records, then each counted list after its 2-byte count,
    // holding 8 DTMF, 16 spare and 8 fleet records, 8235 bytes in all.
    void packedSizesMatchTheFileFormat() {
        QCOMPARE(packedSize<ChannelRecord>(), 58);
        QCOMPARE(packedSize<OptFeaturesRecord>(), 74);
        QCOMPARE(packedSize<KeyAssignRecord>(), 8);
        QCOMPARE(packedSize<ScanInfoRecord>(), 28);
        QCOMPARE(packedSize<DtmfSetupRecord>(), 44);
        QCOMPARE(packedSize<FleetSetupRecord>(), 18);
        QCOMPARE(packedSize<DtmfMemRecord>(), 18);
        QCOMPARE(packedSize<SpareRecord>(), 22);
        QCOMPARE(packedSize<EmbMessageRecord>(), 64);
        QCOMPARE(packedSize<FleetListRecord>(), 8);
        QCOMPARE(packedSize<RadioImage>(), 8235);
    }

    // Offsets follow from the sizes above. Channel n begins at 2 + 58 × (n − 1), so channel 128
    // begins at 7368 and the table ends at 7426, where the model tag starts. The DTMF count at
    // 7605, plus 2 + 8 × 18, gives the spare count at 7751.
    void fieldsSitAtTheirFileOffsets_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("field");
        QTest::newRow("count") << 0 << "ChannelCount";
        QTest::newRow("channel 1 rx") << 6 << "Channels(1).RxFreq";
        QTest::newRow("channel 2 no") << 60 << "Channels(2).ChannelNo";
        QTest::newRow("channel 128 ctcss") << 2 + 58 * 127 + 56 << "Channels(128).CustomCtcss";
        QTest::newRow("model tag") << 7426 << "ModelTag";
        QTest::newRow("band") << 7431 << "BandIndex";
        QTest::newRow("bot id") << 7433 + 22 << "OptFeatures.BotId";
        QTest::newRow("compander") << 7433 + 72 << "OptFeatures.Compander";
        QTest::newRow("pf2 long") << 7513 << "KeyAssign.Pf2Long";
        QTest::newRow("priority 8") << 7515 + 16 << "ScanInfo.PriorityChannel(8)";
        QTest::newRow("own id") << 7589 << "FleetSetup.OwnId";
        QTest::newRow("tone side") << 7603 << "FleetSetup.PttIdSideTone";
        QTest::newRow("dtmf count") << 7605 << "DtmfMemCount";
        QTest::newRow("spare count") << 7751 << "SpareCount";
        QTest::newRow("message 2") << 8137 << "EmbMessage.EmbMsgLine2";
        QTest::newRow("fleet count") << 8169 << "FleetListCount";
        QTest::newRow("last fleet id") << 8234 << "FleetList(8).Id";
    }
    void fieldsSitAtTheirFileOffsets() {
        QFETCH(int, offset);
        QFETCH(QString, field);
        QCOMPARE(fieldAtOffset(offset), field);
    }

    // Multi-byte values go low byte first: 0x0102 becomes 02 01, 0x0A0B0C0D becomes 0D 0C 0B 0A,
    // and a 16-bit −2 becomes FE FF. A terminated 3-character tag in the 5-byte field gets a NUL,
    // then space padding.
    void packingIsLittleEndianAndRoundTrips() {
        RadioImage image;
        image.ChannelCount = 0x0102;
        image.FleetSetup.OwnId = 0x0A0B0C0D;
        image.FleetSetup.PttIdSideTone = -2;
        image.ModelTag.setTerminated(QByteArrayView("Z61"));
        const QByteArray bytes = packImage(image);
        QCOMPARE(bytes.size(), DataFileSize);
        QCOMPARE(bytes.left(2), QByteArray("\x02\x01", 2));
        QCOMPARE(bytes.mid(7589, 4), QByteArray("\x0D\x0C\x0B\x0A", 4));
        QCOMPARE(bytes.mid(7603, 2), QByteArray("\xFE\xFF", 2));
        QCOMPARE(bytes.mid(7426, 5), QByteArray("Z61\0 ", 5));
        // Unpacking and repacking must give back every byte, so no field is lost or altered on the
        // way.
        ZRP_COMPARE_IMAGES(packImage(unpackImage(bytes)), bytes);
    }

    // FindChannel returns the 1-based list position of the record with that channel number, or 0
    // when none matches, an empty document included.
    void findChannelByNumberNotPosition() {
        Document doc(prompter);
        QCOMPARE(doc.FindChannel(1), 0);
        appendChannel(doc.Image, radioChannel(20));
        appendChannel(doc.Image, radioChannel(3));
        QCOMPARE(doc.FindChannel(3), 2);
        QCOMPARE(doc.FindChannel(20), 1);
        QCOMPARE(doc.FindChannel(4), 0);
        // A negative count is treated as an empty list, not read as a length.
        doc.Image.ChannelCount = -5;
        QCOMPARE(doc.FindChannel(20), 0);
    }

    // A fresh document commits the tag Z614T. Committing takes tag and band from ModelTagText and
    // BandText: "Z6" is stored NUL-terminated and space-padded, and this band text gives index 0.
    // Restoring rebuilds the texts from the saved image, so the band text comes back as index 0's
    // 136 - 174 MHz, and the working tag has a space where the saved one has its NUL.
    void commitAndRestoreModelTag() {
        Document doc(prompter);
        doc.CommitImage();
        QCOMPARE(doc.SavedImage.ModelTag.raw(), QByteArray("Z614T"));
        doc.ModelTagText = QStringLiteral("Z6");
        doc.BandText = QStringLiteral("450 - 490 MHz");
        doc.CommitImage();
        QCOMPARE(doc.SavedImage.ModelTag.raw(), QByteArray("Z6\0  ", 5));
        QCOMPARE(doc.SavedImage.BandIndex, int16_t(0));
        doc.RestoreImage();
        QCOMPARE(doc.ModelTagText, QStringLiteral("Z6"));
        QCOMPARE(doc.Image.ModelTag.raw(), QByteArray("Z6   "));
        QCOMPARE(doc.BandText, QStringLiteral("136 - 174 MHz"));
        QCOMPARE(doc.BandLow, 136.0);
        QCOMPARE(doc.BandHigh, 174.0);
    }

    // ImageUnchanged ignores channel order and the fields CallResponse, SquelchTailElim, Pf1Long
    // and Pf2Long, while Pf1Short still counts.
    void changeCheckIgnoresOrderAndExcludedFields() {
        Document doc(prompter);
        appendChannel(doc.Image, radioChannel(1));
        appendChannel(doc.Image, radioChannel(2, "43900000"));
        doc.CommitImage();
        QVERIFY(doc.ImageUnchanged());

        std::swap(doc.Image.channel(1), doc.Image.channel(2));
        QVERIFY(doc.ImageUnchanged());

        doc.Image.OptFeatures.CallResponse = 3;
        doc.Image.OptFeatures.SquelchTailElim = 1;
        doc.Image.KeyAssign.Pf1Long = 7;
        doc.Image.KeyAssign.Pf2Long = 7;
        QVERIFY(doc.ImageUnchanged());

        doc.Image.KeyAssign.Pf1Short = 7;
        QVERIFY(!doc.ImageUnchanged());
    }

    void changeCheckSeesEveryCountedField_data() {
        QTest::addColumn<DocumentChange>("change");
        QTest::newRow("channel spare byte ChSpare3")
            << DocumentChange([](Document& doc) { doc.Image.channel(1).ChSpare3 = 1; });
        QTest::newRow("channel number")
            << DocumentChange([](Document& doc) { doc.Image.channel(1).ChannelNo = 9; });
        QTest::newRow("DTMF memory digits") << DocumentChange(
            [](Document& doc) { doc.Image.DtmfMem[0].Digits.setPadded(QByteArrayView("1")); });
        QTest::newRow("fleet list id")
            << DocumentChange([](Document& doc) { doc.Image.FleetList[0].Id = 4; });
        QTest::newRow("spare list value")
            << DocumentChange([](Document& doc) { doc.Image.SpareList[0].Value2 = 4; });
        QTest::newRow("embedded message line 2") << DocumentChange([](Document& doc) {
            doc.Image.EmbMessage.EmbMsgLine2.setTerminated(QByteArrayView("x"));
        });
        QTest::newRow("fleet message mode timer")
            << DocumentChange([](Document& doc) { doc.Image.FleetSetup.MsgModeTimer = 1; });
        QTest::newRow("lock flag ResetAllowed")
            << DocumentChange([](Document& doc) { doc.LockFlags.ResetAllowed = 1; });
        QTest::newRow("priority channel of group 8")
            << DocumentChange([](Document& doc) { doc.Image.ScanInfo.PriorityChannel[7] = 3; });
        QTest::newRow("test data value 15")
            << DocumentChange([](Document& doc) { doc.TestData[15] = 1; });
    }
    // One record of each counted list is made live before the commit, and TestDataEnabled is set,
    // so each row's change lands inside what the comparison covers.
    void changeCheckSeesEveryCountedField() {
        QFETCH(DocumentChange, change);
        Document doc(prompter);
        doc.TestDataEnabled = true;
        appendChannel(doc.Image, radioChannel(1));
        doc.Image.DtmfMemCount = 1;
        doc.Image.FleetListCount = 1;
        doc.Image.SpareCount = 1;
        doc.CommitImage();
        change(doc);
        QVERIFY(!doc.ImageUnchanged());
    }

    // Channels fall into groups of 16 with 1-based rows: 35 is group 3 row 3, 40 row 8, 33 row 1,
    // so all three affect slot 2. With no choice in the group, the recheck takes the row of the
    // last listed channel. Group 1 has no channels and stays empty.
    void priorityChannelsFollowTheList() {
        Document doc(prompter);
        doc.Image.ScanInfo.PriorityChannel.fill(NoPriorityChannel);
        appendChannel(doc.Image, radioChannel(35)); // group 3, row 3
        appendChannel(doc.Image, radioChannel(40)); // group 3, row 8
        appendChannel(doc.Image, radioChannel(33)); // group 3, row 1
        doc.RecheckPriorityChannels();
        QCOMPARE(doc.Image.ScanInfo.PriorityChannel[2], int16_t(1)); // last listed
        QCOMPARE(doc.Image.ScanInfo.PriorityChannel[0], NoPriorityChannel);

        // A chosen row whose channel is still listed is kept.
        doc.Image.ScanInfo.PriorityChannel[2] = 8;
        doc.RecheckPriorityChannels();
        QCOMPARE(doc.Image.ScanInfo.PriorityChannel[2], int16_t(8)); // still there: kept

        // Records past the count no longer count, so the group's choice is cleared.
        doc.Image.ChannelCount = 0;
        doc.RecheckPriorityChannels();
        QCOMPARE(doc.Image.ScanInfo.PriorityChannel[2], NoPriorityChannel);

        // The hook is called by this recheck, yet the group gets no choice even though channel 35
        // is listed again.
        bool hookCalled = false;
        doc.reshowPriorityChannels = [&] { hookCalled = true; };
        appendChannel(doc.Image, radioChannel(35));
        doc.RecheckPriorityChannels();
        QVERIFY(hookCalled);
        QCOMPARE(doc.Image.ScanInfo.PriorityChannel[2], NoPriorityChannel);
    }
};

QTEST_GUILESS_MAIN(ImageTest)
#include "tst_image.moc"
