#pragma once

#include <QByteArray>
#include <QString>

// The seam between the clone engine (no I/O of its own) and whatever carries its
// bytes: the serial link over a real port, or a scripted radio side in tests.
namespace zrp {

enum class LinkTimerId {
    LinkTimer, // 100 ms, paces the "PROGRAM" handshake
    WaitTimer, // 300 ms, supervises every other reply
};

// What the engine asks of the line. Calls happen on the one user-interface thread.
class CloneIo {
public:
    virtual ~CloneIo() = default;
    // Opens the selected port at 9600,N,8,1 without handshaking, receive threshold 1.
    // False when it cannot be opened; the engine then shows the message.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The byte count that raises one receive event.
    virtual void setThreshold(int bytes) = 0;
    // Clears the output and the input buffer.
    virtual void clearBuffers() = 0;
    virtual void send(const QByteArray& bytes) = 0;
    virtual void startTimer(LinkTimerId timer, int milliseconds) = 0;
    virtual void stopTimer(LinkTimerId timer) = 0;
    // The operating system's reason for the last failed open, for the cli.
    virtual QString openErrorDetail() const { return {}; }
};

// What the line delivers to the engine, one event at a time.
class CloneEvents {
public:
    virtual ~CloneEvents() = default;
    // Exactly the first `threshold` bytes that arrived since the last send or event;
    // bytes beyond the threshold are dropped before this is called.
    virtual void received(const QByteArray& bytes) = 0;
    virtual void timerExpired(LinkTimerId timer) = 0;
    // The line itself failed (a device that vanished, a write the system
    // refused): `reason` is the system's text. Lines that cannot fail never call it.
    virtual void lineFailed(const QString& reason) { Q_UNUSED(reason); }
};

// Sits between the engine and a line and passes everything through both ways;
// observers (a trace, a stopwatch) override the calls they look at and call
// the base to pass them on.
class CloneRelay : public CloneIo, public CloneEvents {
public:
    explicit CloneRelay(CloneIo& line) : line_(line) {}
    void setEvents(CloneEvents* events) { events_ = events; }

    bool open() override { return line_.open(); }
    void close() override { line_.close(); }
    bool isOpen() const override { return line_.isOpen(); }
    void setThreshold(int bytes) override { line_.setThreshold(bytes); }
    void clearBuffers() override { line_.clearBuffers(); }
    void send(const QByteArray& bytes) override { line_.send(bytes); }
    void startTimer(LinkTimerId timer, int milliseconds) override {
        line_.startTimer(timer, milliseconds);
    }
    void stopTimer(LinkTimerId timer) override { line_.stopTimer(timer); }
    QString openErrorDetail() const override { return line_.openErrorDetail(); }

    void received(const QByteArray& bytes) override { events_->received(bytes); }
    void timerExpired(LinkTimerId timer) override { events_->timerExpired(timer); }
    void lineFailed(const QString& reason) override { events_->lineFailed(reason); }

private:
    CloneIo& line_;
    CloneEvents* events_ = nullptr;
};

} // namespace zrp
