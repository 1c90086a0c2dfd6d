/*
 * Drives a serial port for the clone engine. It opens the port at 9600 baud, 8 data bits, no
 * parity, one stop bit and no flow control, sends frames, and hands received bytes and timer
 * expiries to the events sink. Input collects in pending_ until threshold_ bytes are there; that
 * many then go out as one reply. Any port error after opening closes the port and is reported
 * through lineFailed.
 */
#include "serial/serial_link.h"

#include "core/link/port_map.h"

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace zrp {

SerialLink::SerialLink(QObject* parent) : QObject(parent) {
    for (const LinkTimerId id : {LinkTimerId::LinkTimer, LinkTimerId::WaitTimer}) {
        QTimer& t = timer(id);
        t.setSingleShot(true);
        t.setTimerType(Qt::PreciseTimer);
        // Each timer only reports its expiry; with no sink set, the expiry is ignored.
        connect(&t, &QTimer::timeout, this, [this, id] {
            if (events_) events_->timerExpired(id);
        });
    }
    connect(&serial_, &QSerialPort::readyRead, this, &SerialLink::takeInput);
    connect(&serial_, &QSerialPort::errorOccurred, this, &SerialLink::portFailed);
}

void SerialLink::setComPort(int number) {
    setPort(comPortName(number));
}

bool SerialLink::open() {
    close();
    openError_.clear();
    const PortMap map;
    const QString device = resolvePortName(port_, map);
    // A name that resolves to no device fails before the port is touched, and openError_ names the
    // port and the map's ini file.
    if (device.isEmpty()) {
        openError_ = QStringLiteral("%1 is not mapped to a device in [ports] of %2")
                         .arg(port_, map.iniPath());
        return false;
    }
    device_ = device;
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
    // The result does not decide whether open succeeds.
    requestLowLatency(serial_.handle());
    // Every open starts with a one-byte threshold, whatever an earlier exchange set.
    threshold_ = 1;
    return true;
}

bool SerialLink::requestLowLatency(qintptr handle) {
#ifdef Q_OS_LINUX
    serial_struct settings{};
    if (::ioctl(int(handle), TIOCGSERIAL, &settings) != 0) return false;
    if (settings.flags & ASYNC_LOW_LATENCY) return true;
    settings.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(int(handle), TIOCSSERIAL, &settings) == 0;
#else
    Q_UNUSED(handle);
    return false;
#endif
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
    // On the line now, not on the next event-loop pass.
    serial_.clearError();
    // A short write, or a flush that fails with an error set, closes the port through
    // reportFailure. clearError beforehand keeps an earlier error from counting.
    if (serial_.write(bytes) != bytes.size() ||
        (!serial_.flush() && serial_.error() != QSerialPort::NoError))
        reportFailure(serial_.errorString());
}

void SerialLink::portFailed(QSerialPort::SerialPortError error) {
    switch (error) {
    // Timeouts and not-open errors are not treated as line failures.
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    case QSerialPort::OpenError: // open() reports it itself
    case QSerialPort::NotOpenError:
        return;
    default:
        reportFailure(serial_.errorString());
    }
}

void SerialLink::reportFailure(const QString& reason) {
    if (!serial_.isOpen()) return;
    const QString text = QStringLiteral("%1: %2").arg(device_, reason);
    // A device that vanished keeps failing; one report ends the exchange.
    serial_.close();
    pending_.clear();
    if (events_) events_->lineFailed(text);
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
    // With threshold 5 and 3 bytes waiting, 4 more arriving make 7: the first 5 go to received and
    // the other 2 are dropped. With no sink, bytes keep piling up in pending_.
    if (pending_.size() < threshold_ || !events_) return;
    const QByteArray reply = pending_.left(threshold_);
    pending_.clear();
    events_->received(reply);
}

} // namespace zrp
