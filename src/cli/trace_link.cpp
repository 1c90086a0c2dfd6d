#include "trace_link.h"

#include "cli.h"
#include "core/image/data_file.h"
#include "core/lang/messages.h"
#include "core/link/memory_map.h"

#include <QFileInfo>
#include <QTime>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace zrp::cli {

QByteArray PasswordMask::hex(const QByteArray& bytes) {
    constexpr int HeaderSize = 4; // 'W', address high, address low, length
    const QByteArray scan = tail_ + bytes;
    const qsizetype offset = tail_.size();
    std::vector<bool> secret(std::size_t(bytes.size()), false);
    QList<qsizetype> later;
    // `at` counts from the start of this piece; a byte of an earlier piece was
    // masked when that piece was written.
    const auto mark = [&](qsizetype at) {
        if (at >= bytes.size())
            later.append(at - bytes.size());
        else if (at >= 0)
            secret[std::size_t(at)] = true;
    };
    for (qsizetype at : ahead_)
        mark(at);
    // Every 'W' that starts a header is taken as a frame: a byte masked too
    // many costs nothing, a frame missed after line noise would show the password.
    for (qsizetype j = 0; j + HeaderSize <= scan.size(); ++j) {
        if (scan[j] != 'W') continue;
        const int address = uint8_t(scan[j + 1]) << 8 | uint8_t(scan[j + 2]);
        const int length = uint8_t(scan[j + 3]);
        for (int p = RadioAddr::Password; p < RadioAddr::Password + PasswordSize; ++p)
            if (p >= address && p < address + length) mark(j + HeaderSize + (p - address) - offset);
    }
    tail_ = scan.right(HeaderSize - 1);
    ahead_ = later;

    QByteArray hex = bytes.toHex(' ').toUpper();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (secret[std::size_t(i)]) hex.replace(3 * i, 2, "**");
    return hex;
}

void TracingLink::send(const QByteArray& bytes) {
    write("TX", sent_.hex(bytes));
    CloneRelay::send(bytes);
}

void TracingLink::received(const QByteArray& bytes) {
    write("RX", replies_.hex(bytes));
    CloneRelay::received(bytes);
}

void TracingLink::timerExpired(LinkTimerId timer) {
    write("--", timer == LinkTimerId::LinkTimer ? "LinkTimer expired" : "WaitTimer expired");
    CloneRelay::timerExpired(timer);
}

void TracingLink::write(const char* direction, const QByteArray& text) {
    out_.write(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1() + ' ' +
               direction + ' ' + text + '\n');
    out_.flush(); // a trace is read most when the run did not end well
}

namespace {

// Whether two names lead to the same file, also through links or other
// spellings of the path; a file that does not exist yet is compared by where
// it would be created.
bool sameFile(const QString& a, const QString& b) {
#ifndef Q_OS_WIN
    struct stat sa {
    }, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
    const auto where = [](const QString& path) {
        const QFileInfo info(path);
        if (info.exists()) return info.canonicalFilePath();
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return folder.isEmpty() ? info.absoluteFilePath()
                                : folder + QLatin1Char('/') + info.fileName();
    };
    return where(a) == where(b);
}

} // namespace

int openTraceFile(QFile& file, const QStringList& ownFiles, CliPrompter& prompter) {
    const QString path = file.fileName();
    for (const QString& own : ownFiles)
        if (sameFile(path, own)) {
            printError(
                QStringLiteral("--trace %1: this is a file of the command itself").arg(path));
            return ExitUsage;
        }
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        prompter.message(Msg::FileRefusal(path, {FileRead::NotRegular, {}, 0, {}}), Icon::Critical);
        return ExitFailed;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        prompter.message(Caption(Msg::FileError), Icon::Critical);
        printError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace zrp::cli
