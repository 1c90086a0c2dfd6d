#pragma once

#include "core/app/settings.h"
#include "serial/serial_ports.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QTimer;

namespace zrp::ui {

// "Set COM": the port every link operation opens. The list shows "COM" and a
// number for each port of the machine and is filled again once a second, so
// cables plugged in or pulled show without reopening; beside it the selected
// port's device and description, and on Linux why this user may not open it.
// OK stores the choice as comPort (and in language/mysetup.ini).
class FrmComSet : public QDialog {
    Q_OBJECT
public:
    // `ports`: the program's port settings, whose comPort OK changes.
    explicit FrmComSet(PortSettings& ports, QWidget* parent = nullptr);

    // The number of the port shown in the list, 0 when none.
    int PortID() const;
    // Fills the list again, keeping the port shown while it is there.
    void refreshPorts();

    void done(int result) override;

private:
    void fillList(int wanted, QList<SerialPortItem> ports);
    void showDetails();
    void acceptChoice();

    QComboBox* list_;
    QLabel* device_;
    QLabel* description_;
    QLabel* access_;
    PortSettings& settings_;
    QTimer* refresh_;
    QList<SerialPortItem> ports_;
};

} // namespace zrp::ui
