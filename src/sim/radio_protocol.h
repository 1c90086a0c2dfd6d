#pragma once

#include <QByteArray>
#include <optional>

namespace zrp {

inline constexpr int RadioMemorySize = 4096;

// Faults the virtual radio can inject, each hitting the reply to one numbered
// command frame (frames are counted from 1 since the radio started, every
// "PROGRAM" included).
enum class RadioFault {
    None,
    NoAnswer,     // never answers anything
    SilentAfter,  // answers frames 1..n, then nothing
    WrongAddress, // the reply to read frame n echoes the next block's address
    ShortReply,   // the reply to frame n lacks its last byte
    LongReply,    // the reply to frame n carries a stray byte at its end
    Garbage,      // the reply to frame n is replaced by bytes of the same length
    NoFinalAck,   // "E" is not acknowledged
    LateReply,    // the reply to frame n leaves `lateMs` late
    HangUp,       // the line is closed when frame n arrives
};

struct FaultPlan {
    RadioFault kind = RadioFault::None;
    int frame = 1;
    int lateMs = 400;
};

// What the radio does once it has taken a whole command frame.
struct RadioAction {
    QByteArray reply; // empty: no answer
    int delayMs = 0;
    bool hangUp = false;
};

// The radio's side of the clone protocol over its 4096-byte memory, one byte at
// a time, without any I/O: "PROGRAM" opens a session and is acknowledged, 02
// gives the identification, 'R' and 'W' read and store memory, 06 and "E" are
// acknowledged ("E" also ends the session). Bytes that start no known frame are
// skipped so the radio finds the next frame again.
class RadioProtocol {
public:
    RadioProtocol(QByteArray memory, FaultPlan fault);

    std::optional<RadioAction> take(char byte);

    const QByteArray& memory() const { return memory_; }
    // 'P', then A51..A5D of the memory: model tag, band byte, identity bytes.
    QByteArray identification() const;
    int framesTaken() const { return framesTaken_; }
    bool inSession() const { return inSession_; }

private:
    bool frameComplete() const;
    QByteArray answer(const QByteArray& frame);
    RadioAction withFault(const QByteArray& frame, QByteArray reply) const;

    QByteArray memory_;
    FaultPlan fault_;
    QByteArray pending_;
    int framesTaken_ = 0;
    bool inSession_ = false;
};

} // namespace zrp
