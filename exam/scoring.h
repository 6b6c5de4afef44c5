#pragma once

#include <string>

#include "exam_state.h"

namespace exam {

// Adds Credit[1..60] in order in 32-bit floats, stores the sum in Score and returns it.
float SumCredits(ExamState& state);

// 5 for 48 to 60, 4 for 43 to 47, 3 for 36 to 42, 2 below 36.
float MarkForScore(float score);

// Shortest general form with up to 15 significant digits: "5", "47", "0".
std::string NumberText(float value);

}  // namespace exam
