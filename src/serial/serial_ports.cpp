/*
 * Lists the serial ports a user can pick by COM number, and checks whether the user may open a
 * device. On Windows the system's port names give the numbers. Elsewhere each detected device gets
 * a number from the port map, and mapped devices that exist but were not detected are added as
 * well. The list is sorted by number, and a device that is a symlink carries its resolved target.
 */
#include "serial/serial_ports.h"

#include "core/link/port_map.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zrp {

QList<SerialPortItem> availableSerialPorts(PortMap& map) {
    QList<SerialPortItem> ports;
    const auto detected = QSerialPortInfo::availablePorts();
#ifdef Q_OS_WIN
    for (const QSerialPortInfo& info : detected)
        ports.append({comPortNumber(info.portName()), info.portName(), info.description(), {}});
#else
    for (const QSerialPortInfo& info : detected) {
        // A zero from assign leaves the device out of the list.
        if (const int number = map.assign(info.systemLocation()))
            ports.append({number, info.systemLocation(), info.description(), {}});
    }
    const QMap<int, QString> mapped = map.entries();
    for (auto it = mapped.begin(); it != mapped.end(); ++it) {
        const bool listed = std::any_of(ports.begin(), ports.end(), [&](const SerialPortItem& p) {
            return p.number == it.key();
        });
        // A mapped path is added only if it exists, and then without a description.
        if (!listed && QFileInfo::exists(it.value())) ports.append({it.key(), it.value(), {}, {}});
    }
#endif
    for (SerialPortItem& port : ports) {
        const QFileInfo device(port.devicePath);
        if (device.isSymLink()) port.linkTarget = device.canonicalFilePath();
    }
    std::sort(ports.begin(), ports.end(),
              [](const SerialPortItem& a, const SerialPortItem& b) { return a.number < b.number; });
    return ports;
}

QStringList portListItems(const QList<SerialPortItem>& ports) {
    QStringList items;
    for (const SerialPortItem& port : ports)
        items.append(comPortName(port.number));
    return items;
}

int firstPort(const QList<SerialPortItem>& ports) {
    for (const SerialPortItem& port : ports)
        if (port.number != 0) return port.number;
    return 0;
}

bool portPresent(const QList<SerialPortItem>& ports, int number) {
    return std::any_of(ports.begin(), ports.end(),
                       [number](const SerialPortItem& p) { return p.number == number; });
}

DeviceAccess checkDeviceAccess(const QString& devicePath) {
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(devicePath);
    // Both read and write access are needed; on success the default DeviceAccess is returned.
    if (::access(path.constData(), R_OK | W_OK) == 0) return {};
    const int error = errno;
    struct stat status {};
    if (error == EACCES && ::stat(path.constData(), &status) == 0 &&
        (status.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP)) {
        // The group may use the device, so the user is not (yet) one of its members.
        if (const group* owner = ::getgrgid(status.st_gid))
            return {false,
                    QStringLiteral("not in group %1").arg(QString::fromLocal8Bit(owner->gr_name))};
    }
    // Any other failure, or a group with no name entry, falls back to the system's text for errno,
    // which was saved before stat and getgrgid could change it.
    return {false, qt_error_string(error)};
#else
    Q_UNUSED(devicePath);
    return {};
#endif
}

} // namespace zrp
