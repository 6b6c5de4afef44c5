#pragma once

class QWidget;

namespace accessibility {

// Tells assistive technology, through Qt's accessibility layer and without any
// visible text, what the sighted pupil reads off the window: each option's
// whole wording with the base of its number and its second line, the question
// it answers, and the captions of the entry boxes. The per-question progress
// bars and the clock get names and change silently, so a screen reader does
// not speak on every tick. The window must be built whole.
void DescribeWindow(QWidget& window);

}  // namespace accessibility
