/*
 * Keeps virtual time as a millisecond count that advance() moves from one due expiry to the next.
 * Timers register with the clock on creation and compute their due times from it; advance() picks
 * the earliest, sets the time to it and fires it. Clock and timers may be destroyed in either
 * order, as each side tells the other.
 */
#include "manual_clock.h"

#include "rule_timer.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <utility>

namespace {

// An event of this type, sent to a timer, is one expiry.
QEvent::Type ExpiryEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

class ManualClock::Timer final : public RuleTimer {
public:
    Timer(ManualClock* clock, QObject* parent, int intervalMs, bool enabled)
        : RuleTimer(parent, intervalMs, enabled), clock_(clock)
    {
        // Called here because virtual calls made during RuleTimer's own construction would not
        // reach the overrides below.
        applyInitialState();
    }

    ~Timer() override
    {
        if (clock_)
            clock_->forget(this);
    }

    bool running() const { return running_; }
    qint64 dueAt() const { return dueAt_; }
    void detach() { clock_ = nullptr; }

    // Schedules the following expiry, then delivers this one.
    void fire()
    {
        // Moved on before delivery, so a handler that restarts the timer has the last word on
        // dueAt_, and one that throws leaves the next expiry scheduled.
        dueAt_ += interval();
        QEvent expiry(ExpiryEventType());
        QCoreApplication::sendEvent(this, &expiry);
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != ExpiryEventType())
            return RuleTimer::event(event);
        emit expired();
        return true;
    }

    void startPeriod() override
    {
        // Once the clock is gone, a timer can no longer start.
        running_ = clock_ != nullptr;
        dueAt_ = running_ ? clock_->elapsed() + interval() : 0;
    }

    void stopPeriods() override { running_ = false; }

private:
    ManualClock* clock_;
    bool running_ = false;
    qint64 dueAt_ = 0;
};

ManualClock::ManualClock(QDateTime start) : start_(std::move(start)) {}

ManualClock::~ManualClock()
{
    for (Timer* timer : timers_)
        timer->detach();
}

RuleTimer* ManualClock::createTimer(QObject* parent, int intervalMs, bool enabled)
{
    auto* timer = new Timer(this, parent, intervalMs, enabled);
    timers_.push_back(timer);
    return timer;
}

QDateTime ManualClock::now() const { return start_.addMSecs(elapsed_); }

void ManualClock::advance(qint64 ms)
{
    const qint64 until = elapsed_ + std::max<qint64>(ms, 0);
    // Searched afresh after each expiry, since a handler may start, stop or destroy timers. With
    // one 1000 ms timer started at 0, advance(2500) fires at 1000 and 2000, then ends at 2500.
    while (Timer* timer = nextDue(until)) {
        elapsed_ = timer->dueAt();
        timer->fire();
    }
    elapsed_ = until;
}

ManualClock::Timer* ManualClock::nextDue(qint64 until) const
{
    Timer* next = nullptr;
    for (Timer* timer : timers_) {
        // The strict comparison keeps the earlier created timer on a tie.
        if (timer->running() && timer->dueAt() <= until && (!next || timer->dueAt() < next->dueAt()))
            next = timer;
    }
    return next;
}

void ManualClock::forget(Timer* timer)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}
