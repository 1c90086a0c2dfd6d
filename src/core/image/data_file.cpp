#include "core/image/data_file.h"

#include "core/app/prompter.h"
#include "core/app/settings.h"
#include "core/image/document.h"
#include "core/image/image_packing.h"
#include "core/lang/messages.h"
#include "core/service/test_data.h"

#include <QFileInfo>

namespace zrp {

QString LockFilePath(const QString& dataFilePath) {
    return dataFilePath.left(std::max<qsizetype>(0, dataFilePath.size() - 3)) +
           QStringLiteral("NVD");
}

void ReadLockFile(Document& doc, const QString& dataFilePath) {
    const auto bytes = readWholeFile(LockFilePath(dataFilePath));
    if (!bytes || bytes->size() != LockFileSize) {
        doc.SavedLockFlags = LockFlagsRecord{};
        return;
    }
    unpackRecord(*bytes, doc.SavedLockFlags);
}

namespace {

enum class LoadKind { Open, Default, Fallback };

bool loadDataFile(Document& doc, const QString& path, LoadKind kind) {
    if (const QFileInfo file(path); !file.isFile() || file.size() != DataFileSize) {
        doc.prompter().message(Caption(Msg::FileVersionError), Icon::None);
        return false;
    }
    const auto bytes = readWholeFile(path);
    if (!bytes || bytes->size() != DataFileSize) {
        if (kind == LoadKind::Open)
            doc.prompter().message(Caption(Msg::FileError), Icon::None);
        else
            doc.CommitImage(); // the new document stays consistent with itself
        return false;
    }
    doc.SavedImage = unpackImage(*bytes);
    if (kind == LoadKind::Fallback) {
        setModelRecord(doc.SavedImage, doc.ModelTagText, doc.BandText);
        doc.SavedImage.ChannelCount = 0;
    }
    ReadLockFile(doc, path);
    if (doc.TestDataEnabled)
        if (const auto values = ReadTestDataFile(TestDataPath(path))) doc.SavedTestData = *values;
    doc.RestoreImage();
    return true;
}

// A save path that ends in ".dat" (any case) as it is, any other with ".dat" added.
QString DataFilePathFor(const QString& path) {
    return path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)
               ? path
               : path + QStringLiteral(".dat");
}

} // namespace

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
    // A failed save must not make the document look saved: the saved state
    // goes back to what it was, so the unsaved-changes question still comes.
    const RadioImage previousImage = doc.SavedImage;
    const LockFlagsRecord previousLocks = doc.SavedLockFlags;
    const TestDataValues previousTestData = doc.SavedTestData;
    doc.CommitImage();
    // All files are written before any replaces its old one: the set on disk
    // stays the old one or becomes the new one, never a mix.
    QList<FileContent> files{{path, packImage(doc.SavedImage)},
                             {LockFilePath(path), packRecord(doc.SavedLockFlags)}};
    if (doc.TestDataEnabled) files.append({TestDataPath(path), PackTestData(doc.SavedTestData)});
    const bool written = writeFilesAtomically(files);
    if (!written) {
        doc.SavedImage = previousImage;
        doc.SavedLockFlags = previousLocks;
        doc.SavedTestData = previousTestData;
        doc.prompter().message(Caption(Msg::FileError), Icon::None);
        return false;
    }
    doc.CurFilePath = path;
    doc.Untitled = false;
    return true;
}

} // namespace zrp
