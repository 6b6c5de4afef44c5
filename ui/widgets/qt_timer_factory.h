#pragma once

#include "timer_factory.h"

#include <QElapsedTimer>

// Real timers on QTimer (Qt::PreciseTimer) and the system clock.
class QtTimerFactory : public TimerFactory {
public:
    QtTimerFactory();

    RuleTimer* createTimer(QObject* parent, int intervalMs, bool enabled) override;
    QDateTime now() const override;
    qint64 elapsed() const override;

private:
    QElapsedTimer sinceMade_;
};
