#pragma once

#include <QString>

// Data files: the packed image (exactly 8235 bytes), its 8-byte lock side file
// (".NVD") and, with test data on, the ".ted" companion.
namespace zrp {

class Document;

// The side file of a data file: its last three characters replaced by "NVD".
QString LockFilePath(const QString& dataFilePath);

// The user's Open: loads the file into the document. False (after the message)
// when it is refused or unreadable; the document then is as it was. Showing the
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

void ReadLockFile(Document& doc, const QString& dataFilePath);

} // namespace zrp
