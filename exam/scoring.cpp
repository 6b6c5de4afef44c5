#include "scoring.h"

#include <cstdio>

namespace exam {

float SumCredits(ExamState& state)
{
    float sum = 0;
    for (int q = 1; q <= kQuestionCount; ++q)
        sum += state.Credit[q];
    state.Score = sum;
    return sum;
}

float MarkForScore(float score)
{
    // Four independent tests, as the marking table reads; the ranges never overlap.
    // Intended: see docs/rules.md, "Marks".
    float mark = 0;
    if (score < 61 && score > 47)
        mark = 5;
    if (score < 48 && score > 42)
        mark = 4;
    if (score < 43 && score > 35)
        mark = 3;
    if (score < 36)
        mark = 2;
    return mark;
}

std::string NumberText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", static_cast<double>(value));
    return text;
}

}  // namespace exam
