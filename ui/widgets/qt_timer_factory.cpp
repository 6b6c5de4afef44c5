#include "qt_timer_factory.h"

#include "rule_timer.h"

#include <QTimer>

namespace {

// QTimer restarts on start() and on setInterval() while active; RuleTimer
// calls the backend only when a fresh period is really due.
class QtRuleTimer final : public RuleTimer {
public:
    QtRuleTimer(QObject* parent, int intervalMs, bool enabled)
        : RuleTimer(parent, intervalMs, enabled), timer_(new QTimer(this))
    {
        timer_->setTimerType(Qt::PreciseTimer);
        connect(timer_, &QTimer::timeout, this, &RuleTimer::expired);
        applyInitialState();
    }

protected:
    void startPeriod() override { timer_->start(interval()); }
    void stopPeriods() override { timer_->stop(); }

private:
    QTimer* timer_;
};

}  // namespace

QtTimerFactory::QtTimerFactory() { sinceMade_.start(); }

RuleTimer* QtTimerFactory::createTimer(QObject* parent, int intervalMs, bool enabled)
{
    return new QtRuleTimer(parent, intervalMs, enabled);
}

QDateTime QtTimerFactory::now() const { return QDateTime::currentDateTime(); }

qint64 QtTimerFactory::elapsed() const { return sinceMade_.elapsed(); }
