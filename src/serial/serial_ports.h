#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zrp {

class PortMap;

// One entry of the port list: its COM number and the device behind it.
struct SerialPortItem {
    int number = 0;
    QString devicePath;
    QString description;
    // The device a linked path leads to now (a link moved to a re-plugged
    // adapter leads elsewhere); empty when the path is no link.
    QString linkTarget;
    friend bool operator==(const SerialPortItem&, const SerialPortItem&) = default;
};

// The serial ports of this machine in number order. On Windows the system's COM
// names; elsewhere the devices QSerialPortInfo reports, each numbered through
// `map` (a device seen for the first time is given the lowest free number, which
// is written at once), plus the paths mapped by hand that exist.
QList<SerialPortItem> availableSerialPorts(PortMap& map);

// The list items: "COM" followed by each number.
QStringList portListItems(const QList<SerialPortItem>& ports);
// The first port whose number is not 0; 0 when there is none.
int firstPort(const QList<SerialPortItem>& ports);
bool portPresent(const QList<SerialPortItem>& ports, int number);

// Whether the current user may open a device for reading and writing, and if
// not, why in a few words ("not in group dialout").
struct DeviceAccess {
    bool allowed = true;
    QString reason;
};
DeviceAccess checkDeviceAccess(const QString& devicePath);

} // namespace zrp
