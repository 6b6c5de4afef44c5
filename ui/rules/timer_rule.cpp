/*
 * Stores changed settings and reports whether a period ends; while disabled, a new interval ends
 * none.
 */
#include "timer_rule.h"

bool TimerRule::setEnabled(bool on)
{
    if (on == enabled_)
        return false;
    enabled_ = on;
    return true;
}

bool TimerRule::setInterval(int ms)
{
    if (ms == interval_)
        return false;
    interval_ = ms;
    return enabled_;
}
