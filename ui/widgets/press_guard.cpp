#include "press_guard.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include "page_container.h"
#include "time_out_lockout.h"
#include "timer_factory.h"

PressGuard::PressGuard(const PageContainer& pages, QWidget& window, const TimerFactory& clock)
    : QObject(&window), pages_(pages), window_(window), clock_(clock)
{
    window.installEventFilter(this);
}

void PressGuard::timeLimitTurnedPage()
{
    timeOutPage_ = pages_.pageOnShow();
    timeOutAt_ = clock_.elapsed();
}

// Mouse events come to the window's native window before any control gets
// them; the native window is there once the window is shown.
bool PressGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return dropsMouseEvent(*event);
    if (event->type() == QEvent::Show && window_.windowHandle())
        window_.windowHandle()->installEventFilter(this);
    return false;
}

bool PressGuard::dropsMouseEvent(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress: return dropsPress(static_cast<const QMouseEvent&>(event));
    case QEvent::MouseButtonDblClick: {
        const auto& doubleClick = static_cast<const QMouseEvent&>(event);
        if (pages_.pageOnShow() == pageAtPress_ && !continuesDroppedBurst(doubleClick))
            return false;
        drop(doubleClick);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<const QMouseEvent&>(event).button() != releaseToDrop_)
            return false;
        releaseToDrop_ = Qt::NoButton;
        return true;
    default: return false;
    }
}

bool PressGuard::dropsPress(const QMouseEvent& press)
{
    // The second press of a double-click comes flagged just before the
    // double-click event, on the page that may have come since.
    if (press.flags() & Qt::MouseEventCreatedDoubleClick)
        return false;
    if (continuesDroppedBurst(press) || inTimeOutLockout()) {
        drop(press);
        return true;
    }
    pageAtPress_ = pages_.pageOnShow();
    releaseToDrop_ = Qt::NoButton;
    droppedButton_ = Qt::NoButton;
    return false;
}

// The toolkit's own test for a double-click, applied to the press after one.
bool PressGuard::continuesDroppedBurst(const QMouseEvent& press) const
{
    if (press.button() != droppedButton_)
        return false;
    const QStyleHints& hints = *QGuiApplication::styleHints();
    const QPointF moved = press.globalPosition() - droppedPosition_;
    return press.timestamp() - droppedAt_ < quint64(hints.mouseDoubleClickInterval()) &&
           qAbs(moved.x()) <= hints.mouseDoubleClickDistance() && qAbs(moved.y()) <= hints.mouseDoubleClickDistance();
}

// Counted from the turn: the new page reaches the screen a frame or more
// later, so the lockout never outlasts what a pupil needs to see it and react.
bool PressGuard::inTimeOutLockout() const
{
    return timeOutPage_ != 0 && pages_.pageOnShow() == timeOutPage_ &&
           clock_.elapsed() - timeOutAt_ <= kTimeOutLockoutMs;
}

void PressGuard::drop(const QMouseEvent& event)
{
    releaseToDrop_ = event.button();
    droppedButton_ = event.button();
    droppedAt_ = event.timestamp();
    droppedPosition_ = event.globalPosition();
}
