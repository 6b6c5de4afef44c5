#pragma once

#include <QDateTime>

class QObject;
class RuleTimer;

// Where the window gets its timers and the current time: Qt's clock in the
// program, a manual clock in tests.
class TimerFactory {
public:
    virtual ~TimerFactory() = default;

    // The parent owns the timer.
    virtual RuleTimer* createTimer(QObject* parent, int intervalMs, bool enabled) = 0;
    // The current local date and time, read afresh at each call.
    virtual QDateTime now() const = 0;
    // Milliseconds since the factory was made, on a clock that never goes
    // back (the local time may): for the span between two events.
    virtual qint64 elapsed() const = 0;
};
