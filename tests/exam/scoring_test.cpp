// Score, mark and their text, alone and through whole attempts.

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "attempt.h"
#include "question_bank.h"
#include "scoring.h"

namespace exam_test {
namespace {

// A score and the mark it must give. The same rows drive the direct MarkForScore test and the
// whole-attempt test below.
struct Band {
    int score;
    int mark;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages in place of
// the raw bytes.
void PrintTo(const Band& b, std::ostream* os) { *os << "score " << b.score << ", mark " << b.mark; }

class MarkBand : public testing::TestWithParam<Band> {};

TEST_P(MarkBand, MarkForScoreGivesTheBandsMark)
{
    EXPECT_EQ(exam::MarkForScore(static_cast<float>(GetParam().score)), static_cast<float>(GetParam().mark));
}

TEST_P(MarkBand, FinishExamCountsTheCreditsAndShowsBoth)
{
    const auto [score, mark] = GetParam();
    Attempt a;
    a.reachQuestion(facts::kQuestionCount);
    a.clickOption(facts::kQuestionCount, 2);  // not keyed
    // A score of 35 credits questions 26 to 60, and a score of 60 credits them all. A score of 0
    // starts at 61, so the loop does not run. It comes after the click, so the values written here
    // are the ones FinishExam adds up.
    for (int q = facts::kQuestionCount - score + 1; q <= facts::kQuestionCount; ++q)
        a.state.Credit[q] = 1;  // the last `score` questions, so every credit is summed
    a.window.takeRequests();

    a.exam.FinishExam();

    EXPECT_EQ(a.state.Score, static_cast<float>(score));
    EXPECT_EQ(a.state.Mark, static_cast<float>(mark));
    EXPECT_EQ(a.window.resultText(ResultField::Score), std::to_string(score));
    EXPECT_EQ(a.window.resultText(ResultField::Mark), std::to_string(mark));
}

// The scores stand on both sides of each step: 35 and 36 part marks 2 and 3, 42 and 43 part 3 and
// 4, 47 and 48 part 4 and 5, with 0 and 60 as the ends.
INSTANTIATE_TEST_SUITE_P(Edges, MarkBand,
                         testing::Values(Band{0, 2}, Band{35, 2}, Band{36, 3}, Band{42, 3}, Band{43, 4}, Band{47, 4},
                                         Band{48, 5}, Band{60, 5}));

// Questions 1, 30 and 60 give 3; a sum that began at index 0 would give 4. The result is checked
// both as the return value and in state.Score.
TEST(SumCredits, AddsAllSixtyCreditsAndStoresTheSum)
{
    exam::ExamState state;
    state.Credit[1] = 1;
    state.Credit[30] = 1;
    state.Credit[facts::kQuestionCount] = 1;
    state.Credit[0] = 1;  // not a question

    EXPECT_EQ(exam::SumCredits(state), 3.0f);
    EXPECT_EQ(state.Score, 3.0f);
}

TEST(NumberText, IsThePlainInteger)
{
    for (const auto& [value, text] :
         std::initializer_list<std::pair<float, const char*>>{{0, "0"}, {5, "5"}, {47, "47"}, {60, "60"}})
        EXPECT_EQ(exam::NumberText(value), text);
}

// Which option the pupil picks on question q, or 0 for none.
using Pattern = std::function<int(const exam::Question&)>;

struct AnswerPattern {
    const char* name;
    Pattern pick;
    int score;
    int mark;
};

void PrintTo(const AnswerPattern& p, std::ostream* os) { *os << p.name; }

class AnswerPatterns : public testing::TestWithParam<AnswerPattern> {};

TEST_P(AnswerPatterns, ScoreAndMarkCountTheKeyedChoices)
{
    const AnswerPattern& p = GetParam();
    Attempt a;
    a.reachQuestion(1);
    pages::AnswerAll(a, [&p](int q) { return p.pick(exam::GetQuestion(q)); });
    a.window.takeRequests();

    a.exam.FinishExam();

    EXPECT_EQ(a.state.Score, static_cast<float>(p.score));
    EXPECT_EQ(a.state.Mark, static_cast<float>(p.mark));
    const auto& r = a.window.requests();
    // Stops the test before r[2] and r[3] are read if there are fewer than four requests. The mark
    // must be the third request and the score the fourth.
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[2], req::Result(ResultField::Mark, std::to_string(p.mark)));
    EXPECT_EQ(r[3], req::Result(ResultField::Score, std::to_string(p.score)));
}

// On a five-option question LastEverywhere and FifthWhereverThereIsOne both pick 5, so the 3
// points of the second are among the 6 of the first. Changing the bank's keys or option counts can
// change these scores.
INSTANTIATE_TEST_SUITE_P(
    Bank, AnswerPatterns,
    testing::Values(AnswerPattern{"KeyedEverywhere", [](const exam::Question& q) { return q.KeyedOption; }, 60, 5},
                    AnswerPattern{"FirstEverywhere", [](const exam::Question&) { return 1; }, 19, 2},
                    AnswerPattern{"LastEverywhere",
                                  [](const exam::Question& q) { return static_cast<int>(q.Options.size()); }, 6, 2},
                    AnswerPattern{"FifthWhereverThereIsOne",
                                  [](const exam::Question& q) { return q.Options.size() == 5 ? 5 : 0; }, 3, 2},
                    // Finishing needs a choice on question 60 in the window, not in the engine.
                    AnswerPattern{"Nothing", [](const exam::Question&) { return 0; }, 0, 2}),
    [](const testing::TestParamInfo<AnswerPattern>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exam_test
