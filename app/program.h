#pragma once

#include "app/exam_application.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace app {

// The program from start to exit: creates the main window, runs its creation
// handler, shows the window and runs the event loop until it is closed.
// A failure while the window is built is shown and ends the program before the
// window is ever shown; one in the creation handler is shown and the window
// opens all the same. Always returns 0, the process's exit code.
int RunProgram(ExamApplication& app,
               const std::function<std::unique_ptr<QWidget>()>& createWindow,
               const std::function<void(QWidget&)>& formCreate);

}  // namespace app
