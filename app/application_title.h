#pragma once

#include <QString>

namespace app {

// The title that captions the error box: the executable's file name without
// its folder, cut at the first ".", with every character after the first in
// lower case ("C:/Exam/QUIZ.EXE" gives "Quiz").
QString ApplicationTitle(const QString& executablePath);

}  // namespace app
