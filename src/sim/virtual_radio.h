#pragma once

#include "sim/deadline_timer.h"
#include "sim/radio_protocol.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <deque>
#include <optional>

class QSocketNotifier;

namespace zrp {

struct RadioOptions {
    QByteArray memory;                  // 4096 bytes; empty: all FF with the default identification
    std::optional<QByteArray> modelTag; // 5 characters at A51..A55
    std::optional<quint8> band;         // A56
    std::optional<QByteArray> identity; // 7 bytes at A57..A5D
    std::optional<QByteArray> password; // up to 4 characters at ABC..ABF, FF after it
    bool paced = false;                 // true 9600 baud 8N1 timing both ways
    FaultPlan fault;
};

// The memory a radio with these options starts with.
QByteArray initialRadioMemory(const RadioOptions& options);

// A ZE614T on a pseudo-terminal. The program side opens slavePath() as its
// serial port; the radio answers from its memory in this thread's event loop,
// so a test can run it in-process and look at memory() afterwards.
class VirtualRadio : public QObject {
    Q_OBJECT
public:
    explicit VirtualRadio(const RadioOptions& options, QObject* parent = nullptr);
    ~VirtualRadio() override;

    // Opens the pseudo-terminal; false with errorString() when that fails.
    bool start();
    QString errorString() const { return error_; }
    QString slavePath() const { return slavePath_; }

    QByteArray memory() const { return protocol_.memory(); }
    int framesTaken() const { return protocol_.framesTaken(); }
    qint64 bytesReceived() const { return bytesReceived_; }
    qint64 bytesSent() const { return bytesSent_; }
    bool lineOpen() const { return master_ >= 0; }

    // Pulls the cable: closes the master side, the program's port sees a hang-up.
    void hangUp();

signals:
    void sessionEnded(); // "E" taken
    void lineClosed();

private:
    struct TimedByte {
        SteadyTime at; // when the byte has fully crossed the line
        char byte;
    };

    void closeLine();
    void readLine();
    void pump();
    void schedule(const RadioAction& action, SteadyTime taken);

    RadioProtocol protocol_;
    const std::chrono::nanoseconds byteTime_;
    QString error_;
    QString slavePath_;
    int master_ = -1;
    int heldSlave_ = -1; // keeps the master from seeing a hang-up between program runs
    QSocketNotifier* notifier_ = nullptr;
    DeadlineTimer wake_;
    std::deque<TimedByte> inbox_;
    std::deque<TimedByte> outbox_;
    SteadyTime inFreeAt_{};
    SteadyTime outFreeAt_{};
    qint64 bytesReceived_ = 0;
    qint64 bytesSent_ = 0;
};

} // namespace zrp
