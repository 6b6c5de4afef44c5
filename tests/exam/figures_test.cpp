// The exam's own figures, stated once. Every other test takes them from the
// product (exam_facts.h), so a change of a figure fails here, by name, and the
// tests that depend on it follow the new value.

#include <gtest/gtest.h>

#include "exam_facts.h"

namespace exam_test {
namespace {

TEST(ExamFigures, TheTimeLimitIs60000MsAMinutePerQuestion)
{
    EXPECT_EQ(facts::kTimeLimitMs, 60000) << "the time limit per question is 60000 ms";
}

TEST(ExamFigures, TheProgressStepIs1_7PerTick)
{
    EXPECT_EQ(facts::kProgressStep, 1.7) << "the progress counter's step is 1.7 per tick";
}

TEST(ExamFigures, TheBarsShowFullFromPosition100)
{
    EXPECT_EQ(facts::kFullBarPosition, 100) << "the progress bars run from 0 to 100";
}

TEST(ExamFigures, TheProgressTimerAndTheClockTickEvery1000Ms)
{
    EXPECT_EQ(facts::kProgressIntervalMs, 1000) << "the progress timer's period is 1000 ms";
    EXPECT_EQ(facts::kClockIntervalMs, 1000) << "the clock's period is 1000 ms";
}

TEST(ExamFigures, SixtyQuestionsOnPages3To62BetweenTitle1Registration2AndResults63)
{
    EXPECT_EQ(facts::kQuestionCount, 60) << "the exam has 60 questions";
    EXPECT_EQ(facts::kTitlePage, 1) << "the title is page 1";
    EXPECT_EQ(facts::kRegistrationPage, 2) << "the registration is page 2";
    for (const int q : {1, 2, 30, 60})
        EXPECT_EQ(facts::QuestionPage(q), q + 2) << "question q is on page q + 2";
    EXPECT_EQ(facts::kResultsPage, 63) << "the results are page 63";
    EXPECT_EQ(facts::kPageCount, 63) << "the window has 63 pages";
}

// What the tests derive from the figures.
TEST(ExamFigures, DerivedFiguresFollowTheProduct)
{
    EXPECT_EQ(facts::kTicksPerQuestion * facts::kProgressIntervalMs, facts::kTimeLimitMs);
    EXPECT_EQ(facts::QuestionOnPage(facts::kTitlePage), 0);
    EXPECT_EQ(facts::QuestionOnPage(facts::kRegistrationPage), 0);
    EXPECT_EQ(facts::QuestionOnPage(facts::kResultsPage), 0);
    for (int q = 1; q <= facts::kQuestionCount; ++q)
        EXPECT_EQ(facts::QuestionOnPage(facts::QuestionPage(q)), q) << "question " << q;
}

}  // namespace
}  // namespace exam_test
