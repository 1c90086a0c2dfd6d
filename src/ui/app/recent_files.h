#pragma once

#include <QString>
#include <QStringList>

// The files the user opened or saved last, and the folder the file dialogs
// start in, kept in the per-user settings store.
namespace zrp::ui {

inline constexpr int MaxRecentFiles = 5;

// Absolute paths, the newest first.
QStringList RecentFiles();
// Puts the file first (once) and remembers its folder as the last used one.
void AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);

// The folder of the last file chosen, opened or saved; empty before the first.
QString LastUsedFolder();
void SetLastUsedFolder(const QString& folder);

} // namespace zrp::ui
