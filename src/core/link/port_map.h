#pragma once

#include <QMap>
#include <QString>

namespace zrp {

// "COM" followed by the number, as the port list shows it.
QString comPortName(int number);
// The number of a port name: the text from its 4th character on, at most three
// characters, trimmed; 0 when the name does not start with "COM" or that text is
// not a number.
int comPortNumber(const QString& name);

// The numbers that stand for device paths on systems without COM names: section
// [ports] of language/mysetup.ini, "COM3=/dev/ttyUSB0". A device seen for the
// first time gets the lowest free number, so numbers stay put while cables come
// and go; any path (a pseudo-terminal, say) can be mapped by hand.
class PortMap {
public:
    // The map of the programs' own language/mysetup.ini (mysetupPath()).
    PortMap();
    explicit PortMap(const QString& iniPath);

    static QString defaultIniPath();
    QString iniPath() const { return iniPath_; }

    QMap<int, QString> entries() const { return entries_; }
    QString devicePath(int number) const { return entries_.value(number); }
    int numberOf(const QString& devicePath) const; // 0 when not mapped

    // The number of `devicePath`: the one it has, else the lowest free number,
    // written to the file at once. 0 when the file cannot be written.
    int assign(const QString& devicePath);
    // Maps `number` to `devicePath` (an empty path removes the mapping) and writes it.
    bool map(int number, const QString& devicePath);

private:
    QString iniPath_;
    QMap<int, QString> entries_;
};

// The device the user means by `port`: "COMn" through the map (on Windows the
// name itself); any other text is already a device path. Empty when "COMn" is
// not mapped.
QString resolvePortName(const QString& port, const PortMap& map);

} // namespace zrp
