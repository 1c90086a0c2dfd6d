/*
 * Lets the user pick a serial port, and checks the machine's ports again every second while the
 * dialog is open. fillList replaces the list's contents with its signals blocked, then updates the
 * detail labels itself. refreshPorts refills only when the scan differs, keeping the port
 * currently shown. OK stores PortID in the shared PortSettings and writes it out when it is not 0;
 * done stops the timer however the dialog ends.
 */
#include "ui/link/frm_com_set.h"

#include "core/app/settings.h"
#include "core/lang/captions_common.h"
#include "core/lang/captions_link.h"
#include "core/link/port_map.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/text_field.h"
#include "ui/common/window_names.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace zrp::ui {

namespace {

constexpr int RefreshMs = 1000;

} // namespace

FrmComSet::FrmComSet(PortSettings& ports, QWidget* parent)
    : QDialog(parent), list_(new QComboBox(this)), device_(new QLabel(this)),
      description_(new QLabel(this)), access_(new QLabel(this)), settings_(ports),
      refresh_(new QTimer(this)) {
    setObjectName(WindowName::FrmComSet);
    setWindowTitle(Caption(PortDialogText::Title));
    list_->setObjectName(QStringLiteral("Combo1"));
    MoveFocusOnEnter(list_);
    device_->setObjectName(QStringLiteral("LabelDevice"));
    description_->setObjectName(QStringLiteral("LabelDescription"));
    access_->setObjectName(QStringLiteral("LabelAccess"));
    access_->setWordWrap(true);
    access_->setStyleSheet(QStringLiteral("color: #b00000"));
    for (QLabel* label : {device_, description_, access_})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* caption = new QLabel(Caption(PortDialogText::Port), this);
    caption->setObjectName(QStringLiteral("Label1"));
    refresh_->setObjectName(QStringLiteral("ReShowComPortTimer"));
    refresh_->setInterval(RefreshMs);

    auto* grid = new QGridLayout;
    grid->addWidget(caption, 0, 0);
    grid->addWidget(list_, 0, 1);
    auto* details = new QVBoxLayout;
    details->addWidget(device_);
    details->addWidget(description_);
    details->addWidget(access_);
    details->addStretch();
    grid->addLayout(details, 0, 2, 2, 1);
    grid->setColumnMinimumWidth(2, 220);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = AddDialogButton(buttons, this, "CommandOK", ButtonText::Ok);
    auto* cancel = AddDialogButton(buttons, this, "CommandCancel", ButtonText::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(list_, &QComboBox::currentIndexChanged, this, &FrmComSet::showDetails);
    connect(ok, &QPushButton::clicked, this, &FrmComSet::acceptChoice);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(refresh_, &QTimer::timeout, this, &FrmComSet::refreshPorts);

    // A new PortMap is made for each scan and lives only for the call.
    PortMap map;
    // The first fill selects the comPort stored in the settings if that port is present.
    fillList(settings_.comPort, availableSerialPorts(map));
    refresh_->start();
}

void FrmComSet::refreshPorts() {
    // The map is read again: another program may have mapped a port meanwhile.
    PortMap map;
    QList<SerialPortItem> ports = availableSerialPorts(map);
    // An unchanged list keeps the user's list as it is (an open drop-down included).
    if (ports != ports_) fillList(PortID(), std::move(ports));
}

void FrmComSet::fillList(int wanted, QList<SerialPortItem> ports) {
    ports_ = std::move(ports);
    {
        // Blocking the signals stops clear and addItems from calling showDetails part way through;
        // showDetails runs once afterwards instead.
        const QSignalBlocker quiet(list_);
        list_->clear();
        list_->addItems(portListItems(ports_));
        // When firstPort reports no port, nothing is selected.
        if (firstPort(ports_) < 1) {
            list_->setCurrentIndex(-1);
        } else {
            const int found = list_->findText(comPortName(wanted));
            // The wanted port is found by its name. If it is gone, the first entry is selected, so
            // asking for 3 with COM3 unplugged selects entry 0.
            list_->setCurrentIndex(found >= 0 ? found : 0);
        }
    }
    showDetails();
}

int FrmComSet::PortID() const {
    // With nothing selected the number is 0; otherwise it is parsed from the entry's text.
    return list_->currentIndex() < 0 ? 0 : comPortNumber(list_->currentText());
}

void FrmComSet::showDetails() {
    const int index = list_->currentIndex();
    // An index outside ports_ gives an empty item, so the detail labels go blank.
    const SerialPortItem port =
        index >= 0 && index < ports_.size() ? ports_[index] : SerialPortItem{};
    device_->setText(port.linkTarget.isEmpty()
                         ? port.devicePath
                         : QStringLiteral("%1 \u2192 %2").arg(port.devicePath, port.linkTarget));
    description_->setText(port.description);
    // An empty device path skips the access check.
    const DeviceAccess access =
        port.devicePath.isEmpty() ? DeviceAccess{} : checkDeviceAccess(port.devicePath);
    access_->setText(access.allowed ? QString()
                                    : Caption(PortDialogText::AccessWarning).arg(access.reason));
    // The warning takes space in the layout only when access is refused.
    access_->setVisible(!access.allowed);
}

void FrmComSet::acceptChoice() {
    int& comPort = settings_.comPort;
    // Choosing no port stores 0 in comPort but writes nothing out.
    comPort = PortID();
    if (comPort != 0) writeComPort(comPort);
    accept();
}

// Every way the dialog ends, OK, Cancel or closing the window, passes through done, so the timer
// always stops.
void FrmComSet::done(int result) {
    refresh_->stop();
    QDialog::done(result);
}

} // namespace zrp::ui
