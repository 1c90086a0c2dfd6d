#include "sim/deadline_timer.h"

#include <QSocketNotifier>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace zrp {

#ifdef Q_OS_LINUX

DeadlineTimer::DeadlineTimer(QObject* parent) : QObject(parent) {
    // steady_clock is CLOCK_MONOTONIC, so its time points arm the timerfd directly.
    fd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) qFatal("timerfd_create failed");
    // The kernel may otherwise wake a timer up to 50 us late on purpose (the
    // thread's timer slack), which a paced line would add to every reply.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        quint64 expirations = 0;
        if (::read(fd_, &expirations, sizeof expirations) == sizeof expirations) emit expired();
    });
}

DeadlineTimer::~DeadlineTimer() {
    delete notifier_;
    ::close(fd_);
}

void DeadlineTimer::wakeAt(SteadyTime when) {
    using namespace std::chrono;
    const auto ns =
        std::max<qint64>(duration_cast<nanoseconds>(when.time_since_epoch()).count(), 1);
    itimerspec due{};
    due.it_value.tv_sec = ns / 1'000'000'000;
    due.it_value.tv_nsec = ns % 1'000'000'000;
    ::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &due, nullptr);
}

void DeadlineTimer::cancel() {
    const itimerspec disarmed{};
    ::timerfd_settime(fd_, 0, &disarmed, nullptr);
}

#else

DeadlineTimer::DeadlineTimer(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &DeadlineTimer::expired);
}

DeadlineTimer::~DeadlineTimer() = default;

void DeadlineTimer::wakeAt(SteadyTime when) {
    using namespace std::chrono;
    const auto wait = ceil<milliseconds>(when - steady_clock::now());
    timer_->start(std::max<qint64>(wait.count(), 0));
}

void DeadlineTimer::cancel() {
    timer_->stop();
}

#endif

} // namespace zrp
