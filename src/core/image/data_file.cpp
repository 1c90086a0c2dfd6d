#include "core/image/data_file.h"

#include "core/app/file_read.h"
#include "core/app/file_set.h"
#include "core/app/prompter.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/lang/messages.h"
#include "core/service/test_data.h"

#include <optional>

namespace zrp {

QString LockFilePath(const QString& dataFilePath) {
    return dataFilePath.left(std::max<qsizetype>(0, dataFilePath.size() - 3)) +
           QStringLiteral("NVD");
}

namespace {

// The data file and its side files, saved and read as one unit.
FileSet dataFileSet(const QString& path) {
    QStringList members{path, LockFilePath(path), TestDataPath(path)};
    members.removeAll(QString()); // a path too short for a test data side file
    return FileSet(members);
}

// A save path that ends in ".dat" (any case) as it is, any other with ".dat" added.
QString DataFilePathFor(const QString& path) {
    return path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)
               ? path
               : path + QStringLiteral(".dat");
}

// A side file that is there but not a regular file refuses the whole load,
// after a message that names it; otherwise true, with the file's bytes when it
// could be read.
bool readSideFile(Document& doc, const QString& path, qint64 size, FileRead& file) {
    file = readRegularFile(path, size);
    if (file.outcome != FileRead::NotRegular) return true;
    doc.prompter().message(Msg::FileRefusal(path, file), Icon::None);
    return false;
}

} // namespace

bool ReadLockFile(Document& doc, const QString& dataFilePath) {
    FileRead file;
    if (!readSideFile(doc, LockFilePath(dataFilePath), LockFileSize, file)) return false;
    if (!file || file.bytes.size() != LockFileSize)
        doc.SavedLockFlags = LockFlagsRecord{};
    else
        unpackRecord(file.bytes, doc.SavedLockFlags);
    return true;
}

namespace {

enum class LoadKind { Open, Default, Fallback };

bool loadDataFile(Document& doc, const QString& path, LoadKind kind) {
    if (const FileSet set = dataFileSet(path); !set.recover()) {
        doc.prompter().message(Caption(Msg::FileError), Icon::None, {}, set.failure());
        return false;
    }
    const FileRead data = readRegularFile(path, DataFileSize);
    if (data.outcome == FileRead::NotRegular) {
        doc.prompter().message(Msg::FileRefusal(path, data), Icon::None);
        return false;
    }
    if (data.outcome == FileRead::Unreadable) {
        if (kind == LoadKind::Open)
            doc.prompter().message(Caption(Msg::FileError), Icon::None, {},
                                   FileFailureDetail(path, data.reason));
        else
            doc.CommitImage(); // the new document stays consistent with itself
        return false;
    }
    if (!data || data.bytes.size() != DataFileSize) {
        // A missing file has the system's reason; one of another length only its name.
        doc.prompter().message(Caption(Msg::FileVersionError), Icon::None, {},
                               FileFailureDetail(path, data.reason));
        return false;
    }
    // The side files are read before anything changes: one that is refused
    // leaves the document as it was.
    const LockFlagsRecord previousLocks = doc.SavedLockFlags;
    if (!ReadLockFile(doc, path)) return false;
    std::optional<TestDataValues> testData;
    if (doc.TestDataEnabled) {
        QString refusal;
        testData = ReadTestDataFile(TestDataPath(path), &refusal);
        if (!refusal.isEmpty()) {
            doc.SavedLockFlags = previousLocks;
            doc.prompter().message(refusal, Icon::None);
            return false;
        }
    }
    doc.SavedImage = unpackImage(data.bytes);
    if (kind == LoadKind::Fallback) {
        setModelRecord(doc.SavedImage, doc.ModelTagText, doc.BandText);
        doc.SavedImage.ChannelCount = 0;
    }
    if (testData) doc.SavedTestData = *testData;
    doc.RestoreImage();
    return true;
}

} // namespace

QStringList DataFileSetPaths(const QString& chosenPath) {
    const QString path = DataFilePathFor(chosenPath);
    return {path, LockFilePath(path), TestDataPath(path)};
}

bool OpenDataFile(Document& doc, const QString& path) {
    if (!loadDataFile(doc, path, LoadKind::Open)) return false;
    doc.CurFilePath = path;
    doc.Untitled = false;
    return true;
}

bool LoadDefaultFile(Document& doc, const QString& path) {
    return loadDataFile(doc, path, LoadKind::Default);
}

bool LoadFallbackDefault(Document& doc, const QString& path) {
    return loadDataFile(doc, path, LoadKind::Fallback);
}

bool SaveDataFile(Document& doc, const QString& chosenPath) {
    // The side files are named from the data file's last three characters.
    const QString path = DataFilePathFor(chosenPath);
    // The files are packed from a copy and the document is committed only once
    // they are written: a failed save leaves it as it was, unsaved changes and all.
    RadioImage image = doc.Image;
    setModelRecord(image, doc.ModelTagText, doc.BandText);
    QList<FileContent> files{{path, packImage(image)},
                             {LockFilePath(path), packRecord(doc.LockFlags)}};
    if (doc.TestDataEnabled) files.append({TestDataPath(path), PackTestData(doc.TestData)});
    if (const FileSet set = dataFileSet(path); !set.save(files)) {
        doc.prompter().message(Caption(Msg::FileError), Icon::None, {}, set.failure());
        return false;
    }
    doc.CommitImage();
    doc.CurFilePath = path;
    doc.Untitled = false;
    return true;
}

} // namespace zrp
