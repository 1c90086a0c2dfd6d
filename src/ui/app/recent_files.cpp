/*
 * Keeps the recent-file list and the last-used folder in a QSettings store named after the
 * application title, opening a fresh store on each call. Lists are cut to MaxRecentFiles both when
 * read and when written.
 */
#include "ui/app/recent_files.h"

#include "core/lang/captions_main.h"

#include <QFileInfo>
#include <QSettings>

namespace zrp::ui {

namespace {

const QString FilesKey = QStringLiteral("Recent/Files");
const QString FolderKey = QStringLiteral("Recent/Folder");

QSettings store() {
    return QSettings(QString::fromLatin1(AppTitle), QString::fromLatin1(AppTitle));
}

void storeFiles(const QStringList& files) {
    store().setValue(FilesKey, files.mid(0, MaxRecentFiles));
}

} // namespace

QStringList RecentFiles() {
    return store().value(FilesKey).toStringList().mid(0, MaxRecentFiles);
}

void AddRecentFile(const QString& path) {
    const QFileInfo file(path);
    QStringList files = RecentFiles();
    // Removing before prepending keeps each path once. With five paths stored, a new one pushes
    // the oldest past the cut in storeFiles.
    files.removeAll(file.absoluteFilePath());
    files.prepend(file.absoluteFilePath());
    storeFiles(files);
    SetLastUsedFolder(file.absolutePath());
}

void RemoveRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    storeFiles(files);
}

QString LastUsedFolder() {
    return store().value(FolderKey).toString();
}

void SetLastUsedFolder(const QString& folder) {
    store().setValue(FolderKey, folder);
}

} // namespace zrp::ui
