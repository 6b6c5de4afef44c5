#pragma once

class QWidget;

namespace accessibility {

// Installs the accessible interfaces the window's own controls need. The
// names and descriptions that assistive technology reads (each option's whole
// wording with the base of its number and its second line, the question it
// answers, the captions of the entry boxes, the names of the progress bars and
// the clock) are rows of the window description, set as the controls are built.
void DescribeWindow(QWidget& window);

}  // namespace accessibility
