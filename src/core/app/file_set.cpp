#include "core/app/file_set.h"

#include "core/app/file_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zrp {

namespace {

// Far more than the names of a few files.
constexpr qint64 CommitRecordSizeLimit = 4096;

QString temporaryPath(const QString& member) {
    return member + QStringLiteral("~new");
}

bool exists(const QString& path) {
    // A dangling symbolic link is there too: it would be followed when written.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// Writes a new file that is on the disk, not only in a cache, when this
// returns empty; otherwise the system's reason why not.
QString writeDurably(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // NewOnly: a FIFO or a link put in the file's place is never written through.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
#ifdef Q_OS_WIN
    const bool durable = _commit(file.handle()) == 0;
#else
    const bool durable = ::fsync(file.handle()) == 0;
#endif
    return durable ? QString() : ErrnoReason(errno);
}

// Replaces `to` by `from` in one step: a reader sees the one or the other.
bool replaceFile(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// Makes the renames and removals in a folder durable (POSIX: they live in the
// folder's own entries; Windows writes them through with each move).
void syncFolder([[maybe_unused]] const QString& folder) {
#ifndef Q_OS_WIN
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#endif
}

} // namespace

FileSet::FileSet(QStringList members) : members_(std::move(members)) {}

bool FileSet::failed(const QString& path, const QString& reason) const {
    failure_ = FileFailureDetail(path, reason);
    return false;
}

QString FileSet::commitRecordPath() const {
    return members_.constFirst() + QStringLiteral("~commit");
}

void FileSet::removeTemporaryFiles() const {
    for (const QString& member : members_)
        QFile::remove(temporaryPath(member));
    QFile::remove(temporaryPath(commitRecordPath()));
}

bool FileSet::rollForward() const {
    const FileRead record = readRegularFile(commitRecordPath(), CommitRecordSizeLimit);
    if (!record) return failed(commitRecordPath(), record.reason);
    const QStringList saved = QString::fromUtf8(record.bytes).split(QLatin1Char('\n'));
    for (const QString& member : members_) {
        const QString temporary = temporaryPath(member);
        // Only the record's files are new; a temporary file of another member
        // is left over from a save that never committed.
        if (!saved.contains(QFileInfo(member).fileName()))
            QFile::remove(temporary);
        else if (exists(temporary) && !replaceFile(temporary, member))
            return failed(member, qt_error_string());
    }
    syncFolder(QFileInfo(commitRecordPath()).absolutePath());
    QFile done(commitRecordPath());
    return done.remove() || failed(done.fileName(), done.errorString());
}

bool FileSet::recover() const {
    if (exists(commitRecordPath())) return rollForward();
    removeTemporaryFiles();
    return true;
}

bool FileSet::save(const QList<FileContent>& files) const {
    if (!recover()) return false;
    QStringList names;
    QString failedPath;
    QString reason;
    for (const FileContent& file : files) {
        Q_ASSERT(members_.contains(file.path));
        names.append(QFileInfo(file.path).fileName());
        if (!failedPath.isEmpty()) continue;
        // A folder in a file's place could not be replaced once committed.
        reason = QFileInfo(file.path).isDir() ? ErrnoReason(EISDIR)
                                              : writeDurably(temporaryPath(file.path), file.bytes);
        if (!reason.isEmpty()) failedPath = file.path;
    }
    const QString record = commitRecordPath();
    const QString folder = QFileInfo(record).absolutePath();
    if (failedPath.isEmpty()) {
        reason = writeDurably(temporaryPath(record), names.join(QLatin1Char('\n')).toUtf8());
        if (!reason.isEmpty()) failedPath = record;
    }
    syncFolder(folder);
    if (failedPath.isEmpty() && !replaceFile(temporaryPath(record), record)) {
        failedPath = record;
        reason = qt_error_string();
    }
    if (!failedPath.isEmpty()) {
        removeTemporaryFiles(); // after the reason was taken: it may change errno
        return failed(failedPath, reason);
    }
    syncFolder(folder);
    return rollForward();
}

} // namespace zrp
