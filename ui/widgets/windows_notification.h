#pragma once

#include <QString>

class QWidget;

// Windows screen readers (Narrator, NVDA, JAWS) learn of nothing that merely
// starts showing: Qt's UI Automation bridge passes on no such event. What they
// speak unasked is a UI Automation notification, raised here on the window
// that holds `widget`. Windows 10 (1709) and later; elsewhere it does nothing.
void RaiseWindowsNotification(const QWidget& widget, const QString& text);
