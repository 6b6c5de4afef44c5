/*
 * Makes one chosen timer creation, time reading or period start throw, and passes the others on.
 * With failingStart at 0 the timers come from the manual clock; otherwise each is a CountingTimer
 * that reports its starts to countStart.
 */
#include "faulty_timers.h"

#include "rule_timer.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

class CountingTimer final : public RuleTimer {
public:
    CountingTimer(QObject* parent, int intervalMs, bool enabled, std::function<void()> onStart)
        : RuleTimer(parent, intervalMs, enabled), onStart_(std::move(onStart))
    {
        // Called here and not in the base constructor, where a virtual call would not yet reach
        // this class's startPeriod.
        applyInitialState();
    }

protected:
    void startPeriod() override { onStart_(); }
    void stopPeriods() override {}

private:
    std::function<void()> onStart_;
};

}  // namespace

RuleTimer* FaultyTimers::createTimer(QObject* parent, int intervalMs, bool enabled)
{
    // Counting comes before comparing, so the first call is 1 and a setting of 0 never matches.
    // Calls after the failing one succeed again.
    if (++creates_ == failingCreate)
        throw std::runtime_error("Не удалось создать таймер " + std::to_string(creates_));
    if (failingStart == 0)
        return clock_.createTimer(parent, intervalMs, enabled);
    return new CountingTimer(parent, intervalMs, enabled, [this] { countStart(); });
}

void FaultyTimers::countStart()
{
    if (++starts_ == failingStart)
        throw std::runtime_error("Не удалось запустить таймер");
}

QDateTime FaultyTimers::now() const
{
    if (++nows_ == failingNow)
        throw std::runtime_error("Системное время недоступно");
    return clock_.now();
}
