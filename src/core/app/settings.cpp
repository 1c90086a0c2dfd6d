#include "core/app/settings.h"

#include "core/app/ini_file.h"
#include "core/app/program_folder.h"

#include <QFile>
#include <QSaveFile>
#include <memory>
#include <vector>

namespace zrp {

namespace {
const QString SetupSection = QStringLiteral("language");

int profileInt(const IniFile& ini, const QString& key) {
    bool ok = false;
    const int v = ini.value(SetupSection, key).toInt(&ok);
    return ok ? v : 0;
}
} // namespace

QString mysetupPath() { return programFile(QStringLiteral("language/mysetup.ini")); }

PortSettings readPortSettings() {
    const IniFile ini = IniFile::load(mysetupPath());
    return {profileInt(ini, QStringLiteral("comPort")), profileInt(ini, QStringLiteral("Handshaking")),
            profileInt(ini, QStringLiteral("StopBit"))};
}

bool writeComPort(int comPort) {
    return writeProfileString(mysetupPath(), SetupSection, QStringLiteral("comPort"),
                              QString::number(comPort));
}

std::optional<QByteArray> readWholeFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
    return writeFilesAtomically({{path, bytes}});
}

bool writeFilesAtomically(const QList<FileContent>& files) {
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const FileContent& file : files) {
        auto& f = pending.emplace_back(std::make_unique<QSaveFile>(file.path));
        // The write is buffered: only flush() reports a full disk, and commit() would not.
        if (!f->open(QIODevice::WriteOnly) || f->write(file.bytes) != file.bytes.size() ||
            !f->flush())
            return false; // the temporary files are removed with their QSaveFile
    }
    bool committed = true;
    for (auto& f : pending)
        committed = f->commit() && committed;
    return committed;
}

SettingFlags readSettingFlags() {
    const auto bytes = readWholeFile(programFile(QStringLiteral("Setting.ini")));
    if (!bytes || bytes->size() < 6)
        return {0, 0, 0};
    SettingFlags flags{};
    for (int k = 0; k < 3; ++k)
        flags[std::size_t(k)] =
            int16_t(uint8_t(bytes->at(2 * k)) | (uint8_t(bytes->at(2 * k + 1)) << 8));
    return flags;
}

bool writeSettingFlags(const SettingFlags& flags) {
    QByteArray bytes;
    for (int16_t f : flags)
        bytes.append(char(f & 0xFF)).append(char((f >> 8) & 0xFF));
    return writeFileAtomically(programFile(QStringLiteral("Setting.ini")), bytes);
}

bool decTableReadable() {
    QFile f(programFile(QStringLiteral("dec.tbl")));
    return f.open(QIODevice::ReadOnly) && f.read(107).size() == 107;
}

} // namespace zrp
