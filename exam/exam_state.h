#pragma once

#include <array>
#include <string>

namespace exam {

inline constexpr int kQuestionCount = 60;

// Page numbers: 1 title, 2 registration, q + 2 for question q, then the results.
inline constexpr int kTitlePage = 1;
inline constexpr int kRegistrationPage = 2;
constexpr int QuestionPage(int question) { return question + 2; }
inline constexpr int kResultsPage = QuestionPage(kQuestionCount) + 1;
inline constexpr int kPageCount = kResultsPage;
// The question a page shows, or 0 for the title, registration and results pages.
constexpr int QuestionOnPage(int page)
{
    return page >= QuestionPage(1) && page <= QuestionPage(kQuestionCount) ? page - QuestionPage(0) : 0;
}

// The record of the one attempt a run of the program holds. The numbers are
// 32-bit floats on purpose: the progress counter's drift is part of the rules.
// Intended: see docs/rules.md, "1.7 per tick in 32-bit floats".
struct ExamState {
    std::array<float, kQuestionCount + 1> Credit{};  // index 1 to kQuestionCount; [0] is unused
    float CurrentQuestion = 0;
    float ElapsedTicks = 0;
    float Score = 0;
    float Mark = 0;
    std::string Surname;  // UTF-8
    std::string GivenName;
    std::string SchoolClass;
};

}  // namespace exam
