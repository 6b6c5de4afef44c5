#pragma once

#include "manual_clock.h"
#include "timer_factory.h"

// The window's timers and clock on a manual clock, with failures on demand:
// the Nth timer cannot be created, the Nth reading of the time fails, or the
// Nth start of a timer period fails. Counts start at 1; 0 never fails.
class FaultyTimers : public TimerFactory {
public:
    explicit FaultyTimers(ManualClock& clock) : clock_(clock) {}

    int failingCreate = 0;
    int failingNow = 0;
    // With this set, the timers never expire by themselves: they only count
    // the periods they start.
    int failingStart = 0;

    RuleTimer* createTimer(QObject* parent, int intervalMs, bool enabled) override;
    QDateTime now() const override;
    qint64 elapsed() const override { return clock_.elapsed(); }

private:
    void countStart();

    ManualClock& clock_;
    int creates_ = 0;
    mutable int nows_ = 0;
    int starts_ = 0;
};
