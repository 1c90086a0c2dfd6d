/*
 * The radio side of the clone protocol, without I/O. take() gathers bytes in pending_ until
 * frameComplete() sees a whole frame, answer() builds the reply and updates memory and session
 * state, and withFault() then bends that reply according to the FaultPlan. framesTaken_ counts
 * every whole frame and is what fault_.frame is matched against; blocksWritten_ counts stored 'W'
 * blocks for StoreWrong. LineNoise is separate and changes bytes on the line.
 */
#include "sim/radio_protocol.h"

#include <utility>

namespace zrp {

namespace {

const QByteArray Program = QByteArrayLiteral("PROGRAM");
constexpr char Ack = 0x06;
constexpr char Identify = 0x02;
constexpr int IdentificationAddress = 0xA50;
constexpr int IdentificationLength = 14;
constexpr int FrameHeaderLength = 4;
// The bit that StoreWrong and the read flips change.
constexpr char WeakBit = 0x01;

int frameAddress(const QByteArray& frame) {
    // The address is big-endian in bytes 1 and 2. For example, R 0A 50 0E reads 14 bytes at 0xA50.
    return (quint8(frame[1]) << 8) | quint8(frame[2]);
}

int frameLength(const QByteArray& frame) {
    return quint8(frame[3]);
}

bool fitsMemory(const QByteArray& frame) {
    // Address 0xFF0 with length 0x20 ends at 4112, beyond 4096, so the frame is refused and gets
    // no reply.
    return frameAddress(frame) + frameLength(frame) <= RadioMemorySize;
}

} // namespace

RadioProtocol::RadioProtocol(QByteArray memory, FaultPlan fault)
    : memory_(std::move(memory)), fault_(fault) {
    // A shorter memory is padded with FF and a longer one is cut, so addresses up to 4095 are
    // always valid.
    memory_.resize(RadioMemorySize, char(0xFF));
}

QByteArray RadioProtocol::identification() const {
    // The byte at A50 is replaced by 'P', followed by the 13 bytes A51..A5D: 14 bytes in all.
    return 'P' + memory_.mid(IdentificationAddress + 1, IdentificationLength - 1);
}

std::optional<RadioAction> RadioProtocol::take(char byte) {
    pending_.append(byte);
    const char first = pending_[0];
    // "PROGRAM" is recognised at any time as long as the bytes keep matching it; the other frames
    // only within a session.
    const bool known = first == 'P' ? Program.startsWith(pending_)
                                    : inSession_ && (first == Identify || first == Ack ||
                                                     first == 'E' || first == 'R' || first == 'W');
    if (!known) {
        // A broken "PROGRAM" may still be followed by a whole one.
        pending_ = byte == 'P' ? QByteArray(1, 'P') : QByteArray();
        return std::nullopt;
    }
    if (!frameComplete()) return std::nullopt;
    const QByteArray frame = std::exchange(pending_, {});
    // Counted before any fault is checked, so frame N is the N-th whole frame of any kind.
    ++framesTaken_;
    if (fault_.kind == RadioFault::HangUp && framesTaken_ == fault_.frame)
        return RadioAction{{}, 0, true};
    return withFault(frame, answer(frame));
}

bool RadioProtocol::frameComplete() const {
    switch (pending_[0]) {
    case 'P':
        return pending_.size() == Program.size();
    case 'R':
        return pending_.size() == 4;
    case 'W':
        // The header must be complete before the length can be read. A W frame with length 0 is
        // complete at 4 bytes.
        return pending_.size() >= 4 && pending_.size() == 4 + frameLength(pending_);
    default:
        // 02, 06 and "E" are single bytes.
        return true;
    }
}

QByteArray RadioProtocol::answer(const QByteArray& frame) {
    switch (frame[0]) {
    case 'P':
        inSession_ = true;
        return QByteArray(1, Ack);
    case Identify:
        return identification();
    case 'E':
        inSession_ = false;
        return QByteArray(1, Ack);
    case 'R':
        if (!fitsMemory(frame)) return {};
        // For example, R 0A 50 0E is answered with 'W' 0A 50 0E and the 14 bytes stored there.
        return 'W' + frame.mid(1, 3) + memory_.mid(frameAddress(frame), frameLength(frame));
    case 'W': {
        if (!fitsMemory(frame)) return {};
        QByteArray data = frame.mid(FrameHeaderLength);
        // Only W frames that fit memory are counted. An empty block is counted but has no byte to
        // change.
        ++blocksWritten_;
        if (fault_.kind == RadioFault::StoreWrong && blocksWritten_ == fault_.frame &&
            !data.isEmpty())
            data[0] = char(data[0] ^ WeakBit);
        // The data has exactly the frame's length, so memory stays 4096 bytes.
        memory_.replace(frameAddress(frame), frameLength(frame), data);
        return QByteArray(1, Ack);
    }
    default: // the acknowledgement of an acknowledgement
        return QByteArray(1, Ack);
    }
}

bool RadioProtocol::flipsRead(const QByteArray& frame) const {
    if (frame[0] != 'R') return false;
    // The hit frame is flipped only if it is a read. With FlipRead, later requests equal to the
    // recorded one (same address and length) are flipped as well.
    if (framesTaken_ == fault_.frame) return true;
    return fault_.kind == RadioFault::FlipRead && frame == flippedRequest_;
}

RadioAction RadioProtocol::withFault(const QByteArray& frame, QByteArray reply) {
    RadioAction action{std::move(reply)};
    const bool hit = framesTaken_ == fault_.frame;
    switch (fault_.kind) {
    case RadioFault::None:
    case RadioFault::HangUp:
    case RadioFault::StoreWrong:
    case RadioFault::Noise:
        break;
    case RadioFault::FlipRead:
    case RadioFault::FlipReadOnce:
        // A reply longer than its header carries data; a refused read has none and stays as it is.
        if (flipsRead(frame) && action.reply.size() > FrameHeaderLength) {
            if (hit) flippedRequest_ = frame;
            // Another byte each time, so that a repeated read never agrees with the last one.
            const qsizetype at =
                FrameHeaderLength + flips_++ % (action.reply.size() - FrameHeaderLength);
            action.reply[at] = char(action.reply[at] ^ WeakBit);
        }
        break;
    case RadioFault::Vanish:
        action.vanish = hit;
        break;
    case RadioFault::NoAnswer:
        action.reply.clear();
        break;
    case RadioFault::SilentAfter:
        // Frames after N are still taken and applied to memory; only their replies are dropped.
        if (framesTaken_ > fault_.frame) action.reply.clear();
        break;
    case RadioFault::NoFinalAck:
        if (frame[0] == 'E') action.reply.clear();
        break;
    case RadioFault::WrongAddress:
        if (hit && frame[0] == 'R' && action.reply.size() >= 4) {
            // The address the next block would read; the mask keeps it within two bytes.
            const int wrong = (frameAddress(frame) + frameLength(frame)) & 0xFFFF;
            action.reply[1] = char(wrong >> 8);
            action.reply[2] = char(wrong);
        }
        break;
    case RadioFault::ShortReply:
        if (hit) action.reply.chop(1);
        break;
    case RadioFault::LongReply:
        if (hit && !action.reply.isEmpty()) action.reply.append('\0');
        break;
    case RadioFault::Garbage:
        if (hit)
            for (qsizetype i = 0; i < action.reply.size(); ++i)
                action.reply[i] = char(0xA5 ^ (i * 37));
        break;
    case RadioFault::LateReply:
        if (hit) action.delayMs = fault_.lateMs;
        break;
    }
    return action;
}

LineNoise::LineNoise(double rate, quint32 seed)
    : rate_(rate), random_{QRandomGenerator(seed), QRandomGenerator(~seed)} {}

QByteArray LineNoise::cross(Direction direction, char byte) {
    QRandomGenerator& random = random_[direction];
    // At rate 0.0003 about 3 bytes in 10000 are hit: half of those are sent twice, the rest have
    // one random bit flipped.
    if (random.generateDouble() >= rate_) return QByteArray(1, byte);
    if (random.bounded(2)) return QByteArray(2, byte);
    return QByteArray(1, char(byte ^ (1 << random.bounded(8))));
}

} // namespace zrp
