#pragma once

#include "timer_factory.h"

// Real timers on QTimer (Qt::PreciseTimer) and the system clock.
class QtTimerFactory : public TimerFactory {
public:
    RuleTimer* createTimer(QObject* parent, int intervalMs, bool enabled) override;
    QDateTime now() const override;
};
