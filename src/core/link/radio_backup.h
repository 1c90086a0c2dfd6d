#pragma once

#include "core/link/memory_map.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Backups of a radio's memory, made before it is written. A backup is kept
// twice: the raw 4096 bytes (".bin", the programming password replaced by FF:
// a backup never holds a secret) and an ordinary data file with its side
// files, exactly what a read of the radio saves, so it opens like any file.
namespace zrp {

class Prompter;

struct BackupFiles {
    QString memoryPath; // the .bin
    QString dataPath;   // the .dat beside it
};

// "<model>-<serial>-<UTC time>", e.g. "Z614T-2026121300000001-20261213T104207Z":
// the serial number from A90..A9F (letters and digits only), else the radio's
// identity bytes A57..A5D in hex.
QString BackupBaseName(const RadioBuf& memory, const QDateTime& utc);

// The memory with the password bytes ABC..ABF replaced by FF.
RadioBuf WithoutPassword(const RadioBuf& memory);

// Writes both forms into `folder` (created when missing). A backup never
// replaces another: "-2", "-3"... is added when the name is taken. nullopt
// with `error` set (the file and the system's reason) when anything failed;
// nothing is left behind then. `testDataEnabled` decides whether the data
// file gets its ".ted" companion, as for a read.
std::optional<BackupFiles> SaveBackup(const RadioBuf& memory, const QString& folder,
                                      bool testDataEnabled, Prompter& prompter, QString& error,
                                      const QDateTime& utc = QDateTime::currentDateTimeUtc());

// A backup's raw memory; nullopt with `error` set when the file is not one.
std::optional<RadioBuf> LoadBackup(const QString& path, QString& error);

} // namespace zrp
