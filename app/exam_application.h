#pragma once

#include "error_display.h"

#include <QApplication>

#include <deque>

namespace app {

// The application object. An exception that escapes an event handler is shown
// in the error box and the event loop goes on with the next event.
class ExamApplication : public QApplication {
public:
    ExamApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows, in order, the boxes of handler failures not shown yet. The loop
    // does so itself once each failing event is done with, unless it is
    // ending; call it after the loop has ended, so that no box is lost.
    void showPendingErrors();

protected:
    bool event(QEvent* event) override;

private:
    void showPendingErrorsUnlessLoopEnds();

    std::deque<ErrorBox> pending_;
    // The loop was asked to end: a box opened now would close at once, as its
    // own loop returns straight away.
    bool loopEnding_ = false;
};

}  // namespace app
