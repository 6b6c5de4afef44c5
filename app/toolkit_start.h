#pragma once

#include "exam_application.h"

#include <memory>

namespace app {

// Starts the toolkit. When it cannot start (no display, a platform that
// fails), one line goes to standard error instead of the toolkit's own lines
// and abort: the process then ends with exit code 1, here when the toolkit
// reports a fatal failure, else by the caller on the null result. What the
// toolkit says while starting well goes out as usual. argc must outlive the
// application.
std::unique_ptr<ExamApplication> StartToolkit(int& argc, char** argv);

}  // namespace app
