#pragma once

// The exam's figures as the tests and benchmarks use them: the product's own
// constants, and what follows from them. A test names a figure from here, so
// that a change of the time limit, the step or a page number is made in the
// product alone; only the tests that pin the figures themselves state them.
// Engine only: the engine's tests include it too. The window's component
// names are in component_names.h.

#include "exam.h"
#include "exam_state.h"
#include "exam_window.h"

namespace facts {

using exam::kClockIntervalMs;
using exam::kFullBarPosition;
using exam::kPageCount;
using exam::kProgressIntervalMs;
using exam::kProgressStep;
using exam::kQuestionCount;
using exam::kRegistrationPage;
using exam::kResultsPage;
using exam::kTimeLimitMs;
using exam::kTitlePage;
using exam::QuestionOnPage;
using exam::QuestionPage;

// Progress ticks that fall within one question's time limit.
inline constexpr int kTicksPerQuestion = kTimeLimitMs / kProgressIntervalMs;

inline constexpr int kFirstQuestionPage = QuestionPage(1);
inline constexpr int kLastQuestionPage = QuestionPage(kQuestionCount);

}  // namespace facts
