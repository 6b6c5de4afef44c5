#pragma once

#include <QString>

namespace layout {

// Component names of question q's page. They are the designer's creation
// order, so a few break the pattern; these functions hold every exception.
QString TabSheetName(int page);
QString PictureBoxName(int question);
QString NumberLabelName(int question);
QString StemLabelName(int question);
QString RadioName(int question, int option);
QString BackButtonName(int question);     // question 2 to 60
QString ForwardButtonName(int question);  // Button121 on question 60
QString ProgressBarName(int question);

}  // namespace layout
