// Opening a data file of any bytes, with any lock and test-data side files
// beside it. Input: one flag byte (bit 0 test data on, bit 1 a lock side file,
// bit 2 a test-data side file), 8 lock side file bytes, 32 test-data side file
// bytes, then the data file.
#include "fuzz_support.h"

#include "core/app/prompter.h"
#include "core/app/settings.h"
#include "core/image/data_file.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/lang/messages.h"
#include "core/service/test_data.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zrp;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ZRP_FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ZRP_FUZZ_CHECK(f.write(bytes) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Memory-backed where there is such a folder: every save syncs its files.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/zrp-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/zrp-fuzz-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("input.dat"));
    const QString copy = dir.filePath(QStringLiteral("copy.dat"));

    fuzz::Input in(data, size);
    const uint8_t flags = in.byte();
    const QByteArray lockBytes = in.bytes(8);
    const QByteArray testBytes = in.bytes(32);
    const QByteArray fileBytes = in.rest();
    writeFile(path, fileBytes);
    QFile::remove(LockFilePath(path));
    QFile::remove(TestDataPath(path));
    if (flags & 2) writeFile(LockFilePath(path), lockBytes);
    if (flags & 4) writeFile(TestDataPath(path), testBytes);

    ScriptedPrompter prompter;
    Document doc(prompter);
    doc.TestDataEnabled = flags & 1;
    const QByteArray before = packImage(doc.Image);
    const bool opened = OpenDataFile(doc, path);

    if (fileBytes.size() != DataFileSize) {
        // Refused with its message, and the document is as it was.
        ZRP_FUZZ_CHECK(!opened);
        ZRP_FUZZ_CHECK(prompter.shown == QStringList{Caption(Msg::FileVersionError)});
        ZRP_FUZZ_CHECK(packImage(doc.Image) == before);
        return 0;
    }
    // Any 8235 bytes are a document. Just opened, it has no changes, unless its
    // model tag was not in the form the program writes (the tag is re-filled).
    ZRP_FUZZ_CHECK(opened);
    ZRP_FUZZ_CHECK(prompter.shown.isEmpty());
    ZRP_FUZZ_CHECK(doc.ImageUnchanged() == (doc.Image.ModelTag == doc.SavedImage.ModelTag));
    ZRP_FUZZ_CHECK(packImage(doc.SavedImage) == fileBytes);

    // Saved elsewhere, it is written as it is held, and opens again unchanged.
    ZRP_FUZZ_CHECK(SaveDataFile(doc, copy));
    ZRP_FUZZ_CHECK(readRegularFile(copy, DataFileSize).bytes == packImage(doc.SavedImage));
    ZRP_FUZZ_CHECK(readRegularFile(LockFilePath(copy), LockFileSize).bytes.size() == LockFileSize);
    Document again(prompter);
    again.TestDataEnabled = doc.TestDataEnabled;
    ZRP_FUZZ_CHECK(OpenDataFile(again, copy));
    ZRP_FUZZ_CHECK(again.ImageUnchanged() == (again.Image.ModelTag == again.SavedImage.ModelTag));
    ZRP_FUZZ_CHECK(again.LockFlags == doc.LockFlags);
    return 0;
}
