/*
 * Lets COMn names stand for device paths on systems that have no COM ports, through the "ports"
 * section of an ini file (by default mysetupPath()). The constructor loads the mapping once. map()
 * writes a change to the file and only then into the in-memory map, and assign() picks the lowest
 * free number for a new path. resolvePortName turns a COM name into its mapped path on non-Windows
 * builds.
 */
#include "core/link/port_map.h"

#include "core/app/ini_file.h"
#include "core/app/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zrp {

namespace {

const QString PortsSection = QStringLiteral("ports");

} // namespace

QString comPortName(int number) {
    return QStringLiteral("COM%1").arg(number);
}

int comPortNumber(const QString& name) {
    if (!name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) return 0;
    // At most three characters after "COM" are read: "com12" gives 12, and "COMX" or "LPT1" give
    // 0.
    return name.mid(3, 3).trimmed().toInt();
}

PortMap::PortMap() : PortMap(defaultIniPath()) {}

PortMap::PortMap(const QString& iniPath) : iniPath_(iniPath) {
    for (const auto& [key, path] : IniFile::load(iniPath_).entries(PortsSection)) {
        const int number = comPortNumber(key);
        // Keys that are not COM names and entries with an empty path are skipped.
        if (number > 0 && !path.isEmpty()) entries_.insert(number, path);
    }
}

QString PortMap::defaultIniPath() {
    return mysetupPath();
}

int PortMap::numberOf(const QString& devicePath) const {
    // Gives 0 for a path that has no mapping.
    return entries_.key(devicePath, 0);
}

int PortMap::assign(const QString& devicePath) {
    if (const int known = numberOf(devicePath)) return known;
    // With COM1 and COM3 taken, the new path gets 2.
    int number = 1;
    while (entries_.contains(number))
        ++number;
    // Gives 0 when the file could not be read or saved.
    return map(number, devicePath) ? number : 0;
}

bool PortMap::map(int number, const QString& devicePath) {
    // Re-read so that a mapping written by another program meanwhile survives.
    std::optional<IniFile> file = IniFile::read(iniPath_);
    if (!file) return false;
    // An empty path removes the mapping instead of storing it.
    if (devicePath.isEmpty())
        file->remove(PortsSection, comPortName(number));
    else
        file->setValue(PortsSection, comPortName(number), devicePath);
    if (!QDir().mkpath(QFileInfo(iniPath_).absolutePath()) || !file->save(iniPath_)) return false;
    // The in-memory map changes only after the save succeeded, so it keeps matching the file.
    if (devicePath.isEmpty())
        entries_.remove(number);
    else
        entries_.insert(number, devicePath);
    return true;
}

QString resolvePortName(const QString& port, const PortMap& map) {
#ifdef Q_OS_WIN
    Q_UNUSED(map);
    // On Windows, port names are real and are used as given.
    return port;
#else
    static const QRegularExpression comName(QStringLiteral("^COM\\d{1,3}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Only COM1..COM999, in any letter case, are looked up; any other name passes through
    // unchanged.
    if (!comName.match(port).hasMatch()) return port;
    return map.devicePath(comPortNumber(port));
#endif
}

} // namespace zrp
