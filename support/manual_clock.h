#pragma once

#include "timer_factory.h"

#include <QtGlobal>

#include <vector>

// Virtual time for tests and benchmarks. Time moves only in advance(); every expiry due on
// the way is delivered at its exact due time, through Qt's event system like
// a real timer's, so an exception thrown by a handler reaches
// QApplication::notify. If notify lets it through, advance() stops there
// with now() at that expiry. Needs a QCoreApplication.
class ManualClock : public TimerFactory {
public:
    explicit ManualClock(QDateTime start);
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    RuleTimer* createTimer(QObject* parent, int intervalMs, bool enabled) override;
    QDateTime now() const override;

    // Moves time forward by ms, firing due expiries in time order, ties in
    // the order the timers were created.
    void advance(qint64 ms);
    qint64 elapsed() const override { return elapsed_; }

private:
    class Timer;
    void forget(Timer* timer);
    Timer* nextDue(qint64 until) const;

    QDateTime start_;
    qint64 elapsed_ = 0;
    std::vector<Timer*> timers_;  // in creation order
};
