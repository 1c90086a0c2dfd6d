#include "core/app/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zrp {

namespace {

QString executableFolder() {
    return QCoreApplication::applicationDirPath();
}

bool homeSet() {
    return !qgetenv("ZRP614TX_HOME").isEmpty();
}

bool portable() {
    return QFileInfo(QDir(executableFolder()).filePath("language")).isDir();
}

// Relative, so that a package unpacked under another prefix, or installed into a
// DESTDIR, still finds its data.
QString installedDataFolder() {
    return QDir::cleanPath(QDir(executableFolder()).filePath(QStringLiteral(ZRP_DATA_FROM_BINDIR)));
}

QString userConfigFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("zrp614tx"));
}

} // namespace

QString programFolder() {
    if (homeSet()) return QDir::cleanPath(QString::fromLocal8Bit(qgetenv("ZRP614TX_HOME")));
    if (portable()) return executableFolder();
    return installedDataFolder();
}

QString programFile(const QString& relative) {
    return QDir(programFolder()).filePath(relative);
}

bool programFolderInstalled() {
    return !homeSet() && !portable();
}

QString writableFile(const QString& relative) {
    if (!programFolderInstalled()) return programFile(relative);
    const QString path = QDir(userConfigFolder()).filePath(relative);
    if (QFileInfo::exists(path)) return path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString installedDefault = programFile(relative);
    // The copy keeps the installed file's read-only mode; the user's copy is written to.
    if (QFile::copy(installedDefault, path))
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    return path;
}

} // namespace zrp
