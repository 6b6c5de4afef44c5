#include "exam_application.h"

#include "exception_box.h"

#include <QTimer>

namespace app {

bool ExamApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Intended: see docs/rules.md, "Where errors are caught".
        // The box opens once this event is done with. Opened here, its own loop
        // would run inside the delivery of the event, and Qt does not fire a
        // timer again while its previous expiry is still being delivered: the
        // timer that threw would stand still until the box was closed.
        if (const std::optional<ErrorBox> box = ErrorBoxForCurrentException()) {
            pending_.push_back(*box);
            QTimer::singleShot(0, this, [this] { showPendingErrorsUnlessLoopEnds(); });
        }
        return false;
    }
}

bool ExamApplication::event(QEvent* event)
{
    const bool handled = QApplication::event(event);
    // Closing the last window asks for the end by this event; it ends the loop
    // unless a window refused to close.
    if (event->type() == QEvent::Quit && event->isAccepted())
        loopEnding_ = true;
    return handled;
}

void ExamApplication::showPendingErrorsUnlessLoopEnds()
{
    if (!loopEnding_)
        showPendingErrors();
}

void ExamApplication::showPendingErrors()
{
    loopEnding_ = false;
    // A box runs its own loop, in which another failure may queue one more.
    while (!pending_.empty()) {
        const ErrorBox box = pending_.front();
        pending_.pop_front();
        ErrorDisplay::show(box);
    }
}

}  // namespace app
