#pragma once

#include "layout_row.h"

namespace layout {

// The controls of question q's page, in screen order with their keyboard
// focus order, made from the question bank, the page template and the table
// of deviations.
Rows QuestionPageRows(int question);

QString QuestionTabCaption(int question);  // "1/60" to "60/60"

}  // namespace layout
