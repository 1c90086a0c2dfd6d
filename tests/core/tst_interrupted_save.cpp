#include "core/app/prompter.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/lang/messages.h"
#include "core/service/test_data.h"
#include "link_fixtures.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zrp;

namespace {

// The three files of one saved document.
struct SavedFiles {
    QByteArray data, lock, testData;
    friend bool operator==(const SavedFiles&, const SavedFiles&) = default;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

SavedFiles filesOf(const QString& dataPath) {
    return {readAll(dataPath), readAll(LockFilePath(dataPath)), readAll(TestDataPath(dataPath))};
}

// Version n of a document: it differs from every other version in the image,
// the lock values and the test data.
void makeVersion(Document& doc, int n) {
    doc.TestDataEnabled = true;
    doc.Image.ChannelCount = 0;
    for (int no = 1; no <= 16 * n; ++no)
        test::appendChannel(doc.Image, test::radioChannel(no));
    doc.Image.EmbMessage.EmbMsgLine1.setTerminated(QStringLiteral("VERSION %1").arg(n));
    doc.LockFlags = {int16_t(n), int16_t(n + 1), int16_t(n + 2), int16_t(n + 3)};
    doc.TestData.fill(int16_t(100 + n));
}

SavedFiles saveVersion(const QString& dataPath, int n) {
    ScriptedPrompter prompter;
    Document doc(prompter);
    makeVersion(doc, n);
    if (!SaveDataFile(doc, dataPath)) return {};
    return filesOf(dataPath);
}

// Runs `body` in a child process whose files may grow to `fileSizeLimit`
// bytes at most; a write beyond it fails (EFBIG) as on a full disk. Returns
// the child's exit code, or -1 when it did not exit by itself.
int inChild(rlim_t fileSizeLimit, const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Files the save may have left behind: nothing beside the three files.
QStringList strayFiles(const QTemporaryDir& dir) {
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("radio.dat"));
    names.removeAll(QStringLiteral("radio.NVD"));
    names.removeAll(QStringLiteral("radio.ted"));
    return names;
}

} // namespace

class InterruptedSaveTest : public QObject {
    Q_OBJECT

private slots:
    void aSaveRefusedByAFullDiskKeepsThePreviousFiles_data() {
        QTest::addColumn<int>("fileSizeLimit");
        QTest::newRow("nothing fits") << 0;
        QTest::newRow("the side files would fit") << 64;
        QTest::newRow("half the data file") << 4096;
        QTest::newRow("all but the last byte") << DataFileSize - 1;
    }
    void aSaveRefusedByAFullDiskKeepsThePreviousFiles() {
        QFETCH(int, fileSizeLimit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("radio.dat"));
        const SavedFiles previous = saveVersion(path, 1);
        QCOMPARE(previous.data.size(), DataFileSize);

        // Exit codes: 0 refused with "file error." and still unsaved; 1 saved;
        // 2 another message; 3 the document looks saved.
        const int outcome = inChild(rlim_t(fileSizeLimit), [&path] {
            ScriptedPrompter prompter;
            Document doc(prompter);
            makeVersion(doc, 2);
            if (SaveDataFile(doc, path)) return 1;
            if (prompter.shown != QStringList{Caption(Msg::FileError)}) return 2;
            return doc.ImageUnchanged() ? 3 : 0;
        });
        QCOMPARE(outcome, 0);
        QVERIFY(filesOf(path) == previous);
        QCOMPARE(strayFiles(dir), QStringList());

        ScriptedPrompter prompter;
        Document reopened(prompter);
        reopened.TestDataEnabled = true;
        QVERIFY(OpenDataFile(reopened, path));
        QCOMPARE(reopened.Image.channelCount(), 16);
        QCOMPARE(reopened.TestData[0], int16_t(101));
    }

    // Killed at any moment of a save, every file is a whole one of either
    // version, and the data file still opens.
    void aSaveKilledHalfwayLeavesWholeFiles() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("radio.dat"));
        const SavedFiles first = saveVersion(path, 1);
        const SavedFiles second = saveVersion(path, 2);
        QVERIFY(!second.data.isEmpty() && first.data != second.data);

        QRandomGenerator random(614);
        for (int round = 0; round < 24; ++round) {
            saveVersion(path, 1 + round % 2);
            int ready[2];
            QVERIFY(pipe(ready) == 0);
            const pid_t pid = fork();
            if (pid == 0) {
                // Saves the two versions in turn until it is killed.
                close(ready[0]);
                for (int n = 0;; ++n) {
                    saveVersion(path, 2 - n % 2);
                    if (n == 0 && write(ready[1], "r", 1) != 1) _exit(1);
                }
            }
            close(ready[1]);
            char byte = 0;
            QCOMPARE(read(ready[0], &byte, 1), ssize_t(1));
            close(ready[0]);
            usleep(random.bounded(2000u));
            kill(pid, SIGKILL);
            int status = 0;
            QCOMPARE(waitpid(pid, &status, 0), pid);

            const SavedFiles now = filesOf(path);
            QVERIFY2(now.data == first.data || now.data == second.data,
                     qPrintable(QString::number(round)));
            QVERIFY(now.lock == first.lock || now.lock == second.lock);
            QVERIFY(now.testData == first.testData || now.testData == second.testData);
            ScriptedPrompter prompter;
            Document reopened(prompter);
            QVERIFY(OpenDataFile(reopened, path));
        }
    }

    // Killed at any moment of a save, the set is whole once it is opened again:
    // the data file and its side files all of the old save or all of the new.
    void aSaveKilledAtAnyMomentLeavesOneWholeSet() {
        // Memory-backed where there is such a folder: every save syncs its files,
        // and on a busy disk hundreds of saves would take minutes.
        QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                              ? QStringLiteral("/dev/shm/zrp-save-XXXXXX")
                              : QDir::tempPath() + QStringLiteral("/zrp-save-XXXXXX"));
        const QString path = dir.filePath(QStringLiteral("radio.dat"));
        const SavedFiles versions[] = {saveVersion(path, 1), saveVersion(path, 2)};
        QVERIFY(versions[0].data != versions[1].data && versions[0].lock != versions[1].lock &&
                versions[0].testData != versions[1].testData);

        // Kills spread over about two saves, however long a save takes here.
        QElapsedTimer clock;
        clock.start();
        for (int n = 0; n < 8; ++n)
            saveVersion(path, 1 + n % 2);
        const auto spread = quint32(std::max<qint64>(200, clock.nsecsElapsed() / 4000));

        QRandomGenerator random(6142);
        int mixedOnDisk = 0;
        for (int round = 0; round < 300; ++round) {
            const int old = round % 2;
            saveVersion(path, 1 + old);
            int ready[2];
            QVERIFY(pipe(ready) == 0);
            const pid_t pid = fork();
            if (pid == 0) {
                close(ready[0]);
                if (write(ready[1], "r", 1) != 1) _exit(1);
                for (int n = 0;; ++n)
                    saveVersion(path, 1 + (1 - old + n) % 2); // the other version first
            }
            close(ready[1]);
            char byte = 0;
            QCOMPARE(read(ready[0], &byte, 1), ssize_t(1));
            close(ready[0]);
            usleep(random.bounded(spread));
            kill(pid, SIGKILL);
            int status = 0;
            QCOMPARE(waitpid(pid, &status, 0), pid);

            const SavedFiles onDisk = filesOf(path);
            if (onDisk != versions[0] && onDisk != versions[1]) ++mixedOnDisk;
            ScriptedPrompter prompter;
            Document reopened(prompter);
            reopened.TestDataEnabled = true;
            QVERIFY2(OpenDataFile(reopened, path), qPrintable(prompter.shown.join('\n')));
            const SavedFiles now = filesOf(path);
            QVERIFY2(now == versions[0] || now == versions[1],
                     qPrintable(QStringLiteral("round %1: a mixed set").arg(round)));
            QCOMPARE(packImage(reopened.SavedImage), now.data);
            QCOMPARE(strayFiles(dir), QStringList());
        }
        // The rounds did catch saves between their commit and their last rename.
        qInfo("%d of 300 kills left a set that the next Open completed", mixedOnDisk);
    }

    // A save that cannot replace one of its files changes none of them.
    void aSaveThatCannotReplaceASideFileKeepsTheOldSet() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("radio.dat"));
        const SavedFiles previous = saveVersion(path, 1);
        QVERIFY(QFile::remove(TestDataPath(path)));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("radio.ted")));

        ScriptedPrompter prompter;
        Document doc(prompter);
        makeVersion(doc, 2);
        QVERIFY(!SaveDataFile(doc, path));
        QCOMPARE(prompter.shown, QStringList{Caption(Msg::FileError)});
        QCOMPARE(readAll(path), previous.data);
        QCOMPARE(readAll(LockFilePath(path)), previous.lock);
        QVERIFY(QFileInfo(TestDataPath(path)).isDir());
        QCOMPARE(strayFiles(dir), QStringList());
    }
};

QTEST_GUILESS_MAIN(InterruptedSaveTest)
#include "tst_interrupted_save.moc"
