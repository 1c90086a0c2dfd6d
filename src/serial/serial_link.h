#pragma once

#include "core/link/clone_io.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

namespace zrp {

// The clone engine's line over a real serial port and the two timers, shared by
// the desktop program and the cli. Like the receive event of a classic serial
// control, input is gathered until the receive threshold's count of bytes has
// arrived; then exactly that many bytes go to the events sink and the rest of
// what has arrived is dropped.
class SerialLink : public QObject, public CloneIo {
    Q_OBJECT
public:
    explicit SerialLink(QObject* parent = nullptr);

    void setEvents(CloneEvents* events) { events_ = events; }
    // The port the next open() uses: "COMn" (resolved through [ports] of
    // language/mysetup.ini at open time) or a device path.
    void setPort(const QString& port) { port_ = port; }
    void setComPort(int number);
    QString port() const { return port_; }

    bool open() override;
    void close() override;
    bool isOpen() const override { return serial_.isOpen(); }
    void setThreshold(int bytes) override { threshold_ = bytes; }
    void clearBuffers() override;
    void send(const QByteArray& bytes) override;
    void startTimer(LinkTimerId timer, int milliseconds) override;
    void stopTimer(LinkTimerId timer) override;
    QString openErrorDetail() const override { return openError_; }
    // Every byte taken from the port so far, handed over or dropped.
    qint64 bytesReceived() const { return bytesReceived_; }

protected:
    // Asks the driver of the open port (its native handle) to hand received
    // bytes on at once: USB serial adapters otherwise hold them for a latency
    // timer (often 16 ms), which adds up over the acknowledged blocks of a
    // write. False where the platform or driver does not support it; the port
    // works on either way.
    virtual bool requestLowLatency(qintptr handle);

private:
    void takeInput();
    void portFailed(QSerialPort::SerialPortError error);
    void reportFailure(const QString& reason);
    QTimer& timer(LinkTimerId id) { return id == LinkTimerId::LinkTimer ? linkTimer_ : waitTimer_; }

    QSerialPort serial_;
    QTimer linkTimer_;
    QTimer waitTimer_;
    CloneEvents* events_ = nullptr;
    QString port_;
    QString device_; // what port_ resolved to at the last open
    QString openError_;
    QByteArray pending_;
    int threshold_ = 1;
    qint64 bytesReceived_ = 0;
};

} // namespace zrp
