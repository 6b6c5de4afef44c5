#pragma once

#include "exam_application.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace app {

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;
using CreationHandler = std::function<void(QWidget&)>;

// Exit codes of the process.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitFailedStart = 1;  // the toolkit or the window could not be started

// What the program sets on a started toolkit: the desktop id that matches
// the window to its menu entry (packaging/) and Qt's own Russian texts.
void PrepareToolkit(ExamApplication& app);

// The whole process as main runs it: starts the toolkit (Qt sees only the
// program's name), PrepareToolkit, then RunProgram. Returns the exit
// code; kExitFailedStart, after one line on standard error, when the toolkit
// cannot start.
int RunProcess(int argc, char** argv, const WindowFactory& createWindow, const CreationHandler& formCreate);

// The program on a started toolkit: creates the main window, runs its
// creation handler, shows the window and runs the event loop until it is
// closed. A failure while the window is built is shown and ends the program
// before the window is ever shown, with kExitFailedStart; one in the creation
// handler or in a handler inside the loop is shown and the program goes on.
// Error boxes still waiting when the loop ends are shown before it returns.
// Any other end gives kExitNormal.
int RunProgram(ExamApplication& app, const WindowFactory& createWindow, const CreationHandler& formCreate);

}  // namespace app
