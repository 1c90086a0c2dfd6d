#pragma once

#include <QString>
#include <QStringList>

// Data files: the packed image (exactly 8235 bytes), its 8-byte lock side file
// (".NVD") and, with test data on, the ".ted" companion.
namespace zrp {

class Document;

// The side file of a data file: its last three characters replaced by "NVD".
QString LockFilePath(const QString& dataFilePath);

// The files a save to `chosenPath` writes: the data file (".dat" added unless
// the name ends in it, any case), its lock side file and its test data side file.
QStringList DataFileSetPaths(const QString& chosenPath);

// The user's Open: loads the file into the document. False (after the message)
// when it is refused or unreadable; the document then is as it was. A save of
// this file that was cut short is completed or undone first. Showing the
// result (channel table, title) is the caller's.
bool OpenDataFile(Document& doc, const QString& path);
// Save and Save As: writes the document to `path`, with ".dat" added unless it
// ends in ".dat" (any case); that path becomes CurFilePath. False (after "file error.") when any
// file could not be written; the old files then stay as they were.
bool SaveDataFile(Document& doc, const QString& path);
// A default file of the current band, loaded without window work.
bool LoadDefaultFile(Document& doc, const QString& path);
// A default file of another band: its settings, none of its channels.
bool LoadFallbackDefault(Document& doc, const QString& path);

// The lock values of a data file's side file into SavedLockFlags: the start
// values when it is missing or not 8 bytes long. False (after a message that
// names it, SavedLockFlags unchanged) when it is there but not a regular file.
bool ReadLockFile(Document& doc, const QString& dataFilePath);

} // namespace zrp
