#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

// Shared by the desktop benchmarks: the offscreen platform, a program folder
// of their own laid out as the build lays it out, and the figures they print.
namespace zrp::bench {

// Before the application object exists.
inline void useOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The build's program folder: ZRP_PROGRAM_DIR, or "bin" beside the bench folder.
inline QString builtProgramDir() {
    const QString set = qEnvironmentVariable("ZRP_PROGRAM_DIR");
    if (!set.isEmpty()) return set;
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget())
        .dir()
        .filePath(QStringLiteral("../bin"));
}

// A copy of the build's program folder without its executables, made the
// program folder of this process (the program writes its settings there).
class ProgramFolder {
public:
    ProgramFolder() {
        const QString from = QDir(builtProgramDir()).absolutePath();
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo source(it.next());
            if (source.isExecutable()) continue;
            const QString target = dir_.filePath(source.absoluteFilePath().mid(from.size() + 1));
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(source.absoluteFilePath(), target);
        }
        qputenv("ZRP614TX_HOME", dir_.path().toLocal8Bit());
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// A value of /proc/self/status in kB ("VmHWM" is the peak resident size).
inline long statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ')[0].toLong();
    return -1;
}

struct Summary {
    double median, min, max;
};
inline Summary summarize(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

} // namespace zrp::bench
