#include "rule_timer.h"

#include <QEvent>

RuleTimer::RuleTimer(QObject* parent, int intervalMs, bool enabled)
    : QObject(parent), interval_(intervalMs), enabled_(enabled)
{
}

void RuleTimer::applyInitialState()
{
    restart();
}

void RuleTimer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    restart();
}

void RuleTimer::setInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    if (enabled_)
        restart();
}

void RuleTimer::restart()
{
    stopPeriods();
    if (enabled_ && interval_ > 0)
        startPeriod();
}

QEvent::Type RuleTimer::expiryEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool RuleTimer::event(QEvent* event)
{
    if (event->type() != expiryEventType())
        return QObject::event(event);
    emit expired();
    return true;
}
