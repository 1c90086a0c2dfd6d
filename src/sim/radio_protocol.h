#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <optional>

namespace zrp {

inline constexpr int RadioMemorySize = 4096;

// Faults the virtual radio can inject, each hitting the reply to one numbered
// command frame (frames are counted from 1 since the radio started, every
// "PROGRAM" included), unless said otherwise.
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
    StoreWrong,   // the n-th written block (counted over 'W' frames) is stored with one bit
                  // changed, and acknowledged as usual
    FlipRead,     // one data byte of the reply to read frame n is flipped (header intact), and
                  // every later read of that block flips another byte: no two reads agree
    FlipReadOnce, // only the reply to read frame n is flipped: a re-read gives the true bytes
    Vanish,       // once the reply to frame n has been read, the terminal goes away
    Noise,        // each byte crossing the line, both ways, is flipped or repeated with the
                  // probability `noiseRate` (see LineNoise)
};

struct FaultPlan {
    RadioFault kind = RadioFault::None;
    int frame = 1;
    int lateMs = 400;
    double noiseRate = 0;
    quint32 seed = 0; // of the noise, so that a run can be repeated
};

// What the radio does once it has taken a whole command frame.
struct RadioAction {
    QByteArray reply; // empty: no answer
    int delayMs = 0;
    bool hangUp = false;
    bool vanish = false; // the terminal goes away once the reply has been read
};

// Noise on the line: each byte crossing it is, with probability `rate`, changed
// in one bit or sent twice. Each direction draws from its own generator, so what
// one direction carries does not depend on how the other's bytes were timed.
class LineNoise {
public:
    enum Direction { ToRadio, FromRadio };

    LineNoise(double rate, quint32 seed);
    // The byte as it arrives: itself, changed, or twice.
    QByteArray cross(Direction direction, char byte);

private:
    double rate_;
    QRandomGenerator random_[2];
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
    RadioAction withFault(const QByteArray& frame, QByteArray reply);
    bool flipsRead(const QByteArray& frame) const;

    QByteArray memory_;
    FaultPlan fault_;
    QByteArray pending_;
    int framesTaken_ = 0;
    int blocksWritten_ = 0;
    QByteArray flippedRequest_; // the read frame whose replies come back flipped
    int flips_ = 0;
    bool inSession_ = false;
};

} // namespace zrp
