#include "app/exam_application.h"

#include "app/exception_box.h"

#include <QTimer>

namespace app {

bool ExamApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The box opens once this event is done with. Opened here, its own loop
        // would run inside the delivery of the event, and Qt does not fire a
        // timer again while its previous expiry is still being delivered: the
        // timer that threw would stand still until the box was closed.
        if (const std::optional<ErrorBox> box = ErrorBoxForCurrentException())
            QTimer::singleShot(0, this, [shown = *box] { ErrorDisplay::show(shown); });
        return false;
    }
}

}  // namespace app
