/*
 * Passes each setting to the rule and restarts the period only when the rule's setter returns
 * true.
 */
#include "rule_timer.h"

// Nothing starts here: the backend's virtual methods cannot be reached until the derived class is
// constructed.
RuleTimer::RuleTimer(QObject* parent, int intervalMs, bool enabled) : QObject(parent), rule_(intervalMs, enabled) {}

void RuleTimer::applyInitialState() { restart(); }

void RuleTimer::setEnabled(bool on)
{
    if (rule_.setEnabled(on))
        restart();
}

void RuleTimer::setInterval(int ms)
{
    if (rule_.setInterval(ms))
        restart();
}

void RuleTimer::restart()
{
    stopPeriods();
    if (rule_.runs())
        startPeriod();
}
