#pragma once

#include "sim/deadline_timer.h"
#include "sim/radio_protocol.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

class QSocketNotifier;

namespace zrp {

struct RadioOptions {
    QByteArray memory;                  // 4096 bytes; empty: all FF with the default identification
    std::optional<QByteArray> modelTag; // 5 characters at A51..A55
    std::optional<quint8> band;         // A56
    std::optional<QByteArray> identity; // 7 bytes at A57..A5D
    std::optional<QByteArray> serialNo; // up to 16 characters at A90..A9F, FF after it
    std::optional<QByteArray> password; // up to 4 characters at ABC..ABF, FF after it
    bool paced = false;                 // true 9600 baud 8N1 timing both ways
    FaultPlan fault;
    int sessionsBeforeUnplug = 0; // in a fleet: unplugged after this many sessions ended with
                                  // "E"; 0: only by nextRadio()
    std::chrono::milliseconds unplugTime{1000}; // in a fleet: how long nothing answers once
                                                // this radio is unplugged
};

// The memory a radio with these options starts with.
QByteArray initialRadioMemory(const RadioOptions& options);

// The radios of a fleet, in the order they are plugged in.
struct Fleet {
    explicit Fleet(QList<RadioOptions> radios) : radios(std::move(radios)) {}
    QList<RadioOptions> radios;
};

// `count` radios like `base`, radio i (from 0) with the identity and the serial
// number counted up by i from the base's (defaults 01020304050607 and
// "2026121300000001"), so that every radio tells itself apart.
Fleet numberedFleet(const RadioOptions& base, int count);

// A ZE614T on a pseudo-terminal. The program side opens slavePath() as its
// serial port; the radio answers from its memory in this thread's event loop,
// so a test can run it in-process and look at memory() afterwards.
//
// A fleet is several radios served one after another on the same terminal, as
// a dealer plugs them into one cable: the first is plugged in at start, and
// nextRadio() (or a radio's sessionsBeforeUnplug) unplugs the one on the line;
// for its unplugTime nothing answers at all, then the next radio is plugged in
// with its own memory, identity, serial number and faults. After the last one
// the line stays silent. Each radio keeps its memory, for memoryOf().
class VirtualRadio : public QObject {
    Q_OBJECT
public:
    explicit VirtualRadio(const RadioOptions& options, QObject* parent = nullptr);
    explicit VirtualRadio(const Fleet& fleet, QObject* parent = nullptr);
    ~VirtualRadio() override;

    // Opens the pseudo-terminal; false with errorString() when that fails.
    bool start();
    QString errorString() const { return error_; }
    QString slavePath() const { return slavePath_; }

    // The radio on the line, or the one unplugged last.
    QByteArray memory() const { return memoryOf(lastRadio_); }
    int framesTaken() const { return radios_[lastRadio_].framesTaken(); }
    qint64 bytesReceived() const { return bytesReceived_; }
    qint64 bytesSent() const { return bytesSent_; }
    bool lineOpen() const { return master_ >= 0; }

    int radioCount() const { return int(radios_.size()); }
    // Index (from 0) of the radio on the line; -1 while none is.
    int currentRadio() const { return current_; }
    // Radio `index`'s memory: as it is now, or as it was when it was unplugged.
    QByteArray memoryOf(int index) const { return radios_.at(index).memory(); }
    // Unplugs the radio on the line at once, even mid-reply; false when none is.
    bool nextRadio();

    // Pulls the cable: closes the master side, the program's port sees a hang-up.
    void hangUp();

signals:
    void sessionEnded();          // "E" taken
    void radioChanged(int index); // plugged in, or -1: unplugged
    void lineClosed();

private:
    struct TimedByte {
        SteadyTime at; // when the byte has fully crossed the line
        char byte;
    };

    void plugIn(int index);
    void unplug();
    void closeLine();
    void readLine();
    void pump();
    void schedule(const RadioAction& action, SteadyTime taken);
    bool vanishOnceRead(SteadyTime now);
    int unreadBytes() const;

    const QList<RadioOptions> fleet_;
    std::vector<RadioProtocol> radios_;
    int current_ = -1;
    int lastRadio_ = 0;
    int sessionsEnded_ = 0;
    bool unplugWhenSent_ = false;
    bool vanishing_ = false;
    std::optional<SteadyTime> vanishBy_;         // set once the vanishing reply is out
    std::optional<SteadyTime> vanishQuietSince_; // since the program's queue is empty
    std::optional<LineNoise> noise_;
    std::chrono::nanoseconds byteTime_{};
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
