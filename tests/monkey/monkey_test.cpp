/*
 * Drives the random pupil through the window once per seed and fails with the text of the broken
 * rule that the run returns. Each seed is its own data row, so one failing run can be repeated
 * alone.
 */
#include <QElapsedTimer>
#include <QTest>

#include "monkey.h"

namespace {

// Events per seed; a sanitizer build runs fewer through EXAM_MONKEY_EVENTS.
int EventsPerSeed()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("EXAM_MONKEY_EVENTS", &ok);
    // Unset, non-numeric, zero or negative values fall back to 20000.
    return ok && events > 0 ? events : 20000;
}

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void randomInputAndClock_breakNoRule_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (const unsigned seed : {1u, 20250305u, 4242u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void randomInputAndClock_breakNoRule()
    {
        QFETCH(unsigned, seed);
        QElapsedTimer elapsed;
        elapsed.start();
        Monkey monkey(seed, EventsPerSeed());
        const QString broken = monkey.run();
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        qInfo("seed %u: %d events, %d windows, %d finished, %lld ms", seed, EventsPerSeed(), monkey.attempts(),
              monkey.finishes(), elapsed.elapsed());
        // A monkey that never finishes fails too, however clean its run.
        QVERIFY(monkey.finishes() > 0);
    }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
