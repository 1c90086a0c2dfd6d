#pragma once

#include <QString>

// The desktop program's safety steps around a read or write, kept in the
// per-user settings store (section "Safety"). All on by default but the
// review of changes; with all off, Read and Write do exactly their classic
// steps.
namespace zrp {

struct SafetySettings {
    bool checkBeforeWrite = true;        // refuse to write a document with errors
    bool backupBeforeWrite = true;       // read and keep the radio's memory first
    QString backupFolder;                // empty: defaultBackupFolder()
    bool verifyAfterWrite = true;        // read back what was written and compare
    bool readTwice = true;               // accept a read only when two reads agree
    bool showChangesBeforeWrite = false; // read the radio, list the changes, ask

    friend bool operator==(const SafetySettings&, const SafetySettings&) = default;
};

// The user's data folder of this program, "backups" in it.
QString defaultBackupFolder();
// The folder backups go to: the chosen one, else the default.
QString backupFolderOf(const SafetySettings& settings);

SafetySettings readSafetySettings();
void writeSafetySettings(const SafetySettings& settings);

} // namespace zrp
