#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTest>

#ifdef _WIN32
#include <windows.h>
// after windows.h
#include <psapi.h>
#else
#include <unistd.h>
#endif

#include "block_progress_bar.h"
#include "component_names.h"
#include "exam_facts.h"
#include "footer_text.h"
#include "layout/names.h"
#include "page_container.h"
#include "question_bank.h"
#include "rule_timer.h"
#include "window_fixture.h"

namespace names = facts::names;

namespace {

constexpr qint64 kHour = 3600 * 1000;
constexpr int kTicksPerHour = static_cast<int>(kHour / facts::kProgressIntervalMs);

// Simulated hours on question 60; a sanitizer build runs fewer.
int Hours()
{
    bool ok = false;
    const int hours = qEnvironmentVariableIntValue("EXAM_LONG_RUN_HOURS", &ok);
    return ok && hours > 0 ? hours : 7 * 24;
}

// The process's resident memory: its working set on Windows.
#ifdef _WIN32
qint64 ResidentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<qint64>(counters.WorkingSetSize);
}
#else
qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}
#endif

}  // namespace

// Question 60 left alone: its time limit expires again and again to no effect,
// the progress counter grows at every tick and the clock runs on.
class LongRunTest : public QObject {
    Q_OBJECT
private slots:
    void questionSixtyLeftAlone_nothingMovesNothingGrows()
    {
        WindowFixture f;
        f.startExam();
        pages::AnswerAll(f, [](int q) { return q < exam::kQuestionCount ? pages::FirstOption(q) : 0; });
        const auto* bar = f.find<BlockProgressBar>(layout::ProgressBarName(exam::kQuestionCount));
        const auto* clockLabel = f.find<QLabel>(names::kClock);
        const auto* timer2 = f.find<RuleTimer>(names::kTimeLimitTimer);
        float counter = f.state.ElapsedTicks;  // the same rule, kept beside the window

        QElapsedTimer elapsed;
        elapsed.start();
        qint64 residentAfterFirstHour = 0;
        const int hours = Hours();
        for (int hour = 1; hour <= hours; ++hour) {
            f.clock.advance(kHour);
            QCoreApplication::processEvents();  // paint, as the loop would
            for (int tick = 0; tick < kTicksPerHour; ++tick)
                counter = static_cast<float>(static_cast<double>(counter) + exam::kProgressStep);
            QCOMPARE(f.pageOnShow(), exam::QuestionPage(exam::kQuestionCount));
            QCOMPARE(f.window->pages().tabBar()->count(), 1);
            QCOMPARE(f.state.CurrentQuestion, 60.0f);
            QCOMPARE(f.state.ElapsedTicks, counter);
            QCOMPARE(bar->position(), static_cast<int>(counter));
            QVERIFY(bar->value() == bar->maximum());  // shown full
            QVERIFY(timer2->isEnabled());
            QCOMPARE(clockLabel->text(), footer::ClockText(f.clock.now().time()));
            if (hour == 1)
                residentAfterFirstHour = ResidentBytes();
        }
        const qint64 residentAtEnd = ResidentBytes();
        qInfo(
            "%d simulated hours (%d progress ticks, %d clock ticks, %d time limit expiries) in %lld ms; "
            "resident %lld KiB after the first hour, %lld KiB at the end",
            hours, hours * kTicksPerHour, hours * static_cast<int>(kHour / facts::kClockIntervalMs),
            hours * static_cast<int>(kHour / facts::kTimeLimitMs), elapsed.elapsed(), residentAfterFirstHour / 1024,
            residentAtEnd / 1024);
        QVERIFY(residentAfterFirstHour > 0);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer holds freed memory back; it checks leaks itself
        QVERIFY2(residentAtEnd - residentAfterFirstHour < 2 * 1024 * 1024, "resident memory grew");
#endif

        // Still answerable and finishable.
        f.clickOption(exam::kQuestionCount, 1);
        pages::Finish(f);
    }
};

QTEST_MAIN(LongRunTest)
#include "long_run_test.moc"
