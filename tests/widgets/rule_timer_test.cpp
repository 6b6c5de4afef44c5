/*
 * Tests the rules by which a timer starts, restarts and stops its periods, first with a backend
 * that only counts, then on a manual clock, then on Qt's own timer. The manual clock tests create
 * timers under a local owner, connect handlers, and then call advance(), which runs the handlers
 * due on the way before it returns. No real time has to pass, so expiry times can be compared
 * exactly. The application object can be switched to catch handler exceptions, which shows that
 * expiries are delivered through notify().
 */
#include "rule_timer.h"
#include "manual_clock.h"
#include "qt_timer_factory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Catches what a handler throws, as the program's application object does,
// while `catching` is set; otherwise lets it through.
class CatchingApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        // With the flag off an exception travels on to the caller, which the test of an uncaught
        // exception depends on.
        if (!catching)
            return QApplication::notify(receiver, event);
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception&) {
            ++caught;
            // The event counts as not handled, and the code that sent it carries on.
            return false;
        }
    }

    bool catching = false;
    int caught = 0;
};

// The cast holds because main() creates the application as a CatchingApplication.
CatchingApplication* app() { return static_cast<CatchingApplication*>(QCoreApplication::instance()); }

const QDateTime kStart(QDate(2024, 5, 20), QTime(8, 59, 30));

// Records the virtual time of every expiry of a timer.
struct Recorder {
    Recorder(ManualClock& clock, RuleTimer* timer) : clock(clock)
    {
        // The lambda keeps this pointer and the connection has no context object to end it, so a
        // Recorder must stay in place, uncopied, for as long as the timer can expire.
        QObject::connect(timer, &RuleTimer::expired, [this] { times.push_back(this->clock.elapsed()); });
    }
    ManualClock& clock;
    std::vector<qint64> times;
};

// Counts how often the rules ask the backend for a fresh period.
class CountingTimer : public RuleTimer {
public:
    // The initial state is applied here because a virtual call made while the RuleTimer
    // constructor runs would not reach the overrides below. The counters are already initialised
    // when this body runs, so a start made by it is kept.
    CountingTimer(int intervalMs, bool enabled) : RuleTimer(nullptr, intervalMs, enabled) { applyInitialState(); }
    int starts = 0;
    bool running = false;

protected:
    void startPeriod() override
    {
        ++starts;
        running = true;
    }
    void stopPeriods() override { running = false; }
};

using Step = std::function<void(RuleTimer&)>;

}  // namespace

class RuleTimerTest : public QObject {
    Q_OBJECT

private slots:
    void backendStartsOnlyForFreshPeriod_data();
    void backendStartsOnlyForFreshPeriod();
    void expiriesAfterChangeAt30s_data();
    void expiriesAfterChangeAt30s();
    void restartStepsGiveFreshMinute_data();
    void restartStepsGiveFreshMinute();
    void nowDuringHandlerIsDueTime();
    void timersDueTogetherFireInCreationOrder();
    void disablingFromAnotherHandlerStopsAtOnce();
    void handlerRestartingItsTimerReschedulesFromNow();
    void timerDeletedByHandlerNeverFires();
    void hourOfSecondTicksIsQuick();
    void handlerExceptionGoesThroughNotify();
    void uncaughtHandlerExceptionStopsAdvance();
    void qtTimerFollowsRules();
    void qtTimerExpiryEmitsExpired();
    void qtFactoryNowIsLocalTime();
};

void RuleTimerTest::backendStartsOnlyForFreshPeriod_data()
{
    QTest::addColumn<bool>("enabled");
    // A step of 60000 sets the interval the timer already has, while 1000 sets a new one.
    QTest::addColumn<QList<int>>("steps");  // 1/0: set Enabled, other: set Interval
    QTest::addColumn<int>("starts");
    QTest::addColumn<bool>("running");

    QTest::newRow("created enabled") << true << QList<int>{} << 1 << true;
    QTest::newRow("created disabled") << false << QList<int>{} << 0 << false;
    // Enabling a timer that already runs leaves its period alone, so the only start is the one
    // from creation.
    QTest::newRow("enabled again") << true << QList<int>{1, 1} << 1 << true;
    QTest::newRow("same interval") << true << QList<int>{60000} << 1 << true;
    QTest::newRow("off then on") << true << QList<int>{0, 1} << 2 << true;
    // From disabled, the 0 changes nothing, the 1 starts a period and the unchanged interval adds
    // none, which gives 1 start.
    QTest::newRow("restart steps") << false << QList<int>{0, 1, 60000} << 1 << true;
    QTest::newRow("new interval while on") << true << QList<int>{1000} << 2 << true;
    // An interval set while the timer is off is only stored; the backend is not asked for a
    // period.
    QTest::newRow("new interval while off") << false << QList<int>{1000} << 0 << false;
    // A step of -1 becomes setInterval(0), because a plain 0 in the list already means disabling.
    // The timer is still enabled afterwards but no longer running, and the count stays at 1.
    QTest::newRow("interval zero stops") << true << QList<int>{-1} << 1 << false;
}

void RuleTimerTest::backendStartsOnlyForFreshPeriod()
{
    QFETCH(bool, enabled);
    QFETCH(QList<int>, steps);
    QFETCH(int, starts);
    QFETCH(bool, running);

    CountingTimer timer(60000, enabled);
    for (int step : steps) {
        // Steps 0 and 1 are taken as the enabled flag, so a list cannot express an interval of 1
        // ms.
        if (step == 0 || step == 1)
            timer.setEnabled(step == 1);
        else
            timer.setInterval(step < 0 ? 0 : step);
    }
    QCOMPARE(timer.starts, starts);
    QCOMPARE(timer.running, running);
}

void RuleTimerTest::expiriesAfterChangeAt30s_data()
{
    QTest::addColumn<Step>("change");
    // Times are milliseconds since the clock started. The change comes at 30000 and the run ends
    // at 150000, with an expiry due exactly at the end included.
    QTest::addColumn<std::vector<qint64>>("expected");

    QTest::newRow("nothing") << Step([](RuleTimer&) {}) << std::vector<qint64>{60000, 120000};
    QTest::newRow("enabled again") << Step([](RuleTimer& t) { t.setEnabled(true); })
                                   << std::vector<qint64>{60000, 120000};
    QTest::newRow("same interval") << Step([](RuleTimer& t) { t.setInterval(60000); })
                                   << std::vector<qint64>{60000, 120000};
    QTest::newRow("off") << Step([](RuleTimer& t) { t.setEnabled(false); }) << std::vector<qint64>{};
    // The 30 s already waited are lost: 30000 + 60000 = 90000, and the next expiry falls on
    // 150000.
    QTest::newRow("off and on") << Step([](RuleTimer& t) {
        t.setEnabled(false);
        t.setEnabled(true);
    }) << std::vector<qint64>{90000, 150000};
    // A new interval starts a full period from the moment of the change: 30000 + 50000 = 80000,
    // then 130000. The next one, 180000, lies past the end.
    QTest::newRow("new interval") << Step([](RuleTimer& t) { t.setInterval(50000); })
                                  << std::vector<qint64>{80000, 130000};
    QTest::newRow("off, new interval") << Step([](RuleTimer& t) {
        t.setEnabled(false);
        t.setInterval(1000);
    }) << std::vector<qint64>{};
}

void RuleTimerTest::expiriesAfterChangeAt30s()
{
    QFETCH(Step, change);
    QFETCH(std::vector<qint64>, expected);

    ManualClock clock(kStart);
    QObject owner;
    RuleTimer* timer = clock.createTimer(&owner, 60000, true);
    Recorder recorder(clock, timer);
    clock.advance(30000);
    change(*timer);
    clock.advance(120000);
    QCOMPARE(recorder.times, expected);
    QCOMPARE(clock.elapsed(), 150000);
}

void RuleTimerTest::restartStepsGiveFreshMinute_data()
{
    QTest::addColumn<bool>("runningBefore");
    QTest::newRow("was running") << true;
    QTest::newRow("was stopped") << false;
}

void RuleTimerTest::restartStepsGiveFreshMinute()
{
    QFETCH(bool, runningBefore);
    ManualClock clock(kStart);
    QObject owner;
    RuleTimer* timer = clock.createTimer(&owner, 60000, runningBefore);
    Recorder recorder(clock, timer);
    // Stops 100 ms short of the first expiry, so a restart that kept the old period would show up
    // at 60000.
    clock.advance(59900);
    timer->setEnabled(false);
    timer->setEnabled(true);
    timer->setInterval(60000);
    // Reaches 119899, one millisecond before the fresh minute that began at 59900 is over. The
    // next step of 1 ms brings the expiry at 119900.
    clock.advance(59999);
    QVERIFY(recorder.times.empty());
    clock.advance(1);
    // The period repeats from the last expiry: 119900 + 60000 = 179900.
    clock.advance(60000);
    QCOMPARE(recorder.times, (std::vector<qint64>{119900, 179900}));
}

void RuleTimerTest::nowDuringHandlerIsDueTime()
{
    ManualClock clock(kStart);
    QCOMPARE(clock.now(), kStart);
    QObject owner;
    RuleTimer* timer = clock.createTimer(&owner, 1000, false);
    std::vector<QDateTime> seen;
    connect(timer, &RuleTimer::expired, [&] { seen.push_back(clock.now()); });
    clock.advance(500);
    timer->setEnabled(true);
    // One advance covers both expiries. Enabled at 500, the timer is due at 1500 and 2500, and a
    // handler must see those times rather than 3200, where the clock ends up.
    clock.advance(2700);
    QCOMPARE(seen, (std::vector<QDateTime>{kStart.addMSecs(1500), kStart.addMSecs(2500)}));
    QCOMPARE(clock.now(), kStart.addMSecs(3200));
}

void RuleTimerTest::timersDueTogetherFireInCreationOrder()
{
    ManualClock clock(kStart);
    QObject owner;
    RuleTimer* first = clock.createTimer(&owner, 60000, true);
    // Created second but with the shorter interval, so the order at 60000, where both are due,
    // cannot be explained by which timer started first or ticks more often.
    RuleTimer* second = clock.createTimer(&owner, 1000, true);
    QStringList order;
    connect(first, &RuleTimer::expired, [&] { order << QString("first@%1").arg(clock.elapsed()); });
    connect(second, &RuleTimer::expired, [&] {
        // Leaves out the 58 earlier ticks, so the list shows only the run up to the shared moment
        // and just past it.
        if (clock.elapsed() >= 59000)
            order << QString("second@%1").arg(clock.elapsed());
    });
    clock.advance(61000);
    QCOMPARE(order, (QStringList{"second@59000", "first@60000", "second@60000", "second@61000"}));
}

void RuleTimerTest::disablingFromAnotherHandlerStopsAtOnce()
{
    ManualClock clock(kStart);
    QObject owner;
    RuleTimer* first = clock.createTimer(&owner, 1000, true);
    RuleTimer* second = clock.createTimer(&owner, 1000, true);
    QSignalSpy secondExpiries(second, &RuleTimer::expired);
    // Both timers are due at 1000 and the first one fires first, so the second is switched off
    // when its own expiry at that same moment is still to come. It must be dropped, not delivered
    // late.
    connect(first, &RuleTimer::expired, [&] { second->setEnabled(false); });
    clock.advance(5000);
    QCOMPARE(secondExpiries.count(), 0);
    QVERIFY(!second->isEnabled());
}

void RuleTimerTest::handlerRestartingItsTimerReschedulesFromNow()
{
    ManualClock clock(kStart);
    QObject owner;
    RuleTimer* limit = clock.createTimer(&owner, 60000, true);
    RuleTimer* tick = clock.createTimer(&owner, 1000, true);
    Recorder recorder(clock, limit);
    // The tick at 30 s plays a page change: the limit starts afresh.
    connect(tick, &RuleTimer::expired, [&] {
        // The restart happens inside advance(), so the due time must be worked out from the
        // handler's moment: 30000 + 60000 = 90000, then 150000. The one after, 210000, is past the
        // end at 200000.
        if (clock.elapsed() == 30000) {
            limit->setEnabled(false);
            limit->setEnabled(true);
            limit->setInterval(60000);
        }
    });
    clock.advance(200000);
    QCOMPARE(recorder.times, (std::vector<qint64>{90000, 150000}));
}

void RuleTimerTest::timerDeletedByHandlerNeverFires()
{
    ManualClock clock(kStart);
    QObject owner;
    RuleTimer* first = clock.createTimer(&owner, 1000, true);
    RuleTimer* second = clock.createTimer(&owner, 1000, true);
    int secondExpiries = 0;
    connect(second, &RuleTimer::expired, [&] { ++secondExpiries; });
    // The exchange sets the pointer to null, so the expiries at 2000 and 3000 delete a null
    // pointer, which does nothing. At 1000 both timers are due, so the clock must cope with losing
    // a timer it was about to fire.
    connect(first, &RuleTimer::expired, [&] { delete std::exchange(second, nullptr); });
    clock.advance(3000);
    QCOMPARE(secondExpiries, 0);
    // Only the first timer is left, since a deleted QObject removes itself from its parent.
    QCOMPARE(owner.children().size(), 1);
}

void RuleTimerTest::hourOfSecondTicksIsQuick()
{
    ManualClock clock(kStart);
    QObject owner;
    RuleTimer* tick = clock.createTimer(&owner, 1000, true);
    // A second timer makes the clock choose between due times at each step, as two periodic timers
    // do in use.
    clock.createTimer(&owner, 60000, true);
    QSignalSpy ticks(tick, &RuleTimer::expired);
    QElapsedTimer cost;
    cost.start();
    clock.advance(3600 * 1000);
    QCOMPARE(ticks.count(), 3600);
    // This is real time, unlike the clock's: 3600 ticks in under 3600 ms means less than a
    // millisecond for each tick.
    QVERIFY2(cost.elapsed() < 3600, "an expiry takes a millisecond or more");
    QCOMPARE(clock.now(), kStart.addSecs(3600));
}

void RuleTimerTest::handlerExceptionGoesThroughNotify()
{
    ManualClock clock(kStart);
    QObject owner;
    RuleTimer* timer = clock.createTimer(&owner, 1000, true);
    int calls = 0;
    connect(timer, &RuleTimer::expired, [&] {
        ++calls;
        throw std::runtime_error("handler failed");
    });
    // Switched on only around advance(), so an exception elsewhere in the tests is not swallowed
    // and counted.
    app()->catching = true;
    app()->caught = 0;
    clock.advance(3000);
    app()->catching = false;
    QCOMPARE(calls, 3);
    QCOMPARE(app()->caught, 3);
    // An exception caught in notify() neither stops the timer nor cuts the advance short.
    QCOMPARE(clock.elapsed(), 3000);
}

void RuleTimerTest::uncaughtHandlerExceptionStopsAdvance()
{
    ManualClock clock(kStart);
    QObject owner;
    RuleTimer* timer = clock.createTimer(&owner, 1000, true);
    // Connected before the throwing handler. Qt calls slots in connection order, so the expiry is
    // recorded before the exception leaves.
    Recorder recorder(clock, timer);
    connect(timer, &RuleTimer::expired, [] { throw std::runtime_error("handler failed"); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, clock.advance(3000));
    // The clock stays at the due time of the failed expiry instead of jumping on to 3000.
    QCOMPARE(clock.elapsed(), 1000);
    // Advancing by nothing would fire whatever is still due at 1000. The single recorded time
    // shows that the failed expiry had already been used up.
    clock.advance(0);
    QCOMPARE(recorder.times, std::vector<qint64>{1000});
}

void RuleTimerTest::qtTimerFollowsRules()
{
    QtTimerFactory factory;
    QObject owner;
    RuleTimer* timer = factory.createTimer(&owner, 60000, false);
    QCOMPARE(timer->parent(), &owner);
    // The backend is found as a QTimer child of the rule timer, which lets the test watch it
    // without any accessor.
    auto* qtimer = timer->findChild<QTimer*>();
    QVERIFY(qtimer);
    // Qt's coarse timers may be off by up to 5 percent, which would be 3 seconds on a minute.
    QCOMPARE(qtimer->timerType(), Qt::PreciseTimer);
    QVERIFY(!qtimer->isActive());

    timer->setEnabled(true);
    QVERIFY(qtimer->isActive());
    QCOMPARE(qtimer->interval(), 60000);
    timer->setInterval(1000);
    QVERIFY(qtimer->isActive());
    QCOMPARE(qtimer->interval(), 1000);
    timer->setEnabled(false);
    QVERIFY(!qtimer->isActive());
    // Setting an interval must not start a timer that is switched off, though QTimer has its own
    // rules about intervals.
    timer->setInterval(60000);
    QVERIFY(!qtimer->isActive());
    QVERIFY(factory.createTimer(&owner, 1000, true)->findChild<QTimer*>()->isActive());
}

void RuleTimerTest::qtTimerExpiryEmitsExpired()
{
    QtTimerFactory factory;
    QObject owner;
    RuleTimer* timer = factory.createTimer(&owner, 60000, true);
    auto* qtimer = timer->findChild<QTimer*>();
    QSignalSpy expiries(timer, &RuleTimer::expired);
    // A hand-made event with the timer's own id makes QTimer emit its timeout at once, so the test
    // need not wait a minute.
    QTimerEvent due(qtimer->timerId());
    QCoreApplication::sendEvent(qtimer, &due);
    QCOMPARE(expiries.count(), 1);
}

void RuleTimerTest::qtFactoryNowIsLocalTime()
{
    QtTimerFactory factory;
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = factory.now();
    QCOMPARE(now.timeSpec(), Qt::LocalTime);
    // The lower bound is exact, while the minute above it leaves room for a slow machine.
    QVERIFY(now >= before && now <= before.addSecs(60));
}

// Written out instead of using QTEST_MAIN, which would create a plain QApplication and leave app()
// with a wrong cast.
int main(int argc, char** argv)
{
    CatchingApplication application(argc, argv);
    RuleTimerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "rule_timer_test.moc"
