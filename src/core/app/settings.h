#pragma once

#include "core/app/file_read.h"
#include "core/app/setting_flags.h"

#include <QByteArray>
#include <QString>

// The settings that outlive a run, in the program folder (per user when it is installed).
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
// failed write never destroys the old file. On failure `failure`, when given,
// names the file and the system's reason (FileFailureDetail).
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* failure = nullptr);
// Tells on stderr why a settings file was not read: settings are read before
// any window can show a message. Silent for a file that was read or is missing.
void warnIfRefused(const QString& path, const FileRead& read);

} // namespace zrp
