#pragma once

// A pupil's moves on the real window: the control each move clicks and the
// registration boxes, by their component names, for the fixtures of the
// window's tests and benchmarks.

#include <QString>
#include <QWidget>

#include "exam_walk.h"

// The control the move clicks on the page; the time limit is none.
QString ControlFor(pages::Move move, int page);

// Types the registration into the three boxes of the window.
void FillIn(const QWidget& window, const pages::Registration& registration);
