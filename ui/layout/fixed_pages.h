#pragma once

#include <array>

#include "exam_window.h"
#include "layout_row.h"

namespace layout {

// The pages and controls that do not come from the question bank, in screen order.
Rows TitlePageRows();
Rows RegistrationPageRows();
Rows ResultsPageRows();
Rows FooterRows();

// The results page's values in screen order, and the caption before each.
inline constexpr std::array kResultsInScreenOrder{exam::ResultField::Surname, exam::ResultField::GivenName,
                                                  exam::ResultField::SchoolClass, exam::ResultField::Mark,
                                                  exam::ResultField::Score};
QString ResultCaption(exam::ResultField field);

// One blank. Intended: see docs/rules.md, "Fixed texts".
inline const QString kTitleTabCaption = QStringLiteral(" ");
inline const QString kResultsTabCaption = QStringLiteral("ВАШИ РЕЗУЛЬТАТЫ");

}  // namespace layout
