// The progress counter and the question time limit.

#include <algorithm>
#include <cfloat>
#include <functional>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attempt.h"

namespace exam_test {
namespace {

using facts::kLastQuestionPage;
using facts::kProgressIntervalMs;
using facts::kQuestionCount;
using facts::kTimeLimitMs;
using facts::QuestionPage;
using Requests = std::vector<std::string>;

// The counter after one tick from zero: the step as a 32-bit float.
const float kOneStep = static_cast<float>(facts::kProgressStep);

// The bar positions of the first sixty ticks after the counter is zeroed.
const std::vector<int> kPositions{1,  3,  5,  6,  8,  10, 11, 13, 15, 17, 18, 20, 22, 23, 25, 27, 28, 30, 32,  34,
                                  35, 37, 39, 40, 42, 44, 45, 47, 49, 51, 52, 54, 56, 57, 59, 61, 62, 64, 66,  68,
                                  69, 71, 73, 74, 76, 78, 79, 81, 83, 84, 86, 88, 90, 91, 93, 95, 96, 98, 100, 101};

// The counter is set to 33 first so that the reset has something to clear: if ResetExam kept it,
// the first position would be 34 instead of 1.
TEST(ProgressTick, GivesTheSixtyPositionsAfterAReset)
{
    Attempt a;
    a.state.ElapsedTicks = 33;
    a.exam.ResetExam();

    std::vector<int> positions;
    for (std::size_t n = 0; n < kPositions.size(); ++n)
        positions.push_back(a.exam.ProgressTick());

    EXPECT_EQ(positions, kPositions);
}

// A number of ticks from zero, with the exact counter value and the bar position expected after
// the last of them.
struct StoredTick {
    int tick;
    float stored;  // the 32-bit value, written with the nine digits that name it exactly
    int position;
};

void PrintTo(const StoredTick& t, std::ostream* os) { *os << "tick " << t.tick; }

class StoredCounter : public testing::TestWithParam<StoredTick> {};

// The ticks are run one by one because the rounding error comes from repeated addition. Fifty
// steps of 1.7 store 84.9999847 and not 85, so the position is 84; computing 50 * 1.7 in one go
// could hide this.
TEST_P(StoredCounter, DriftsAsA32BitFloat)
{
    const StoredTick& t = GetParam();
    Attempt a;
    a.reachQuestion(1);

    int position = -1;
    for (int n = 1; n <= t.tick; ++n)
        position = a.exam.ProgressTick();

    // Exact comparison is intended: the expected literals name single 32-bit values, so a counter
    // kept in double or computed as a product would be noticed.
    EXPECT_EQ(a.state.ElapsedTicks, t.stored);
    EXPECT_EQ(position, t.position);
}

// The position drops the fraction: 6.79999971 gives 6 and 101.999954 gives 101, not 102. Tick 10
// lands on 17 exactly, and tick 59 is the first to reach 100.
INSTANTIATE_TEST_SUITE_P(Ticks, StoredCounter,
                         testing::Values(StoredTick{1, 1.70000005f, 1}, StoredTick{3, 5.09999990f, 5},
                                         StoredTick{4, 6.79999971f, 6}, StoredTick{10, 17.0000000f, 17},
                                         StoredTick{50, 84.9999847f, 84}, StoredTick{58, 98.5999603f, 98},
                                         StoredTick{59, 100.299957f, 100}, StoredTick{60, 101.999954f, 101}));

// The bars show a question's time running out: they fill on the last tick
// before the time limit turns the page and not before, as the exam has it
// from its start, where both timers begin together. A new time limit or tick
// period needs a step of its own.
TEST(ProgressStep, FitsTheTimeLimit)
{
    Attempt a;
    a.reachQuestion(1);

    std::vector<int> positions;  // at each tick before the time limit; a tick due with it comes after
    // Both timers must be running here, since nextExpiry is empty for a timer that is off. Timer2
    // is never expired in the loop, so its deadline stays put while each pass moves Timer4 closer
    // to it.
    while (*a.window.nextExpiry(ExamTimer::Timer4) < *a.window.nextExpiry(ExamTimer::Timer2)) {
        // The window double only moves the clock and schedules the next tick; the engine's rule
        // for the tick has to be called separately on the next line.
        a.window.expire(ExamTimer::Timer4);
        a.exam.progressTimerExpired();
        positions.push_back(a.window.progressPosition());
    }

    const auto full = std::find_if(positions.begin(), positions.end(),
                                   [](int position) { return position >= exam::kFullBarPosition; });
    // Counts ticks from 1, which leaves 0 free to mean that the bar never filled.
    const auto firstFullTick = full == positions.end() ? 0 : full - positions.begin() + 1;
    // A smaller number means the bar filled too early, and 0 that it was not full when the page
    // turned.
    EXPECT_EQ(firstFullTick, std::ssize(positions))
        << "kProgressStep " << facts::kProgressStep << " fills the bar on tick " << firstFullTick
        << " (0: never) of the " << positions.size() << " ticks of kProgressIntervalMs " << kProgressIntervalMs
        << " before kTimeLimitMs " << kTimeLimitMs << " turns the page";
}

TEST(ProgressTimer, SetsEveryBarToTheTicksPosition)
{
    Attempt a;
    a.reachQuestion(1);

    Requests expected;
    for (const int position : kPositions) {
        expected.push_back(req::Progress(position));
        a.exam.progressTimerExpired();
        EXPECT_EQ(a.window.progressPosition(), position);
    }

    // The whole log is compared without clearing it first, so the test relies on reachQuestion
    // leaving it empty. Each tick must make one progress request and no other.
    EXPECT_EQ(a.window.requests(), expected);
}

// Forty ticks bring the bar to 68, so a move that kept the counter would give 69 on the next tick
// instead of 1. Each move gets a fresh Attempt, so none benefits from an earlier reset.
TEST(ProgressTick, StartsAgainFromZeroAfterEveryPageChange)
{
    const std::vector<std::pair<const char*, std::function<void(exam::Exam&)>>> moves{
        {"forward", [](exam::Exam& e) { e.GoForward(5); }},
        {"back", [](exam::Exam& e) { e.GoBack(5); }},
        {"time limit", [](exam::Exam& e) { e.TimeLimitExpired(); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        Attempt a;
        a.reachQuestion(5);
        for (int n = 0; n < 40; ++n)
            a.exam.ProgressTick();

        move(a.exam);

        EXPECT_EQ(a.state.ElapsedTicks, 0.0f);
        EXPECT_EQ(a.exam.ProgressTick(), 1);
    }
}

// Runs the limit out on questions 1 to 59 without an answer, then six more times on question 60.
TEST(TimeLimitExpired, MovesOneQuestionPerExpiryUpToQuestionSixtyAndThenNothing)
{
    Attempt a;
    a.reachQuestion(1);

    for (int q = 1; q < kQuestionCount; ++q) {
        a.exam.TimeLimitExpired();
        // takeRequests also empties the log, so each pass compares just its own five requests:
        // hide, show and the three of the timer restart. The assertions stop the test at the first
        // wrong page, as later passes build on it.
        ASSERT_EQ(a.window.takeRequests(),
                  Concat({req::Hide(QuestionPage(q)), req::Show(QuestionPage(q + 1))}, req::RestartQuestionTimer()))
            << "expiry on question " << q;
        ASSERT_EQ(a.state.CurrentQuestion, static_cast<float>(q + 1));
        ASSERT_EQ(a.window.pageOnShow(), QuestionPage(q + 1));
    }
    // Makes the counter non-zero, so that an expiry on question 60 that wrongly cleared it would
    // show in the ElapsedTicks check below.
    a.exam.ProgressTick();
    for (int expiry = kQuestionCount; expiry <= kQuestionCount + 5; ++expiry) {
        a.exam.TimeLimitExpired();
        EXPECT_EQ(a.window.takeRequests(), Requests{}) << "expiry " << expiry;
    }

    EXPECT_EQ(a.state.CurrentQuestion, static_cast<float>(kQuestionCount));
    EXPECT_EQ(a.state.ElapsedTicks, kOneStep);
    EXPECT_TRUE(a.window.isTimerEnabled(ExamTimer::Timer2));
    // The double starts with every forward button enabled, so finding them off shows that the
    // engine disabled them and that running out of time did not enable them again.
    for (int q = 1; q <= kQuestionCount; ++q) {
        EXPECT_EQ(a.state.Credit[q], 0.0f) << "question " << q;
        EXPECT_FALSE(a.window.isForwardEnabled(q)) << "question " << q;
    }
}

// Each stage is reached in a new Attempt and its set-up requests are dropped, so an empty log
// afterwards means the expiry itself asked for nothing.
TEST(TimeLimitExpired, DoesNothingOffTheQuestionsOneToFiftyNine)
{
    const std::vector<std::pair<const char*, std::function<void(Attempt&)>>> stages{
        {"title", [](Attempt& a) { a.exam.ResetExam(); }},
        {"registration",
         [](Attempt& a) {
             a.exam.ResetExam();
             a.exam.OpenRegistration();
         }},
        {"question 60", [](Attempt& a) { a.reachQuestion(kQuestionCount); }},
        {"results",
         [](Attempt& a) {
             a.reachQuestion(kQuestionCount);
             a.clickOption(kQuestionCount, 1);
             pages::Finish(a);
         }},
    };
    for (const auto& [name, reach] : stages) {
        SCOPED_TRACE(name);
        Attempt a;
        reach(a);
        a.window.takeRequests();
        // A copy, not a reference: it must keep the values from before the expiry.
        const exam::ExamState before = a.state;

        a.exam.TimeLimitExpired();

        EXPECT_EQ(a.window.requests(), Requests{});
        EXPECT_EQ(a.state.CurrentQuestion, before.CurrentQuestion);
        EXPECT_EQ(a.state.ElapsedTicks, before.ElapsedTicks);
    }
}

// Going back from 8 leaves the pupil on 7, so the expiry must hide page 7 and show page 8. It goes
// by the current question, not by the furthest one reached.
TEST(TimeLimitExpired, AfterGoingBackMovesOnToTheQuestionLeft)
{
    Attempt a;
    a.reachQuestion(8);
    a.exam.GoBack(8);
    a.window.takeRequests();

    a.exam.TimeLimitExpired();

    EXPECT_EQ(a.window.requests(),
              Concat({req::Hide(QuestionPage(7)), req::Show(QuestionPage(8))}, req::RestartQuestionTimer()));
    EXPECT_EQ(a.state.CurrentQuestion, 8.0f);
}

TEST(RestartQuestionTimer, GivesTheNextQuestionItsWholeTimeLimitAndLeavesTheProgressRhythm)
{
    Attempt a;
    a.exam.ResetExam();
    a.exam.OpenRegistration();
    // A start time other than zero shows that the deadlines are counted from StartExam and not
    // from the beginning of the clock.
    constexpr long long kStart = 5'000;
    a.window.advanceTo(kStart);
    a.exam.StartExam();
    EXPECT_EQ(a.window.nextExpiry(ExamTimer::Timer2), kStart + kTimeLimitMs);
    EXPECT_EQ(a.window.nextExpiry(ExamTimer::Timer4), kStart + kProgressIntervalMs);

    const long long forward = kStart + kTimeLimitMs - 100;  // a tenth of a second before question 1's limit
    a.window.advanceTo(forward);
    a.exam.GoForward(1);

    // Question 2 gets a full limit from the moment of the move, not the 100 ms question 1 had
    // left. Timer4 keeps the expiry it was given at kStart, because the restart touches Timer2
    // alone.
    EXPECT_EQ(a.window.nextExpiry(ExamTimer::Timer2), forward + kTimeLimitMs);
    EXPECT_EQ(a.window.nextExpiry(ExamTimer::Timer4), kStart + kProgressIntervalMs);
    EXPECT_EQ(a.window.timerInterval(ExamTimer::Timer2), kTimeLimitMs);
}

// While the pupil waits on question 60 the counter grows until a step of 1.7
// is less than half the float spacing (at 2^25); the position stays defined.
// Each tick adds 1.7 rounded to the float spacing: never nothing, never more
// than 2, until tick 17796711 adds nothing and the counter stands at 2^25.
TEST(ProgressTick, ReachesAFixedPointWithinASimulatedYearOnQuestionSixty)
{
    // One tick a second for 365 days is 31,536,000 ticks, which fits an int and runs well past the
    // tick at which the counter stops.
    constexpr int kTicksPerYear = 365 * 24 * 60 * 60;
    Attempt a;
    a.reachQuestion(kQuestionCount);

    int previous_position = 0;
    float previous_counter = 0;
    int fell_or_negative = 0;
    int steps_out_of_range = 0;
    int first_still_tick = 0;
    for (int n = 1; n <= kTicksPerYear; ++n) {
        const int position = a.exam.ProgressTick();
        const float step = a.state.ElapsedTicks - previous_counter;
        // Set before the range check below, so the first tick that adds nothing is already judged
        // by the rule for a settled counter.
        if (step == 0 && first_still_tick == 0)
            first_still_tick = n;
        // Until the counter settles a step must be above 0 and at most 2; from then on it must be
        // exactly 0. The failures are counted and checked once after the loop instead of asserting
        // on each of the millions of ticks.
        steps_out_of_range += first_still_tick == 0 ? (step <= 0 || step > 2) : step != 0;
        fell_or_negative += position < previous_position;
        previous_position = position;
        previous_counter = a.state.ElapsedTicks;
    }

    EXPECT_EQ(fell_or_negative, 0);
    EXPECT_EQ(steps_out_of_range, 0);
    EXPECT_EQ(first_still_tick, 17'796'711);
    // From 2^25 the next float is 4 away, so adding 1.7, less than half of that, rounds back to
    // 33554432.
    EXPECT_EQ(a.state.ElapsedTicks, 33554432.0f);
    EXPECT_EQ(previous_position, 33554432);
    EXPECT_EQ(a.exam.ProgressTick(), 33554432);
    EXPECT_EQ(a.state.ElapsedTicks, 33554432.0f);
}

// A counter value to start from and the value it must hold after ten ticks.
struct LargeCounter {
    float start;
    float settles_at;
};

// Fixed notation keeps the starts apart in messages; the default six digits would print 33554428,
// 33554432 and 33554436 all as 3.35544e+07.
void PrintTo(const LargeCounter& c, std::ostream* os)
{
    *os << "from " << std::fixed << std::setprecision(0) << c.start;
}

class LargeCounters : public testing::TestWithParam<LargeCounter> {};

TEST_P(LargeCounters, SettleAndGiveANonNegativePosition)
{
    const auto [start, settles_at] = GetParam();
    Attempt a;
    a.reachQuestion(kQuestionCount);
    // Written straight into the state after reachQuestion, so that huge values can be tried
    // without running the ticks that lead to them.
    a.state.ElapsedTicks = start;

    int position = -1;
    for (int n = 0; n < 10; ++n) {
        position = a.exam.ProgressTick();
        ASSERT_GE(position, 0) << "tick " << n + 1;
    }

    EXPECT_EQ(a.state.ElapsedTicks, settles_at);
    // From 2^31 up the value does not fit an int and a plain cast would be undefined, so for
    // FLT_MAX the test asks just for a position that is not negative.
    if (settles_at < 2147483648.0f) {
        EXPECT_EQ(position, static_cast<int>(settles_at));
    }
}

// Below 2^25 floats are 2 apart, so 33554428 goes to 33554430, then 33554432, and stays there. The
// other starts are already too large for 1.7 to change them.
INSTANTIATE_TEST_SUITE_P(Counters, LargeCounters,
                         testing::Values(LargeCounter{33554428.0f, 33554432.0f}, LargeCounter{33554432.0f, 33554432.0f},
                                         LargeCounter{33554436.0f, 33554436.0f}, LargeCounter{1e9f, 1e9f},
                                         LargeCounter{FLT_MAX, FLT_MAX}));

}  // namespace
}  // namespace exam_test
