// The requests each operation makes, in order, and what it changes.

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "attempt.h"

namespace exam_test {
namespace {

using exam::ExamState;
using facts::kLastQuestionPage;
using facts::kPageCount;
using facts::kRegistrationPage;
using facts::kResultsPage;
using facts::kTitlePage;
using facts::QuestionPage;
using Requests = std::vector<std::string>;

// Ties the fields by reference, copying nothing, so two states compare field by field. To detect a
// change, the earlier state must be a real copy, as in the OpenRegistration test.
auto Fields(const ExamState& s)
{
    return std::tie(s.Credit, s.CurrentQuestion, s.ElapsedTicks, s.Score, s.Mark, s.Surname, s.GivenName,
                    s.SchoolClass);
}

// Tags every request with the state as it stood when the request was made.
class StateLog {
public:
    // The callback keeps a pointer to this log and a reference to the attempt, so both must stay
    // alive and in place while requests are made. Tests create the log after the set-up moves, so
    // that lines holds only the requests of the operation under test.
    StateLog(Attempt& a, std::function<std::string(const ExamState&)> describe)
    {
        a.window.onRequest([this, &a, describe = std::move(describe)](const std::string& request) {
            lines.push_back(request + " [" + describe(a.state) + "]");
        });
    }
    // A copy would have its own lines, while the window's callback went on writing to the first
    // log's.
    StateLog(const StateLog&) = delete;
    StateLog& operator=(const StateLog&) = delete;

    Requests lines;
};

// Question number and tick counter in short form: %g drops trailing zeros, so 1.0 prints as 1 and
// 42.5 as 42.5. The expected tags are written by hand in that form.
std::string Position(const ExamState& s)
{
    char text[64];
    std::snprintf(text, sizeof text, "q=%g t=%g", static_cast<double>(s.CurrentQuestion),
                  static_cast<double>(s.ElapsedTicks));
    return text;
}

// Builds expected lines for a run of requests made in one and the same state. The format must
// match the one StateLog writes, or no comparison holds.
std::vector<std::string> Tagged(const Requests& requests, const std::string& tag)
{
    std::vector<std::string> tagged;
    for (const std::string& r : requests)
        tagged.push_back(r + " [" + tag + "]");
    return tagged;
}

// The order counts as well as the content: one show, then the hiding of pages 2 to 63, then the 60
// buttons disabled in question order, 123 requests in all.
TEST(ResetExam, ShowsTheTitleHidesEveryOtherPageAndDisablesEveryForwardButton)
{
    Requests expected{req::Show(kTitlePage)};
    for (int page = kRegistrationPage; page <= kPageCount; ++page)
        expected.push_back(req::Hide(page));
    for (int q = 1; q <= facts::kQuestionCount; ++q)
        expected.push_back(req::Forward(q, false));

    Attempt a;
    a.exam.ResetExam();

    EXPECT_EQ(a.window.requests(), expected);
    EXPECT_EQ(a.window.visiblePages(), std::vector<int>{kTitlePage});
    EXPECT_EQ(a.window.pageOnShow(), kTitlePage);
    for (int q = 1; q <= facts::kQuestionCount; ++q)
        EXPECT_FALSE(a.window.isForwardEnabled(q)) << "question " << q;
}

// Every field is first given a value other than its reset value, so a field that was skipped or
// wrongly cleared shows up. Score, Mark and the three texts must come through a reset as they
// were.
TEST(ResetExam, ZeroesPositionAndCreditsAndLeavesResultsAndTextsAlone)
{
    Attempt a;
    a.state.Credit.fill(1);
    a.state.CurrentQuestion = 17;
    a.state.ElapsedTicks = 5.1f;
    a.state.Score = 42;
    a.state.Mark = 3;
    a.state.Surname = "Иванов";
    a.state.GivenName = "Пётр";
    a.state.SchoolClass = "9Б";

    a.exam.ResetExam();

    for (int q = 1; q <= facts::kQuestionCount; ++q)
        EXPECT_EQ(a.state.Credit[q], 0.0f) << "question " << q;
    EXPECT_EQ(a.state.CurrentQuestion, 0.0f);
    EXPECT_EQ(a.state.ElapsedTicks, 0.0f);
    EXPECT_EQ(a.state.Score, 42.0f);
    EXPECT_EQ(a.state.Mark, 3.0f);
    EXPECT_EQ(a.state.Surname, "Иванов");
    EXPECT_EQ(a.state.GivenName, "Пётр");
    EXPECT_EQ(a.state.SchoolClass, "9Б");
}

TEST(OpenRegistration, SwapsTitleForRegistrationAndChangesNoState)
{
    Attempt a;
    a.exam.ResetExam();
    a.window.takeRequests();
    // A copy, not a reference, as Fields would otherwise compare the state with itself.
    const ExamState before = a.state;

    a.exam.OpenRegistration();

    EXPECT_EQ(a.window.requests(), (Requests{req::Hide(kTitlePage), req::Show(kRegistrationPage)}));
    EXPECT_EQ(Fields(a.state), Fields(before));
    EXPECT_EQ(a.window.visiblePages(), std::vector<int>{kRegistrationPage});
    EXPECT_EQ(a.window.pageOnShow(), kRegistrationPage);
}

// The tags fix the moment of the state change. The page swap and the start of Timer4 still see
// question 0 and the old 7.5 ticks; by the time the question timer is restarted, the state already
// says question 1 and zero ticks.
TEST(StartExam, ShowsQuestionOneStartsProgressSetsStateThenRestartsTheLimit)
{
    Attempt a;
    a.exam.ResetExam();
    a.exam.OpenRegistration();
    a.window.takeRequests();
    a.state.ElapsedTicks = 7.5f;  // StartExam zeroes it whatever it holds
    StateLog log(a, Position);

    a.exam.StartExam();

    EXPECT_EQ(
        log.lines,
        Concat(Tagged({req::Hide(kRegistrationPage), req::Show(QuestionPage(1)), req::Timer(ExamTimer::Timer4, true)},
                      "q=0 t=7.5"),
               Tagged(req::RestartQuestionTimer(), "q=1 t=0")));
    EXPECT_EQ(a.window.visiblePages(), std::vector<int>{QuestionPage(1)});
    EXPECT_EQ(a.window.pageOnShow(), QuestionPage(1));
    EXPECT_TRUE(a.window.isTimerEnabled(ExamTimer::Timer2));
    EXPECT_TRUE(a.window.isTimerEnabled(ExamTimer::Timer4));
}

class GoForward : public testing::TestWithParam<int> {};

TEST_P(GoForward, ShowsTheNextQuestionZeroesTicksAndRestartsTheLimit)
{
    const int q = GetParam();
    Attempt a;
    a.reachQuestion(q);
    // Option and credit are planted separately, without ChooseOption. Option 2 is not the keyed
    // one on question 1, so the credit of 1 survives there only if GoForward leaves the scoring
    // alone.
    a.window.check(q, 2);
    a.state.Credit[q] = 1;
    a.state.ElapsedTicks = 42.5f;
    const std::string before = "q=" + std::to_string(q) + " t=42.5";
    const std::string after = "q=" + std::to_string(q + 1) + " t=0";
    StateLog log(a, Position);

    a.exam.GoForward(q);

    // The page swap comes before the state change, and the timer restart after it. From question
    // 30 the two requests of the swap are tagged q=30 t=42.5, and those of the restart q=31 t=0.
    EXPECT_EQ(log.lines, Concat(Tagged({req::Hide(QuestionPage(q)), req::Show(QuestionPage(q + 1))}, before),
                                Tagged(req::RestartQuestionTimer(), after)));
    EXPECT_EQ(a.window.visiblePages(), std::vector<int>{QuestionPage(q + 1)});
    EXPECT_EQ(a.window.pageOnShow(), QuestionPage(q + 1));
    EXPECT_EQ(a.state.Credit[q], 1.0f);
    EXPECT_EQ(a.window.checkedOption(q), 2);
}

// Question 59 is the last with a question after it; the last question is left by FinishExam
// instead.
INSTANTIATE_TEST_SUITE_P(Questions, GoForward, testing::Values(1, 2, 30, 58, 59));

class GoBack : public testing::TestWithParam<int> {};

// Mirrors GoForward: the pages are swapped while the state still names the question being left,
// then the position changes and the time limit restarts. The ticks spent on the earlier visit are
// not brought back; the counter starts from zero.
TEST_P(GoBack, ShowsThePreviousQuestionZeroesTicksAndRestartsTheLimit)
{
    const int q = GetParam();
    Attempt a;
    a.reachQuestion(q);
    a.state.ElapsedTicks = 42.5f;
    const std::string before = "q=" + std::to_string(q) + " t=42.5";
    const std::string after = "q=" + std::to_string(q - 1) + " t=0";
    StateLog log(a, Position);

    a.exam.GoBack(q);

    EXPECT_EQ(log.lines, Concat(Tagged({req::Hide(QuestionPage(q)), req::Show(QuestionPage(q - 1))}, before),
                                Tagged(req::RestartQuestionTimer(), after)));
    EXPECT_EQ(a.window.visiblePages(), std::vector<int>{QuestionPage(q - 1)});
    EXPECT_EQ(a.window.pageOnShow(), QuestionPage(q - 1));
}

// Starts at 2, since question 1 has no question before it, and goes up to the last one.
INSTANTIATE_TEST_SUITE_P(Questions, GoBack, testing::Values(2, 3, 31, facts::kQuestionCount));

// The choice is made through clickOption, so the credit and the enabled button come from the
// engine. Both must outlast leaving the question and coming back to it.
TEST(GoBack, ReturnsToTheEarlierChoiceWithItsButtonStillEnabled)
{
    Attempt a;
    a.reachQuestion(4);
    a.clickOption(4, 3);  // keyed on question 4
    a.exam.GoForward(4);
    a.window.takeRequests();

    a.exam.GoBack(5);

    EXPECT_EQ(a.window.checkedOption(4), 3);
    EXPECT_TRUE(a.window.isForwardEnabled(4));
    EXPECT_EQ(a.state.Credit[4], 1.0f);
    for (const std::string& r : a.window.requests())
        EXPECT_EQ(r.find("SetForwardEnabled"), std::string::npos) << r;
}

// One choice and the credit it must leave behind: 1 for the keyed option, 0 for another.
struct Choice {
    int question;
    int option;
    float credit;
};

// GoogleTest finds this by argument type and uses it to print the parameter.
void PrintTo(const Choice& c, std::ostream* os) { *os << "question " << c.question << ", option " << c.option; }

class ChooseOption : public testing::TestWithParam<Choice> {};

TEST_P(ChooseOption, EnablesTheForwardButtonAndCreditsOnlyTheKeyedOption)
{
    const auto [q, j, credit] = GetParam();
    Attempt a;
    a.reachQuestion(q);
    // Starting from the opposite value makes a missing write visible: for Choice{1, 5, 1} the
    // credit goes from 0 to 1, for Choice{1, 1, 0} from 1 to 0.
    a.state.Credit[q] = 1 - credit;  // the choice overwrites whatever was there
    a.window.check(q, j);

    a.exam.ChooseOption(q, j);

    // The option is queried twice, once before the button is enabled and once after. A change that
    // merges the two queries fails here even if the outcome is the same.
    EXPECT_EQ(a.window.requests(), (Requests{req::Selected(q, j), req::Forward(q, true), req::Selected(q, j)}));
    EXPECT_EQ(a.state.Credit[q], credit);
    EXPECT_TRUE(a.window.isForwardEnabled(q));
}

INSTANTIATE_TEST_SUITE_P(Options, ChooseOption,
                         testing::Values(Choice{1, 5, 1}, Choice{1, 1, 0}, Choice{2, 3, 1}, Choice{2, 4, 0},
                                         Choice{37, 2, 1}, Choice{37, 1, 0}, Choice{59, 4, 1}, Choice{60, 1, 1},
                                         Choice{60, 5, 0}));

TEST(ChooseOption, DoesNothingWhileTheOptionIsNotSelected)
{
    // 0 leaves the question without a checked option; 2 checks a different option from the one
    // passed to ChooseOption.
    for (const int checked : {0, 2}) {
        SCOPED_TRACE("checked option " + std::to_string(checked));
        Attempt a;
        a.reachQuestion(3);
        a.window.check(3, checked);
        // Planted so that a reset to 0 would show.
        a.state.Credit[3] = 1;

        a.exam.ChooseOption(3, 4);

        // Both queries are still made when the first answer is no; only the enabling of the button
        // is missing.
        EXPECT_EQ(a.window.requests(), (Requests{req::Selected(3, 4), req::Selected(3, 4)}));
        EXPECT_EQ(a.state.Credit[3], 1.0f);
        EXPECT_FALSE(a.window.isForwardEnabled(3));
    }
}

// Options clicked one after another on one question, and the credit expected after the last click.
struct ChoiceSequence {
    int question;
    std::vector<int> options;
    float credit;
};

void PrintTo(const ChoiceSequence& c, std::ostream* os)
{
    *os << "question " << c.question << ", options";
    for (const int j : c.options)
        *os << " " << j;
}

class LatestChoice : public testing::TestWithParam<ChoiceSequence> {};

// Credit follows the last click, not the best one or a sum. For question 42 with clicks 3, 1, 3 it
// goes 1, 0, 1. The clicks go through clickOption, which ignores a click on an option that is
// already checked.
TEST_P(LatestChoice, DecidesTheCreditAndTheButtonStaysEnabled)
{
    const ChoiceSequence& c = GetParam();
    Attempt a;
    a.reachQuestion(c.question);
    for (const int j : c.options)
        a.clickOption(c.question, j);

    EXPECT_EQ(a.state.Credit[c.question], c.credit);
    EXPECT_TRUE(a.window.isForwardEnabled(c.question));
    // reachQuestion has dropped the requests made so far, so the disabling done by ResetExam is
    // not among these.
    for (const std::string& r : a.window.requests())
        EXPECT_NE(r, req::Forward(c.question, false));
}

INSTANTIATE_TEST_SUITE_P(Sequences, LatestChoice,
                         testing::Values(ChoiceSequence{3, {2, 4}, 1},     // 4 keyed
                                         ChoiceSequence{5, {2, 4}, 0},     // 2 keyed, then changed
                                         ChoiceSequence{1, {5, 1}, 0},     // keyed, then changed
                                         ChoiceSequence{1, {1, 5}, 1},     // changed to the keyed one
                                         ChoiceSequence{42, {3, 1, 3}, 1}  // back to the keyed one
                                         ));

// The mark and score are the texts expected on the results page; the test also converts the mark
// to a number to compare it with the state. The name becomes part of the test's name, so it must
// be unique and made of letters and digits.
struct FinishCase {
    const char* name;
    int keyed;  // questions 1 to keyed credited
    std::string mark, score;
    std::string surname, given_name, school_class;
};

void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class FinishExam : public testing::TestWithParam<FinishCase> {};

TEST_P(FinishExam, ShowsResultsReadsTheBoxesInOrderThenStopsBothTimers)
{
    const FinishCase& c = GetParam();
    Attempt a;
    a.reachQuestion(facts::kQuestionCount, {c.surname, c.given_name, c.school_class});
    // Must come before the credits are planted: option 2 is not keyed on question 60, so the click
    // writes 0 there. Made after the loop, it would leave the case with 60 credits at 59.
    a.clickOption(facts::kQuestionCount, 2);
    for (int q = 1; q <= c.keyed; ++q)
        a.state.Credit[q] = 1;
    a.exam.ProgressTick();
    a.exam.ProgressTick();
    // Two ticks make the counter nonzero, so the check below can tell that finishing leaves it
    // alone.
    const float ticks = a.state.ElapsedTicks;
    a.window.takeRequests();

    a.exam.FinishExam();

    const Requests expected{
        req::Hide(kLastQuestionPage),
        req::Show(kResultsPage),
        req::Result(ResultField::Mark, c.mark),
        req::Result(ResultField::Score, c.score),
        req::Read(Entry::Edit1),
        req::Read(Entry::Edit2),
        req::Read(Entry::Edit3),
        req::Result(ResultField::Surname, c.surname),
        req::Result(ResultField::GivenName, c.given_name),
        req::Result(ResultField::SchoolClass, c.school_class),
        req::Timer(ExamTimer::Timer2, false),
        req::Timer(ExamTimer::Timer4, false),
    };
    // The timers are stopped last, after the results are filled in. The texts are shown as typed:
    // the Untrimmed case keeps its outer spaces, and empty boxes give empty results.
    EXPECT_EQ(a.window.requests(), expected);
    EXPECT_EQ(a.state.Score, static_cast<float>(c.keyed));
    EXPECT_EQ(a.state.Mark, static_cast<float>(std::stoi(c.mark)));
    EXPECT_EQ(a.state.Surname, c.surname);
    EXPECT_EQ(a.state.GivenName, c.given_name);
    EXPECT_EQ(a.state.SchoolClass, c.school_class);
    // The position stays at the last question although the results page is on show.
    EXPECT_EQ(a.state.CurrentQuestion, static_cast<float>(facts::kQuestionCount));
    EXPECT_EQ(a.state.ElapsedTicks, ticks);
    EXPECT_EQ(a.window.visiblePages(), std::vector<int>{kResultsPage});
    EXPECT_EQ(a.window.pageOnShow(), kResultsPage);
    EXPECT_FALSE(a.window.isTimerEnabled(ExamTimer::Timer2));
    EXPECT_FALSE(a.window.isTimerEnabled(ExamTimer::Timer4));
}

INSTANTIATE_TEST_SUITE_P(Pupils, FinishExam,
                         testing::Values(FinishCase{"Named", 47, "4", "47", "Иванов", "Пётр", "9Б"},
                                         FinishCase{"Untrimmed", 60, "5", "60", "  Сидорова ", " Анна", "11 А "},
                                         FinishCase{"EmptyBoxes", 0, "2", "0", "", "", ""}),
                         [](const testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

// Here the state is logged with each request, which the test above cannot see. With 40 credits the
// tag turns from 0/0 to 40/3 before the mark is shown. A read is logged before its text is stored,
// so the surname first appears in the tag of the second read.
TEST(FinishExam, SetsScoreAndMarkBeforeShowingThemAndEachTextBeforeReadingTheNext)
{
    Attempt a;
    a.reachQuestion(facts::kQuestionCount, {"Иванов", "Пётр", "9Б"});
    for (int q = 1; q <= 40; ++q)
        a.state.Credit[q] = 1;
    // The casts to int keep the tags short, as std::to_string would write a float 40 as 40.000000.
    StateLog log(a, [](const ExamState& s) {
        return std::to_string(static_cast<int>(s.Score)) + "/" + std::to_string(static_cast<int>(s.Mark)) + " " +
               s.Surname + "," + s.GivenName + "," + s.SchoolClass;
    });

    a.exam.FinishExam();

    const Requests expected{
        req::Hide(kLastQuestionPage) + " [0/0 ,,]",
        req::Show(kResultsPage) + " [0/0 ,,]",
        req::Result(ResultField::Mark, "3") + " [40/3 ,,]",
        req::Result(ResultField::Score, "40") + " [40/3 ,,]",
        req::Read(Entry::Edit1) + " [40/3 ,,]",
        req::Read(Entry::Edit2) + " [40/3 Иванов,,]",
        req::Read(Entry::Edit3) + " [40/3 Иванов,Пётр,]",
        req::Result(ResultField::Surname, "Иванов") + " [40/3 Иванов,Пётр,9Б]",
        req::Result(ResultField::GivenName, "Пётр") + " [40/3 Иванов,Пётр,9Б]",
        req::Result(ResultField::SchoolClass, "9Б") + " [40/3 Иванов,Пётр,9Б]",
        req::Timer(ExamTimer::Timer2, false) + " [40/3 Иванов,Пётр,9Б]",
        req::Timer(ExamTimer::Timer4, false) + " [40/3 Иванов,Пётр,9Б]",
    };
    // Reading all three boxes first and storing them afterwards would fail here: the reads of
    // Edit2 and Edit3 would then carry empty texts in their tags.
    EXPECT_EQ(log.lines, expected);
}

}  // namespace
}  // namespace exam_test
