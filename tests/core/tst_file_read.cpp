/*
 * Checks that files the program reads are taken only when they are regular files within a size
 * limit, and what happens otherwise. readRegularFile sorts a path into read, missing, too big or
 * not regular, and Msg::FileRefusal turns that outcome into the message shown. Opening a data-file
 * set refuses the whole Open when any member is not a regular file. Side and settings files that
 * are not regular, or have the wrong size, give their start values without being read or
 * overwritten. make builds each kind of path inside a folder each test creates.
 */
#include "core/app/file_read.h"
#include "core/app/ini_file.h"
#include "core/app/prompter.h"
#include "core/app/settings.h"
#include "core/channels/batch.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/image/new_document.h"
#include "core/lang/lang.h"
#include "core/lang/messages.h"
#include "core/service/test_data.h"
#include "test_support.h"

#include <QDir>
#include <QtTest>

#include <sys/stat.h>

using namespace zrp;

namespace {

// What a path the program is given can be.
enum class Kind { Regular, LinkToRegular, Missing, DanglingLink, Fifo, DevZero, Folder };

// Puts a `kind` at `path`; a regular file gets `bytes`.
bool make(Kind kind, const QString& path, const QByteArray& bytes = {}) {
    // A short write counts as failure, so a row never runs on a file holding fewer bytes than it
    // claims.
    const auto writeRegular = [&bytes](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    switch (kind) {
    case Kind::Regular:
        return writeRegular(path);
    case Kind::LinkToRegular:
        return writeRegular(path + QStringLiteral(".target")) &&
               QFile::link(path + QStringLiteral(".target"), path);
    case Kind::Missing:
        // Nothing is created: the path must simply not exist.
        return true;
    case Kind::DanglingLink:
        return QFile::link(path + QStringLiteral(".gone"), path);
    case Kind::Fifo:
        // Under POSIX, a FIFO opened for reading blocks until a writer appears, so this row would
        // hang if the read opened it in blocking mode.
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Kind::DevZero:
        // /dev/zero never reaches end of file, so a reader following the link and reading to the
        // end would not stop.
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Kind::Folder:
        return QDir().mkdir(path);
    }
    // Reached only for a value outside the enum's listed kinds.
    return false;
}

} // namespace

class FileReadTest : public QObject {
    Q_OBJECT

private slots:
    // The limit is 8 bytes: eight bytes and an empty file both read, and a ninth byte makes the
    // file too big. Links are followed to their target, and a dangling link counts as missing
    // rather than not regular.
    void readsOnlyRegularFilesUpToTheLimit_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outcome");
        const QByteArray eight("01234567");
        QTest::newRow("regular, at the limit") << Kind::Regular << eight << int(FileRead::Read);
        QTest::newRow("regular, empty") << Kind::Regular << QByteArray() << int(FileRead::Read);
        QTest::newRow("regular, one byte too many")
            << Kind::Regular << eight + "8" << int(FileRead::TooBig);
        QTest::newRow("link to a regular file")
            << Kind::LinkToRegular << eight << int(FileRead::Read);
        QTest::newRow("missing") << Kind::Missing << QByteArray() << int(FileRead::Missing);
        QTest::newRow("dangling link")
            << Kind::DanglingLink << QByteArray() << int(FileRead::Missing);
        QTest::newRow("FIFO without a writer")
            << Kind::Fifo << QByteArray() << int(FileRead::NotRegular);
        QTest::newRow("link to /dev/zero")
            << Kind::DevZero << QByteArray() << int(FileRead::NotRegular);
        QTest::newRow("folder") << Kind::Folder << QByteArray() << int(FileRead::NotRegular);
    }
    void readsOnlyRegularFilesUpToTheLimit() {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(int, outcome);
        test::ProgramFolder folder;
        const QString path = folder.file(QStringLiteral("input"));
        QVERIFY(make(kind, path, bytes));
        const FileRead read = readRegularFile(path, 8);
        QCOMPARE(int(read.outcome), outcome);
        // Bytes are returned only on a successful read; every refusal returns an empty array.
        QCOMPARE(read.bytes, outcome == FileRead::Read ? bytes : QByteArray());
    }

    // A message is the path, a colon and the reason, with the limit's number filled in; the
    // Chinese text uses full-width punctuation.
    void refusalsNameTheFileAndTheReason() {
        const QString path = QStringLiteral("/tmp/a b.NVD");
        setLangIndex(LangEnglish);
        QCOMPARE(Msg::FileRefusal(path, {FileRead::NotRegular, {}, 8, {}}),
                 QStringLiteral("/tmp/a b.NVD: not a regular file."));
        QCOMPARE(Msg::FileRefusal(path, {FileRead::TooBig, {}, 8, {}}),
                 QStringLiteral("/tmp/a b.NVD: larger than 8 bytes."));
        // A path that looks like a placeholder stays as it is.
        QCOMPARE(Msg::FileRefusal(QStringLiteral("%2.dat"), {FileRead::TooBig, {}, 8, {}}),
                 QStringLiteral("%2.dat: larger than 8 bytes."));
        setLangIndex(LangChinese);
        QCOMPARE(Msg::FileRefusal(path, {FileRead::NotRegular, {}, 8, {}}),
                 QStringLiteral("/tmp/a b.NVD：不是普通文件。"));
        // Back to English so the Missing check and later slots, which compare English texts, see
        // the language they expect; a missing file gives no message at all.
        setLangIndex(LangEnglish);
        QVERIFY(Msg::FileRefusal(path, {FileRead::Missing, {}, 8, {}}).isEmpty());
    }

    // Any file of the set that is not a regular file refuses the Open at once
    // with a message naming it; the document stays as it was.
    void openRefusesASetMemberThatIsNotARegularFile_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<Kind>("kind");
        for (const char* member : {"radio.dat", "radio.NVD", "radio.ted"}) {
            QTest::addRow("%s FIFO", member) << QString::fromLatin1(member) << Kind::Fifo;
            QTest::addRow("%s /dev/zero", member) << QString::fromLatin1(member) << Kind::DevZero;
            QTest::addRow("%s folder", member) << QString::fromLatin1(member) << Kind::Folder;
        }
    }
    void openRefusesASetMemberThatIsNotARegularFile() {
        QFETCH(QString, member);
        QFETCH(Kind, kind);
        test::ProgramFolder folder;
        ScriptedPrompter prompter;
        {
            // Saved in an inner scope so this document is gone before the set is altered and
            // reopened. With test data enabled the save also writes the .ted member, so all three
            // members exist to be replaced.
            Document saved(prompter);
            saved.TestDataEnabled = true;
            NewDocument(saved);
            QVERIFY(SaveDataFile(saved, folder.file(QStringLiteral("radio.dat"))));
        }
        QVERIFY(QFile::remove(folder.file(member)));
        QVERIFY(make(kind, folder.file(member)));

        Document doc(prompter);
        doc.TestDataEnabled = true;
        NewDocument(doc);
        doc.Image.ChannelCount = 0;
        doc.CommitImage();
        // The committed image and lock flags are the reference: after the refused Open they and
        // Untitled must be as before.
        const QByteArray before = packImage(doc.SavedImage);
        const LockFlagsRecord locksBefore = doc.SavedLockFlags;
        // Cleared so the refusal is the only message compared.
        prompter.shown.clear();
        QVERIFY(!OpenDataFile(doc, folder.file(QStringLiteral("radio.dat"))));
        QCOMPARE(prompter.shown, QStringList{folder.file(member) + ": not a regular file."});
        ZRP_COMPARE_IMAGES(packImage(doc.SavedImage), before);
        QVERIFY(doc.SavedLockFlags == locksBefore);
        QVERIFY(doc.Untitled);
    }

    // Side files of the wrong size keep their specified meaning: a lock file
    // that is not 8 bytes gives the start values, without reading it.
    void anOverlongLockFileGivesTheStartValues() {
        test::ProgramFolder folder;
        ScriptedPrompter prompter;
        Document doc(prompter);
        NewDocument(doc);
        doc.LockFlags = {1, 0, 1, 1};
        QVERIFY(SaveDataFile(doc, folder.file(QStringLiteral("radio.dat"))));
        // 1 << 20 bytes is 1 MiB, far past the lock file's 8 bytes. It is neither read nor
        // reported, and the flags come back as the default record.
        folder.write(QStringLiteral("radio.NVD"), QByteArray(1 << 20, '\1'));
        Document reopened(prompter);
        QVERIFY(OpenDataFile(reopened, folder.file(QStringLiteral("radio.dat"))));
        QVERIFY(reopened.LockFlags == LockFlagsRecord{});
        QVERIFY(prompter.shown.isEmpty());
    }

    // Settings files that are not regular files read as missing, and are not
    // written over.
    void settingsFilesThatAreNotRegularFilesAreNotRead_data() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("FIFO") << Kind::Fifo;
        QTest::newRow("/dev/zero") << Kind::DevZero;
        QTest::newRow("folder") << Kind::Folder;
    }
    void settingsFilesThatAreNotRegularFilesAreNotRead() {
        QFETCH(Kind, kind);
        test::ProgramFolder folder;
        // Every settings file is made the same non-regular kind before the texts are reloaded, so
        // each reader below meets one.
        QVERIFY(QDir().mkpath(folder.file(QStringLiteral("language"))));
        for (const char* name : {"language/mysetup.ini", "language/english.ini", "Setting.ini",
                                 "BatchFun.ini", "TestData.ini", "dec.tbl"})
            QVERIFY(make(kind, folder.file(QString::fromLatin1(name))));
        reloadLangTexts();
        setLangIndex(LangEnglish);

        // Each reader gives its default: COM port 0, no language text, zero flags, default batch
        // flags, test-data marker off and decoding table unreadable. writeComPort fails rather
        // than replacing the file.
        QCOMPARE(readPortSettings().comPort, 0);
        QVERIFY(!writeComPort(3));
        QVERIFY(LangText(1).isEmpty());
        QVERIFY(readSettingFlags() == (SettingFlags{0, 0, 0}));
        QVERIFY(LoadBatchItemFlags().bytes == BatchItemFlags::defaults().bytes);
        QVERIFY(!TestDataMarkerEnabled());
        QVERIFY(!decTableReadable());
        // Still what they were: nothing replaced them.
        for (const char* name : {"language/mysetup.ini", "BatchFun.ini"})
            QVERIFY(!QFileInfo(folder.file(QString::fromLatin1(name))).isFile() ||
                    QFileInfo(folder.file(QString::fromLatin1(name))).isSymLink());
        reloadLangTexts();
    }
};

// Runs with a core application object only, since nothing here shows a window.
QTEST_GUILESS_MAIN(FileReadTest)
#include "tst_file_read.moc"
