#pragma once

#include "core/app/setting_flags.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The settings that outlive a run, in the program folder.
namespace zrp {

struct PortSettings {
    int comPort = 0;
    int handshaking = 0;
    int stopBit = 0;
};

QString mysetupPath(); // "language/mysetup.ini"

// comPort, "Handshaking" and "StopBit" of section "language"; a missing or
// non-numeric value reads as 0.
PortSettings readPortSettings();
bool writeComPort(int comPort);

// "Setting.ini": three 16-bit little-endian values; 0, 0, 0 when missing or short.
SettingFlags readSettingFlags();
bool writeSettingFlags(const SettingFlags& flags);

// Whether the first 107 bytes of "dec.tbl" can be read.
bool decTableReadable();

// Writes `bytes` as the whole content of `path`, through a temporary file so a
// failed write never destroys the old file.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);
// The same for files that belong together: every temporary file is written in
// full before the first one replaces its file, so a full disk or an unwritable
// path leaves all of the old files as they were.
struct FileContent {
    QString path;
    QByteArray bytes;
};
bool writeFilesAtomically(const QList<FileContent>& files);
// The whole file, or nothing when it cannot be opened.
std::optional<QByteArray> readWholeFile(const QString& path);

} // namespace zrp
