#include "sim/virtual_radio.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace zrp {

namespace {

using namespace std::chrono;

// 8N1 puts ten bits on the line per byte: at 9600 baud one byte lasts 1/960 s.
constexpr nanoseconds PacedByteTime{1'000'000'000 / 960};

constexpr int ModelTagAddress = 0xA51;
constexpr int ModelTagLength = 5;
constexpr int BandAddress = 0xA56;
constexpr int IdentityAddress = 0xA57;
constexpr int IdentityLength = 7;
constexpr int PasswordAddress = 0xABC;
constexpr int PasswordLength = 4;

// Stores `value` at `address`, cut or filled with `fill` to `length` bytes.
void place(QByteArray& memory, int address, int length, QByteArray value, char fill) {
    value.resize(length, fill);
    memory.replace(address, length, value);
}

QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

} // namespace

QByteArray initialRadioMemory(const RadioOptions& options) {
    RadioOptions radio = options;
    if (radio.memory.isEmpty()) {
        radio.memory = QByteArray(RadioMemorySize, char(0xFF));
        radio.memory[0xA50] = 'P';
        radio.modelTag = radio.modelTag.value_or(QByteArrayLiteral("Z614T"));
        radio.band = radio.band.value_or(2);
        radio.identity = radio.identity.value_or(QByteArray::fromHex("01020304050607"));
    }
    radio.memory.resize(RadioMemorySize, char(0xFF));
    if (radio.modelTag) place(radio.memory, ModelTagAddress, ModelTagLength, *radio.modelTag, '\0');
    if (radio.band) radio.memory[BandAddress] = char(*radio.band);
    if (radio.identity) place(radio.memory, IdentityAddress, IdentityLength, *radio.identity, '\0');
    if (radio.password)
        place(radio.memory, PasswordAddress, PasswordLength, *radio.password, char(0xFF));
    return radio.memory;
}

VirtualRadio::VirtualRadio(const RadioOptions& options, QObject* parent)
    : QObject(parent), protocol_(initialRadioMemory(options), options.fault),
      byteTime_(options.paced ? PacedByteTime : nanoseconds::zero()) {
    connect(&wake_, &DeadlineTimer::expired, this, &VirtualRadio::pump);
}

VirtualRadio::~VirtualRadio() {
    closeLine();
}

bool VirtualRadio::start() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        error_ = systemError("posix_openpt");
        return false;
    }
    const char* slave = nullptr;
    termios raw{};
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || !(slave = ::ptsname(master_)) ||
        ::tcgetattr(master_, &raw) != 0) {
        error_ = systemError("pseudo-terminal");
        closeLine();
        return false;
    }
    slavePath_ = QString::fromLocal8Bit(slave);
    // No echo and no line editing from the moment the slave exists.
    ::cfmakeraw(&raw);
    ::cfsetspeed(&raw, B9600);
    ::tcsetattr(master_, TCSANOW, &raw);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    heldSlave_ = ::open(slave, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &VirtualRadio::readLine);
    return true;
}

void VirtualRadio::closeLine() {
    delete notifier_;
    notifier_ = nullptr;
    wake_.cancel();
    inbox_.clear();
    outbox_.clear();
    if (heldSlave_ >= 0) ::close(heldSlave_);
    if (master_ >= 0) ::close(master_);
    heldSlave_ = master_ = -1;
}

void VirtualRadio::hangUp() {
    if (!lineOpen()) return;
    closeLine();
    emit lineClosed();
}

void VirtualRadio::readLine() {
    char buffer[4096];
    qint64 count;
    while ((count = ::read(master_, buffer, sizeof buffer)) > 0) {
        const SteadyTime now = steady_clock::now();
        for (qint64 i = 0; i < count; ++i) {
            inFreeAt_ = std::max(now, inFreeAt_) + byteTime_;
            inbox_.push_back({inFreeAt_, buffer[i]});
        }
        bytesReceived_ += count;
    }
    pump();
}

void VirtualRadio::pump() {
    const SteadyTime now = steady_clock::now();
    bool ended = false;
    while (lineOpen() && !inbox_.empty() && inbox_.front().at <= now) {
        const TimedByte in = inbox_.front();
        inbox_.pop_front();
        const bool wasInSession = protocol_.inSession();
        const std::optional<RadioAction> action = protocol_.take(in.byte);
        if (!action) continue;
        if (action->hangUp) {
            hangUp();
            return;
        }
        schedule(*action, in.at);
        ended = ended || (wasInSession && !protocol_.inSession());
    }
    QByteArray due;
    while (!outbox_.empty() && outbox_.front().at <= now) {
        due.append(outbox_.front().byte);
        outbox_.pop_front();
    }
    // A full input queue on the program side loses bytes, as a real line would.
    if (!due.isEmpty())
        bytesSent_ += std::max<qint64>(::write(master_, due.constData(), due.size()), 0);

    std::optional<SteadyTime> next;
    if (!inbox_.empty()) next = inbox_.front().at;
    if (!outbox_.empty()) next = std::min(next.value_or(outbox_.front().at), outbox_.front().at);
    if (next)
        wake_.wakeAt(*next);
    else
        wake_.cancel();
    if (ended) emit sessionEnded();
}

void VirtualRadio::schedule(const RadioAction& action, SteadyTime taken) {
    SteadyTime at = std::max(taken + milliseconds(action.delayMs), outFreeAt_);
    for (const char byte : action.reply) {
        at += byteTime_;
        outbox_.push_back({at, byte});
    }
    outFreeAt_ = at;
}

} // namespace zrp
