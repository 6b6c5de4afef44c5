// Long random attempts made only of what the window could really raise at
// each moment, with the invariants of the attempt checked after every step.
// Time is simulated: the pupil thinks for a while before each click, and a
// timer expiry that falls due first is handled first.

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "attempt.h"
#include "question_bank.h"

namespace exam_test {
namespace {

// The counter after n ticks on a page, as a property rather than a copy of
// the rule: the step times n within the rounding a float gathers on the way
// (at most half a float spacing of about step times n per tick).
bool CounterFitsTicks(float counter, int ticks)
{
    const double n = ticks;
    return std::abs(static_cast<double>(counter) - facts::kProgressStep * n) <= 2e-7 * n * n;
}

// The pupil's longest pause: beyond the time limit, so that the limit turns pages.
constexpr int kLongestThinkMs = facts::kTimeLimitMs + 10'000;

class Walk {
public:
    explicit Walk(unsigned seed) : random_(seed) { a_.exam.ResetExam(); }

    bool finished() const { return finished_; }
    // Finished, and the results page has been left alone for a while.
    bool done() const { return finished_ && idle_after_finish_ >= 10; }

    // One event: a click by the pupil or the expiry of a timer that falls due
    // before it. Returns what it was.
    std::string step()
    {
        if (!next_click_ms_) {
            // Mostly quick clicks, sometimes a long pause that lets the time limit run out.
            const int think_ms = uniform(0, 99) < 85 ? uniform(0, 3000) : uniform(3000, kLongestThinkMs);
            next_click_ms_ = a_.window.now() + think_ms;
        }
        const std::optional<ExamTimer> timer = dueTimer();
        if (timer && *a_.window.nextExpiry(*timer) <= *next_click_ms_)
            return expire(*timer);
        a_.window.advanceTo(*std::exchange(next_click_ms_, std::nullopt));
        return Click();
    }

    // Empty when every invariant holds, else what broke.
    std::string check(const std::vector<std::string>& step_requests) const
    {
        const RecordingWindow& w = a_.window;
        const exam::ExamState& s = a_.state;
        const std::vector<int> visible = w.visiblePages();
        if (visible.size() != 1 || w.pageOnShow() != visible[0])
            return "not exactly one page on show";
        const int page = w.pageOnShow();
        const int question = facts::QuestionOnPage(page);
        if (s.CurrentQuestion != static_cast<float>(pages::CurrentQuestionOn(page)))
            return "CurrentQuestion " + std::to_string(s.CurrentQuestion) + " on page " + std::to_string(page);
        const bool timed = pages::TimersRunOn(page);
        if (w.isTimerEnabled(ExamTimer::Timer2) != timed || w.isTimerEnabled(ExamTimer::Timer4) != timed)
            return "timers do not match the page on show";
        if (question >= 1 && question < facts::kQuestionCount && ticks_after_entry_ > facts::kTicksPerQuestion)
            return "more than " + std::to_string(facts::kTicksPerQuestion) +
                   " ticks within the time limit of question " + std::to_string(question);
        if (!CounterFitsTicks(s.ElapsedTicks, ticks_on_page_) || (ticked_ && s.ElapsedTicks <= counter_before_tick_))
            return "counter " + std::to_string(s.ElapsedTicks) + " after " + std::to_string(ticks_on_page_) + " ticks";
        if (ticked_ && w.progressPosition() != static_cast<int>(s.ElapsedTicks))
            return "bars at " + std::to_string(w.progressPosition());
        for (int q = 1; q <= facts::kQuestionCount; ++q) {
            const int checked = w.checkedOption(q);
            const float credit = checked == exam::GetQuestion(q).KeyedOption ? 1.0f : 0.0f;
            if (s.Credit[q] != credit)
                return "Credit[" + std::to_string(q) + "] is " + std::to_string(s.Credit[q]);
            if (w.isForwardEnabled(q) != (checked != 0))
                return "forward button of question " + std::to_string(q) + " wrongly enabled or disabled";
        }
        if (!finished_ && (s.Score != 0 || s.Mark != 0))
            return "Score or Mark written before the finish";
        if (finished_ && (s.Score != score_ || s.Mark != mark_))
            return "Score or Mark changed after the finish";
        int results_shown = 0;
        for (const std::string& r : step_requests)
            results_shown += r.starts_with("showResult(Mark") || r.starts_with("showResult(Score");
        if (results_shown != (just_finished_ ? 2 : 0))
            return "Score or Mark shown " + std::to_string(results_shown) + " times";
        if (finished_ && !just_finished_ && !step_requests.empty())
            return "a request after the finish: " + step_requests.front();
        return "";
    }

    RecordingWindow& window() { return a_.window; }
    // The last step was the time limit running out and moving on a page.
    bool limitTurnedPage() const { return limit_turned_page_; }
    const exam::ExamState& state() const { return a_.state; }

private:
    std::optional<ExamTimer> dueTimer()
    {
        const auto t2 = a_.window.nextExpiry(ExamTimer::Timer2);
        const auto t4 = a_.window.nextExpiry(ExamTimer::Timer4);
        if (t2 && t4 && *t2 == *t4)  // due together: either may come first
            return uniform(0, 1) ? ExamTimer::Timer2 : ExamTimer::Timer4;
        if (t2 && (!t4 || *t2 < *t4))
            return ExamTimer::Timer2;
        if (t4)
            return ExamTimer::Timer4;
        return std::nullopt;
    }

    std::string expire(ExamTimer timer)
    {
        just_finished_ = false;
        ticked_ = false;
        limit_turned_page_ = false;
        a_.window.expire(timer);
        if (timer == ExamTimer::Timer2) {
            const int page = a_.window.pageOnShow();
            a_.exam.TimeLimitExpired();
            limit_turned_page_ = a_.window.pageOnShow() != page;
            noteIfPageChanged(page);
            return "Timer2 expiry";
        }
        counter_before_tick_ = a_.state.ElapsedTicks;
        a_.exam.progressTimerExpired();
        ++ticks_on_page_;
        // A tick due at the very moment the page was entered, but handled after
        // the change, lands on the new page on top of its time limit's ticks.
        ticks_after_entry_ += a_.window.now() > entered_ms_;
        ticked_ = true;
        return "Timer4 expiry";
    }

    void noteIfPageChanged(int page_before)
    {
        if (a_.window.pageOnShow() != page_before && a_.window.pageOnShow() != exam::kResultsPage) {
            ticks_on_page_ = 0;
            ticks_after_entry_ = 0;
            entered_ms_ = a_.window.now();
        }
    }

    // A click on a control of the page on show.
    std::string Click()
    {
        just_finished_ = false;
        ticked_ = false;
        limit_turned_page_ = false;
        const int page = a_.window.pageOnShow();
        std::string event = clickOn(page);
        noteIfPageChanged(page);
        return event;
    }

    std::string clickOn(int page)
    {
        if (page == facts::kTitlePage && tryMove(page, pages::Move::OpenRegistration))
            return "title click";
        if (page == facts::kRegistrationPage)
            return Register();
        if (pages::MovesFrom(page).empty()) {
            ++idle_after_finish_;
            return "results page: nothing to click";
        }
        const int q = facts::QuestionOnPage(page);
        switch (uniform(0, 9)) {
        case 0:
        case 1:
            if (tryMove(page, pages::Move::Back))
                return "back from " + std::to_string(q);
            break;
        case 2:
        case 3:
        case 4:
            if (!tryMoveOn(page))
                break;
            if (a_.window.pageOnShow() != facts::kResultsPage)
                return "on from page " + std::to_string(page);
            finished_ = just_finished_ = true;
            score_ = a_.state.Score;
            mark_ = a_.state.Mark;
            return "finish";
        case 5: return "no click";
        default: break;
        }
        if (q == 0)
            return "no option to click";
        const int options = static_cast<int>(exam::GetQuestion(q).Options.size());
        const int j = uniform(1, options);
        a_.clickOption(q, j);
        return "option " + std::to_string(j) + " of " + std::to_string(q);
    }

    // Makes the move when the page has it and its button is usable.
    bool tryMove(int page, pages::Move move)
    {
        const int q = facts::QuestionOnPage(page);
        if (!pages::PageAfter(page, move) || (pages::NeedsAnswer(move) && !a_.window.isForwardEnabled(q)))
            return false;
        a_.make(move);
        return true;
    }

    // Makes a usable move of the pupil's that leads on from the page.
    bool tryMoveOn(int page)
    {
        for (const pages::Step& step : pages::MovesFrom(page)) {
            if (step.move != pages::Move::TimeLimit && step.to > page && tryMove(page, step.move))
                return true;
        }
        return false;
    }

    std::string Register()
    {
        const int box = uniform(0, 3);
        if (box == 3 && tryMove(facts::kRegistrationPage, pages::Move::StartExam))
            return "start";
        static const char* const kTexts[] = {"", "Иванов", " Пётр ", "9Б", "x"};
        a_.window.setEntry(static_cast<Entry>(box), kTexts[uniform(0, 4)]);
        return "typing in Edit" + std::to_string(box + 1);
    }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    Attempt a_;
    std::mt19937 random_;
    bool finished_ = false;
    bool just_finished_ = false;
    int idle_after_finish_ = 0;
    std::optional<long long> next_click_ms_;
    long long entered_ms_ = 0;
    int ticks_on_page_ = 0;
    int ticks_after_entry_ = 0;
    float counter_before_tick_ = 0;
    bool ticked_ = false;
    bool limit_turned_page_ = false;
    float score_ = 0;
    float mark_ = 0;
};

int KeyedChoices(const RecordingWindow& w)
{
    int keyed = 0;
    for (int q = 1; q <= facts::kQuestionCount; ++q)
        keyed += w.checkedOption(q) == exam::GetQuestion(q).KeyedOption;
    return keyed;
}

class RandomWalk : public testing::TestWithParam<unsigned> {};

TEST_P(RandomWalk, KeepsTheInvariantsAndScoresTheLastChoices)
{
    const unsigned seed = GetParam();
    constexpr int kSteps = 20000;
    int finishes = 0;
    int limit_turns = 0;
    int step = 0;
    while (step < kSteps) {
        Walk walk(seed + 7919u * static_cast<unsigned>(finishes));
        walk.window().takeRequests();
        for (; step < kSteps && !walk.done(); ++step) {
            const std::string event = walk.step();
            const std::string broken = walk.check(walk.window().takeRequests());
            ASSERT_EQ(broken, "") << "seed " << seed << ", attempt " << finishes + 1 << ", step " << step << ": "
                                  << event;
            limit_turns += walk.limitTurnedPage();
        }
        if (walk.finished()) {
            ++finishes;
            const int keyed = KeyedChoices(walk.window());
            ASSERT_EQ(walk.state().Score, static_cast<float>(keyed)) << "seed " << seed << ", attempt " << finishes;
            ASSERT_EQ(walk.window().resultText(ResultField::Score), std::to_string(keyed));
        }
    }
    EXPECT_GT(finishes, 0) << "seed " << seed << " never reached the results page";
    EXPECT_GT(limit_turns, 0) << "seed " << seed << ": the time limit never turned a page";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, testing::Values(1u, 20240601u, 77u, 4242u));

}  // namespace
}  // namespace exam_test
