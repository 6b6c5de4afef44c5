#pragma once

#include <QEvent>
#include <QObject>

// A periodic timer with the rules the exam relies on: setting Enabled or
// Interval to the value it already holds changes nothing; switching it on
// starts a fresh period (first expiry one full interval later, then every
// interval); switching it off stops it at once; changing the interval of a
// running timer starts a fresh period; an interval of 0 or less never
// expires. Expiries arrive as events on the timer's thread.
class RuleTimer : public QObject {
    Q_OBJECT

public:
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setInterval(int ms);
    int interval() const { return interval_; }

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

    // An event of this type, sent to the timer, is one expiry.
    static QEvent::Type expiryEventType();
    bool event(QEvent* event) override;

private:
    void restart();

    int interval_;
    bool enabled_;
};
