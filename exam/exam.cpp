#include "exam.h"

#include <cmath>
#include <limits>

#include "question_bank.h"
#include "scoring.h"

namespace exam {

void Exam::ResetExam()
{
    // Intended: see docs/rules.md, "Start-up with question 60 on show".
    window_.ShowPage(kTitlePage);
    for (int page = kRegistrationPage; page <= kPageCount; ++page)
        window_.HidePage(page);
    for (int q = 1; q <= kQuestionCount; ++q)
        window_.SetForwardEnabled(q, false);
    state_.CurrentQuestion = 0;
    state_.ElapsedTicks = 0;
    for (int q = 1; q <= kQuestionCount; ++q)
        state_.Credit[q] = 0;
}

void Exam::OpenRegistration()
{
    window_.HidePage(kTitlePage);
    window_.ShowPage(kRegistrationPage);
}

void Exam::StartExam()
{
    window_.HidePage(kRegistrationPage);
    window_.ShowPage(QuestionPage(1));
    // Intended: see docs/rules.md, "The progress rhythm", "Fixed order of requests".
    window_.setTimerEnabled(ExamTimer::Timer4, true);
    state_.ElapsedTicks = 0;
    state_.CurrentQuestion = 1;
    RestartQuestionTimer();
}

void Exam::GoForward(int question)
{
    window_.HidePage(QuestionPage(question));
    window_.ShowPage(QuestionPage(question + 1));
    state_.ElapsedTicks = 0;
    state_.CurrentQuestion = static_cast<float>(question + 1);
    RestartQuestionTimer();
}

void Exam::GoBack(int question)
{
    window_.HidePage(QuestionPage(question));
    window_.ShowPage(QuestionPage(question - 1));
    state_.ElapsedTicks = 0;
    state_.CurrentQuestion = static_cast<float>(question - 1);
    RestartQuestionTimer();
}

void Exam::ChooseOption(int question, int option)
{
    // Intended: the option is read twice; see docs/rules.md, "Choosing an option".
    if (window_.IsOptionSelected(question, option))
        window_.SetForwardEnabled(question, true);
    if (window_.IsOptionSelected(question, option))
        state_.Credit[question] = IsKeyed(question, option) ? 1.0f : 0.0f;
}

void Exam::FinishExam()
{
    // Intended: see docs/rules.md, "Finishing".
    window_.HidePage(QuestionPage(kQuestionCount));
    window_.ShowPage(kResultsPage);
    SumCredits(state_);
    state_.Mark = MarkForScore(state_.Score);
    window_.showResult(ResultField::Mark, NumberText(state_.Mark));
    window_.showResult(ResultField::Score, NumberText(state_.Score));
    state_.Surname = window_.ReadEntry(Entry::Edit1);
    state_.GivenName = window_.ReadEntry(Entry::Edit2);
    state_.SchoolClass = window_.ReadEntry(Entry::Edit3);
    window_.showResult(ResultField::Surname, state_.Surname);
    window_.showResult(ResultField::GivenName, state_.GivenName);
    window_.showResult(ResultField::SchoolClass, state_.SchoolClass);
    window_.setTimerEnabled(ExamTimer::Timer2, false);
    window_.setTimerEnabled(ExamTimer::Timer4, false);
}

void Exam::RestartQuestionTimer()
{
    // Intended: three steps, the last one a no-op; see docs/rules.md, "Timer restart".
    window_.setTimerEnabled(ExamTimer::Timer2, false);
    window_.setTimerEnabled(ExamTimer::Timer2, true);
    window_.setTimerInterval(ExamTimer::Timer2, kTimeLimitMs);
}

void Exam::TimeLimitExpired()
{
    // Intended: no effect on question 60; see docs/rules.md, "The time limit", "Question 60's time limit".
    for (int q = 1; q < kQuestionCount; ++q) {
        if (state_.CurrentQuestion == static_cast<float>(q)) {
            GoForward(q);
            return;
        }
    }
}

int Exam::ProgressTick()
{
    // Intended: see docs/rules.md, "1.7 per tick in 32-bit floats", "Waiting on question 60".
    state_.ElapsedTicks = static_cast<float>(static_cast<double>(state_.ElapsedTicks) + kProgressStep);
    // On question 60 the counter grows for as long as the pupil waits; a 32-bit
    // float stops growing near 2^25, far inside int, but keep the cast defined.
    const float ticks = std::trunc(state_.ElapsedTicks);
    if (!(ticks < static_cast<float>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return static_cast<int>(ticks);
}

void Exam::progressTimerExpired() { window_.setProgressPosition(ProgressTick()); }

}  // namespace exam
