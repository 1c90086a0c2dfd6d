#include "core/app/file_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#ifndef Q_OS_WIN
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zrp {

QString ErrnoReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString FileFailureDetail(const QString& path, const QString& reason) {
    const QString file = QDir::toNativeSeparators(path);
    return reason.isEmpty() ? file : file + QStringLiteral(": ") + reason;
}

#ifdef Q_OS_WIN

FileRead readRegularFile(const QString& path, qint64 maxSize) {
    FileRead result;
    const QFileInfo info(path);
    if (!info.exists()) {
        QFile missing(path);
        (void)missing.open(QIODevice::ReadOnly); // fails: for the system's reason
        result.reason = missing.errorString();
        return result;
    }
    if (!info.isFile()) return {FileRead::NotRegular, {}, 0, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {FileRead::Unreadable, {}, 0, file.errorString()};
    if (file.size() > maxSize) return {FileRead::TooBig, {}, maxSize, {}};
    QByteArray bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize) return {FileRead::TooBig, {}, maxSize, {}};
    if (file.error() != QFileDevice::NoError)
        return {FileRead::Unreadable, {}, 0, file.errorString()};
    return {FileRead::Read, bytes, maxSize, {}};
}

#else

namespace {
FileRead unreadable(int error) {
    return {FileRead::Unreadable, {}, 0, ErrnoReason(error)};
}
} // namespace

FileRead readRegularFile(const QString& path, qint64 maxSize) {
    // Without O_NONBLOCK the open of a FIFO waits for a writer; the type is
    // checked on the open file, so nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? FileRead{FileRead::Missing, {}, 0, ErrnoReason(errno)}
                               : unreadable(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return unreadable(errno);
    if (!S_ISREG(st.st_mode)) return {FileRead::NotRegular, {}, 0, {}};
    if (st.st_size > maxSize) return {FileRead::TooBig, {}, maxSize, {}};
    // Read on past the size found: a file that grew since fstat must still stop
    // at the limit, and one byte more than allowed shows it.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxSize) break;
            bytes.resize(qsizetype(std::min(maxSize + 1, 2 * filled)));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable(errno);
        if (n == 0) break;
        filled += n;
    }
    if (filled > maxSize) return {FileRead::TooBig, {}, maxSize, {}};
    bytes.truncate(filled);
    return {FileRead::Read, bytes, maxSize, {}};
}

#endif

} // namespace zrp
