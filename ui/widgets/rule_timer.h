#pragma once

#include "timer_rule.h"

#include <QObject>

// A periodic timer that follows TimerRule. Expiries arrive as the expired()
// signal on the timer's thread; a backend (Qt's timers in the program)
// starts and stops the periods.
class RuleTimer : public QObject {
    Q_OBJECT

public:
    void setEnabled(bool on);
    bool isEnabled() const { return rule_.enabled(); }
    void setInterval(int ms);
    int interval() const { return rule_.interval(); }

signals:
    void expired();

protected:
    RuleTimer(QObject* parent, int intervalMs, bool enabled);

    // Construction is done: begin running if created enabled. Derived classes
    // call it at the end of their constructor.
    void applyInitialState();

    // The backend: begin a fresh period of interval() ms, or stop.
    virtual void startPeriod() = 0;
    virtual void stopPeriods() = 0;

private:
    void restart();

    TimerRule rule_;
};
