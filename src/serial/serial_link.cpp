#include "serial/serial_link.h"

#include "core/link/port_map.h"

namespace zrp {

SerialLink::SerialLink(QObject* parent) : QObject(parent) {
    for (const LinkTimerId id : {LinkTimerId::LinkTimer, LinkTimerId::WaitTimer}) {
        QTimer& t = timer(id);
        t.setSingleShot(true);
        t.setTimerType(Qt::PreciseTimer);
        connect(&t, &QTimer::timeout, this, [this, id] {
            if (events_) events_->timerExpired(id);
        });
    }
    connect(&serial_, &QSerialPort::readyRead, this, &SerialLink::takeInput);
}

void SerialLink::setComPort(int number) {
    setPort(comPortName(number));
}

bool SerialLink::open() {
    close();
    openError_.clear();
    const PortMap map;
    const QString device = resolvePortName(port_, map);
    if (device.isEmpty()) {
        openError_ = QStringLiteral("%1 is not mapped to a device in [ports] of %2")
                         .arg(port_, map.iniPath());
        return false;
    }
    serial_.setPortName(device);
    serial_.setBaudRate(QSerialPort::Baud9600);
    serial_.setDataBits(QSerialPort::Data8);
    serial_.setParity(QSerialPort::NoParity);
    serial_.setStopBits(QSerialPort::OneStop);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
    if (!serial_.open(QIODevice::ReadWrite)) {
        openError_ = QStringLiteral("%1: %2").arg(device, serial_.errorString());
        return false;
    }
    threshold_ = 1;
    return true;
}

void SerialLink::close() {
    if (serial_.isOpen()) serial_.close();
    pending_.clear();
}

void SerialLink::clearBuffers() {
    if (serial_.isOpen()) serial_.clear(QSerialPort::AllDirections);
    pending_.clear();
}

void SerialLink::send(const QByteArray& bytes) {
    if (!serial_.isOpen()) return;
    // A reply is only ever one to the frame just sent.
    serial_.clear(QSerialPort::Input);
    pending_.clear();
    serial_.write(bytes);
    serial_.flush(); // on the line now, not on the next event-loop pass
}

void SerialLink::startTimer(LinkTimerId id, int milliseconds) {
    timer(id).start(milliseconds);
}

void SerialLink::stopTimer(LinkTimerId id) {
    timer(id).stop();
}

void SerialLink::takeInput() {
    const QByteArray input = serial_.readAll();
    bytesReceived_ += input.size();
    pending_.append(input);
    if (pending_.size() < threshold_ || !events_) return;
    const QByteArray reply = pending_.left(threshold_);
    pending_.clear();
    events_->received(reply);
}

} // namespace zrp
