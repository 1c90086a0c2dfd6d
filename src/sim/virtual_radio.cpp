/*
 * Simulates one radio, or several in turn, behind a POSIX pseudo-terminal, and the program under
 * test opens the slave side as its serial port. readLine reads bytes from the master, passes each
 * through the optional line noise and queues it in inbox_, stamped with the time it would finish
 * crossing the line. pump then hands each due byte to the current radio's RadioProtocol, queues
 * the reply bytes in outbox_ through schedule, and writes the due ones back to the master. wake_
 * calls pump again at the earliest pending time. plugIn and unplug switch which radio listens and
 * empty both queues in between, and start must succeed before any byte is read.
 */
#include "sim/virtual_radio.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace zrp {

namespace {

using namespace std::chrono;

// 8N1 puts ten bits on the line per byte: at 9600 baud one byte lasts 1/960 s.
constexpr nanoseconds PacedByteTime{1'000'000'000 / 960};

// Field addresses in radio memory used by initialRadioMemory; each length is the field's fixed
// size, and a value is cut or padded to it.
constexpr int ModelTagAddress = 0xA51;
constexpr int ModelTagLength = 5;
constexpr int BandAddress = 0xA56;
constexpr int IdentityAddress = 0xA57;
constexpr int IdentityLength = 7;
constexpr int SerialNoAddress = 0xA90;
constexpr int SerialNoLength = 16;
constexpr int PasswordAddress = 0xABC;
constexpr int PasswordLength = 4;

// The serial number a numbered fleet counts up from when the base options give none.
const QByteArray DefaultFleetSerialNo = QByteArrayLiteral("2026121300000001");

// A vanishing radio waits until the program has read its last reply (a hang-up
// discards what is still queued for the program): its queue must stay empty for
// QuietTime, since the kernel hands written bytes on a moment later; a program
// that reads nothing is cut off after VanishDeadline all the same.
constexpr milliseconds QuietTime{20};
// How often pump rechecks the program's unread bytes while a vanishing radio waits.
constexpr milliseconds VanishPoll{1};
constexpr milliseconds VanishDeadline{1000};

// Stores `value` at `address`, cut or filled with `fill` to `length` bytes.
void place(QByteArray& memory, int address, int length, QByteArray value, char fill) {
    // resize cuts a longer value or pads a shorter one: a password "12" with fill 0xFF becomes
    // "12" followed by two FF bytes.
    value.resize(length, fill);
    // The replacement has exactly `length` bytes, so the memory keeps its size; memory must
    // already hold address+length bytes, which initialRadioMemory ensures by resizing first.
    memory.replace(address, length, value);
}

QString systemError(const char* what) {
    // errno is read here, so this must be called straight after the failing call, before anything
    // else can change it.
    return QStringLiteral("%1: %2").arg(QLatin1String(what), qt_error_string(errno));
}

// `text` with its trailing decimal digits counted up by `step`, keeping their width.
QByteArray countedUpDigits(QByteArray text, int step) {
    // Walks back from the last character while carry remains and the character is a digit. A carry
    // past the first digit is dropped, so the width never grows: "AB98" with step 3 becomes
    // "AB01".
    for (qsizetype i = text.size() - 1; i >= 0 && step > 0 && text[i] >= '0' && text[i] <= '9';
         --i) {
        const int digit = text[i] - '0' + step;
        text[i] = char('0' + digit % 10);
        // The step becomes the carry, and it may start above 9: "12" with step 15 gives '7' with
        // carry 1, then '2', so "27".
        step = digit / 10;
    }
    return text;
}

// `bytes` read as one big-endian number, counted up by `step`.
QByteArray countedUpBytes(QByteArray bytes, int step) {
    // Same carry walk over bytes: {0x01, 0xFF} with step 2 gives 0x101, which stores 0x01 and
    // carries 1, so the result is {0x02, 0x01}. A carry past the first byte is dropped.
    for (qsizetype i = bytes.size() - 1; i >= 0 && step > 0; --i) {
        const int value = quint8(bytes[i]) + step;
        bytes[i] = char(value & 0xFF);
        step = value >> 8;
    }
    return bytes;
}

} // namespace

// Works on a copy. An empty memory starts as all FF bytes with the default identification filled
// in where the options give none. A supplied memory keeps its own bytes for every field the
// options leave unset.
QByteArray initialRadioMemory(const RadioOptions& options) {
    RadioOptions radio = options;
    if (radio.memory.isEmpty()) {
        radio.memory = QByteArray(RadioMemorySize, char(0xFF));
        radio.memory[0xA50] = 'P';
        radio.modelTag = radio.modelTag.value_or(QByteArrayLiteral("Z614T"));
        radio.band = radio.band.value_or(2);
        radio.identity = radio.identity.value_or(QByteArray::fromHex("01020304050607"));
    }
    // Pads a short memory with FF bytes, or cuts a long one to RadioMemorySize, so every place()
    // below stays in range.
    radio.memory.resize(RadioMemorySize, char(0xFF));
    if (radio.modelTag) place(radio.memory, ModelTagAddress, ModelTagLength, *radio.modelTag, '\0');
    if (radio.band) radio.memory[BandAddress] = char(*radio.band);
    if (radio.identity) place(radio.memory, IdentityAddress, IdentityLength, *radio.identity, '\0');
    if (radio.serialNo)
        place(radio.memory, SerialNoAddress, SerialNoLength, *radio.serialNo, char(0xFF));
    if (radio.password)
        place(radio.memory, PasswordAddress, PasswordLength, *radio.password, char(0xFF));
    return radio.memory;
}

Fleet numberedFleet(const RadioOptions& base, int count) {
    // The identity is read from the base's resulting memory, so a base that brings its own memory
    // image is numbered from the identity inside it.
    const QByteArray identity = initialRadioMemory(base).mid(IdentityAddress, IdentityLength);
    const QByteArray serialNo = base.serialNo.value_or(DefaultFleetSerialNo);
    QList<RadioOptions> fleet;
    // A count of zero or less gives an empty fleet, which VirtualRadio turns into one default
    // radio.
    for (int i = 0; i < count; ++i) {
        RadioOptions radio = base;
        // Radio 0 keeps the base values unchanged, because a step of 0 ends both loops at once;
        // radio 3 of an identity ending in 07 ends in 0A.
        radio.identity = countedUpBytes(identity, i);
        radio.serialNo = countedUpDigits(serialNo, i);
        fleet.append(radio);
    }
    return Fleet(fleet);
}

VirtualRadio::VirtualRadio(const RadioOptions& options, QObject* parent)
    : VirtualRadio(Fleet({options}), parent) {}

VirtualRadio::VirtualRadio(const Fleet& fleet, QObject* parent)
    : QObject(parent), fleet_(fleet.radios.isEmpty() ? QList<RadioOptions>(1) : fleet.radios) {
    radios_.reserve(fleet_.size());
    for (const RadioOptions& radio : fleet_)
        radios_.emplace_back(initialRadioMemory(radio), radio.fault);
    // wake_ brings pump back for bytes that fall due later than the moment they were queued.
    connect(&wake_, &DeadlineTimer::expired, this, &VirtualRadio::pump);
    plugIn(0);
}

VirtualRadio::~VirtualRadio() {
    // Closes both descriptors without emitting lineClosed, which only hangUp does.
    closeLine();
}

bool VirtualRadio::start() {
    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        error_ = systemError("posix_openpt");
        return false;
    }
    const char* slave = nullptr;
    termios raw{};
    // The chain stops at the first failing call, so errno still belongs to that call; slave is
    // only set once ptsname succeeds.
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || !(slave = ::ptsname(master_)) ||
        ::tcgetattr(master_, &raw) != 0) {
        error_ = systemError("pseudo-terminal");
        // Closes the master again, so a later start() can try afresh.
        closeLine();
        return false;
    }
    // ptsname returns a static buffer, so the path is copied before anything else can overwrite
    // it.
    slavePath_ = QString::fromLocal8Bit(slave);
    // No echo and no line editing from the moment the slave exists.
    ::cfmakeraw(&raw);
    ::cfsetspeed(&raw, B9600);
    ::tcsetattr(master_, TCSANOW, &raw);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    // If this open fails, heldSlave_ stays -1 and unreadBytes reports 0.
    heldSlave_ = ::open(slave, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // Fires whenever the master has bytes to read; readLine drains them all.
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &VirtualRadio::readLine);
    return true;
}

void VirtualRadio::plugIn(int index) {
    // index must be valid; the callers pass 0 or a next index already checked against
    // radioCount().
    const RadioOptions& radio = fleet_[index];
    current_ = lastRadio_ = index;
    sessionsEnded_ = 0;
    // A paced radio needs 1/960 s per byte; zero makes every byte due the moment it arrives.
    byteTime_ = radio.paced ? PacedByteTime : nanoseconds::zero();
    // The noise restarts with each radio's own rate and seed, so every radio's noise sequence
    // begins anew.
    noise_.reset();
    if (radio.fault.kind == RadioFault::Noise)
        noise_.emplace(radio.fault.noiseRate, radio.fault.seed);
    emit radioChanged(index);
}

bool VirtualRadio::nextRadio() {
    // current_ is -1 while the line is between radios and after the last one.
    if (current_ < 0) return false;
    unplug();
    return true;
}

void VirtualRadio::unplug() {
    // Read before current_ is cleared, since it indexes fleet_.
    const milliseconds unplugged = fleet_[current_].unplugTime;
    const int next = current_ + 1;
    current_ = -1;
    // Pending unplug and vanish states are dropped, so they cannot carry over to the next radio.
    unplugWhenSent_ = vanishing_ = false;
    vanishBy_.reset();
    vanishQuietSince_.reset();
    // What was on its way goes with the cable.
    inbox_.clear();
    outbox_.clear();
    wake_.cancel();
    emit radioChanged(-1);
    // The next radio arrives unplugTime later, for example 1000 ms; after the last radio no timer
    // is set and the line stays silent.
    if (next < radioCount()) QTimer::singleShot(unplugged, this, [this, next] { plugIn(next); });
}

void VirtualRadio::closeLine() {
    // The notifier goes before its descriptor is closed.
    delete notifier_;
    notifier_ = nullptr;
    wake_.cancel();
    inbox_.clear();
    outbox_.clear();
    if (heldSlave_ >= 0) ::close(heldSlave_);
    if (master_ >= 0) ::close(master_);
    // With master_ at -1, lineOpen() is false and a second closeLine touches nothing.
    heldSlave_ = master_ = -1;
}

void VirtualRadio::hangUp() {
    // On an already closed line nothing happens, so lineClosed fires once per opened line.
    if (!lineOpen()) return;
    closeLine();
    emit lineClosed();
}

void VirtualRadio::readLine() {
    char buffer[4096];
    qint64 count;
    // The master is non-blocking, so the loop ends once read returns 0 or -1 with nothing left.
    while ((count = ::read(master_, buffer, sizeof buffer)) > 0) {
        bytesReceived_ += count;
        // Bytes are counted even while no radio is plugged in, though they are dropped.
        if (current_ < 0) continue; // no radio on the line hears it
        const SteadyTime now = steady_clock::now();
        for (qint64 i = 0; i < count; ++i) {
            const QByteArray arriving =
                noise_ ? noise_->cross(LineNoise::ToRadio, buffer[i]) : QByteArray(1, buffer[i]);
            for (const char byte : arriving) {
                // Each byte finishes one byteTime after the later of now and the previous byte's
                // finish. When paced, three bytes reaching an idle line at t fall due at about
                // t+1.04, t+2.08 and t+3.13 ms.
                inFreeAt_ = std::max(now, inFreeAt_) + byteTime_;
                inbox_.push_back({inFreeAt_, byte});
            }
        }
    }
    // Runs at once, to hand over what is already due and arm wake_ for the rest.
    pump();
}

void VirtualRadio::pump() {
    const SteadyTime now = steady_clock::now();
    bool ended = false;
    // Stops when the line closes, no radio is plugged in, the radio is vanishing, or the front
    // byte is not yet due.
    while (lineOpen() && current_ >= 0 && !vanishing_ && !inbox_.empty() &&
           inbox_.front().at <= now) {
        const TimedByte in = inbox_.front();
        inbox_.pop_front();
        RadioProtocol& radio = radios_[current_];
        const bool wasInSession = radio.inSession();
        const std::optional<RadioAction> action = radio.take(in.byte);
        // A byte that yields no action is taken silently.
        if (!action) continue;
        if (action->hangUp) {
            // hangUp closes the line and empties the queues, so nothing below may run.
            hangUp();
            return;
        }
        // Replies are timed from when the request byte crossed the line, not from now, so a late
        // pump keeps the modelled timing.
        schedule(*action, in.at);
        vanishing_ = action->vanish;
        // A session counts as ended when the radio leaves it on this byte. With
        // sessionsBeforeUnplug at 2, the second ended session sets unplugWhenSent_; 0 never does.
        if (wasInSession && !radio.inSession()) {
            ended = true;
            const int sessions = fleet_[current_].sessionsBeforeUnplug;
            unplugWhenSent_ = sessions > 0 && ++sessionsEnded_ >= sessions;
        }
    }
    if (vanishing_) inbox_.clear(); // a radio on its way out hears nothing more
    QByteArray due;
    // All due bytes go out in one write.
    while (!outbox_.empty() && outbox_.front().at <= now) {
        due.append(outbox_.front().byte);
        outbox_.pop_front();
    }
    // A full input queue on the program side loses bytes, as a real line would.
    if (!due.isEmpty())
        bytesSent_ += std::max<qint64>(::write(master_, due.constData(), due.size()), 0);

    std::optional<SteadyTime> next;
    // Vanishing waits until the reply has fully left, then until the program has read it or the
    // deadline passes.
    if (outbox_.empty() && vanishing_) {
        if (vanishOnceRead(now)) return;
        next = now + VanishPoll;
    }
    // Unplugs only once the last reply byte has been written.
    if (outbox_.empty() && unplugWhenSent_) unplug();
    // The next wake is the earliest of the vanish poll, the first pending input and the first
    // pending output.
    if (!inbox_.empty()) next = std::min(next.value_or(inbox_.front().at), inbox_.front().at);
    if (!outbox_.empty()) next = std::min(next.value_or(outbox_.front().at), outbox_.front().at);
    if (next)
        wake_.wakeAt(*next);
    else
        wake_.cancel();
    // Emitted last, once per pump however many sessions ended, after the queues and timer are
    // settled.
    if (ended) emit sessionEnded();
}

void VirtualRadio::schedule(const RadioAction& action, SteadyTime taken) {
    // A reply starts delayMs after the request crossed, but never before the previous reply's last
    // byte. Each byte adds byteTime, so when paced with a 10 ms delay the first byte is due at
    // about T+11.04 ms.
    SteadyTime at = std::max(taken + milliseconds(action.delayMs), outFreeAt_);
    for (const char reply : action.reply) {
        const QByteArray leaving =
            noise_ ? noise_->cross(LineNoise::FromRadio, reply) : QByteArray(1, reply);
        for (const char byte : leaving) {
            at += byteTime_;
            outbox_.push_back({at, byte});
        }
    }
    // Even an empty reply moves outFreeAt_ to taken+delay.
    outFreeAt_ = at;
}

bool VirtualRadio::vanishOnceRead(SteadyTime now) {
    // The deadline is set on the first call after the vanishing reply is out.
    if (!vanishBy_) vanishBy_ = now + VanishDeadline;
    // Any bytes still unread restart the quiet period.
    if (unreadBytes() > 0)
        vanishQuietSince_.reset();
    else if (!vanishQuietSince_)
        vanishQuietSince_ = now;
    // If the program has read everything by 5 ms after the first call, the hang-up comes at the
    // first pump at or after 25 ms.
    if (now < *vanishBy_ && (!vanishQuietSince_ || now - *vanishQuietSince_ < QuietTime))
        return false;
    hangUp();
    return true;
}

int VirtualRadio::unreadBytes() const {
    int count = 0;
    // FIONREAD on the held slave counts bytes written to the master and not yet read by the
    // program; with no held slave, or if the ioctl fails, the count stays 0.
    if (heldSlave_ >= 0) ::ioctl(heldSlave_, FIONREAD, &count);
    return count;
}

} // namespace zrp
