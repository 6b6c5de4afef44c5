#include "rule_timer.h"

RuleTimer::RuleTimer(QObject* parent, int intervalMs, bool enabled) : QObject(parent), rule_(intervalMs, enabled) {}

void RuleTimer::applyInitialState() { restart(); }

void RuleTimer::setEnabled(bool on)
{
    if (rule_.SetEnabled(on))
        restart();
}

void RuleTimer::setInterval(int ms)
{
    if (rule_.SetInterval(ms))
        restart();
}

void RuleTimer::restart()
{
    stopPeriods();
    if (rule_.Runs())
        startPeriod();
}
