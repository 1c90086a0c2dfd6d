/*
 * Keeps the program's settings in files under `writableFile` paths: the port settings in the
 * "language" section of mysetup.ini, and three sticky flags in the 6-byte Setting.ini. Writes go
 * through `writeFileAtomically`, so a failed write leaves the old file in place. Refused reads
 * warn on stderr in English and fall back to zeros.
 */
#include "core/app/settings.h"

#include "core/app/file_read.h"
#include "core/app/ini_file.h"
#include "core/app/program_folder.h"

#include "core/lang/messages.h"

#include <QDebug>
#include <QSaveFile>

namespace zrp {

namespace {
const QString SetupSection = QStringLiteral("language");

int profileInt(const IniFile& ini, const QString& key) {
    bool ok = false;
    // A missing key, or a value that is not a whole number, reads as 0.
    const int v = ini.value(SetupSection, key).toInt(&ok);
    return ok ? v : 0;
}
} // namespace

QString mysetupPath() {
    return writableFile(QStringLiteral("language/mysetup.ini"));
}

PortSettings readPortSettings() {
    const IniFile ini = IniFile::load(mysetupPath());
    return {profileInt(ini, QStringLiteral("comPort")),
            profileInt(ini, QStringLiteral("Handshaking")),
            profileInt(ini, QStringLiteral("StopBit"))};
}

bool writeComPort(int comPort) {
    return writeProfileString(mysetupPath(), SetupSection, QStringLiteral("comPort"),
                              QString::number(comPort));
}

void warnIfRefused(const QString& path, const FileRead& read) {
    if (const QString text = Msg::FileRefusalText(path, read, LangEnglish); !text.isEmpty())
        qWarning().noquote() << text;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* failure) {
    QSaveFile f(path);
    // The write is buffered: only flush() reports a full disk, and commit() would not.
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush() && f.commit())
        return true;
    // `failure` gets the path and QSaveFile's reason. Before `commit` succeeds, the target file is
    // untouched.
    if (failure) *failure = FileFailureDetail(path, f.errorString());
    return false;
}

SettingFlags readSettingFlags() {
    const QString path = writableFile(QStringLiteral("Setting.ini"));
    const FileRead file = readRegularFile(path, SettingFlagsFileSize);
    warnIfRefused(path, file);
    // The size limit is the exact size, so a longer file is refused as too big. A refused or
    // shorter file gives all-zero flags.
    if (!file || file.bytes.size() < SettingFlagsFileSize) return {0, 0, 0};
    SettingFlags flags{};
    // Each flag is a little-endian byte pair: bytes 01 00 FF FF 00 00 give {1, -1, 0}.
    for (int k = 0; k < 3; ++k)
        flags[std::size_t(k)] =
            int16_t(uint8_t(file.bytes.at(2 * k)) | (uint8_t(file.bytes.at(2 * k + 1)) << 8));
    return flags;
}

bool writeSettingFlags(const SettingFlags& flags) {
    QByteArray bytes;
    // Written low byte first, the same layout `readSettingFlags` reads back.
    for (int16_t f : flags)
        bytes.append(char(f & 0xFF)).append(char((f >> 8) & 0xFF));
    return writeFileAtomically(writableFile(QStringLiteral("Setting.ini")), bytes);
}

bool decTableReadable() {
    // Only whether it can be read matters; its content is used by nothing.
    constexpr qint64 DecTableSizeLimit = 64 * 1024;
    const QString path = programFile(QStringLiteral("dec.tbl"));
    const FileRead file = readRegularFile(path, DecTableSizeLimit);
    warnIfRefused(path, file);
    // Readable means read in full and at least 107 bytes long.
    return file && file.bytes.size() >= 107;
}

} // namespace zrp
