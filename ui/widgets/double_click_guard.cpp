#include "double_click_guard.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "page_container.h"

DoubleClickGuard::DoubleClickGuard(const PageContainer& pages, QWidget& window)
    : QObject(&window), pages_(pages), window_(window)
{
    window.installEventFilter(this);
}

// Mouse events come to the window's native window before any control gets
// them; the native window is there once the window is shown.
bool DoubleClickGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return dropsMouseEvent(*event);
    if (event->type() == QEvent::Show && window_.windowHandle())
        window_.windowHandle()->installEventFilter(this);
    return false;
}

bool DoubleClickGuard::dropsMouseEvent(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        // The second press of a double-click comes flagged just before the
        // double-click event, on the page that may have come since.
        if (!(static_cast<const QMouseEvent&>(event).flags() & Qt::MouseEventCreatedDoubleClick)) {
            pageAtPress_ = pages_.pageOnShow();
            releaseToDrop_ = Qt::NoButton;
        }
        return false;
    case QEvent::MouseButtonDblClick:
        if (pages_.pageOnShow() == pageAtPress_)
            return false;
        releaseToDrop_ = static_cast<const QMouseEvent&>(event).button();
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<const QMouseEvent&>(event).button() != releaseToDrop_)
            return false;
        releaseToDrop_ = Qt::NoButton;
        return true;
    default: return false;
    }
}
