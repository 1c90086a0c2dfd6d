#pragma once

#include <QByteArray>
#include <QString>

// Reading the files the program is given: only regular files, only up to a size
// that fits their kind. A FIFO would block the open or the read forever and a
// device such as /dev/zero never ends, so both are refused before any byte is read.
namespace zrp {

struct FileRead {
    enum Outcome { Read, Missing, NotRegular, TooBig, Unreadable };
    Outcome outcome = Missing;
    QByteArray bytes; // the whole file when read
    qint64 limit = 0; // the size allowed
    QString reason;   // the system's reason, when missing or unreadable

    explicit operator bool() const { return outcome == Read; }
};

// The whole of `path` when it is a regular file (symbolic links followed) of
// at most `maxSize` bytes; otherwise what stands in the way.
FileRead readRegularFile(const QString& path, qint64 maxSize);

// The system's reason for an errno value ("Permission denied").
QString ErrnoReason(int error);

// What a message about a file says on its second line: the file, and the
// system's reason when there is one ("/home/x/radio.dat: Permission denied").
QString FileFailureDetail(const QString& path, const QString& reason = {});

} // namespace zrp
