#pragma once

#include <QObject>
#include <chrono>

class QSocketNotifier;
class QTimer;

namespace zrp {

using SteadyTime = std::chrono::steady_clock::time_point;

// A one-shot wake-up at an absolute time with sub-millisecond precision, so a
// paced line keeps its byte clock (a byte lasts 1/960 s) without drifting.
// On Linux a timerfd in the event loop; elsewhere a precise QTimer.
class DeadlineTimer : public QObject {
    Q_OBJECT
public:
    explicit DeadlineTimer(QObject* parent = nullptr);
    ~DeadlineTimer() override;

    // Replaces any earlier deadline; a time in the past fires at once.
    void wakeAt(SteadyTime when);
    void cancel();

signals:
    void expired();

private:
#ifdef Q_OS_LINUX
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
#else
    QTimer* timer_ = nullptr;
#endif
};

} // namespace zrp
