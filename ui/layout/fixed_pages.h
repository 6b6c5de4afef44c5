#pragma once

#include "layout_row.h"

namespace layout {

// The pages and controls that do not come from the question bank, in screen order.
Rows TitlePageRows();
Rows RegistrationPageRows();
Rows ResultsPageRows();
Rows FooterRows();

// One blank. Intended: see docs/rules.md, "Fixed texts".
inline const QString kTitleTabCaption = QStringLiteral(" ");
inline const QString kResultsTabCaption = QStringLiteral("ВАШИ РЕЗУЛЬТАТЫ");

}  // namespace layout
