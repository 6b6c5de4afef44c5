#pragma once

#include <QObject>
#include <QPointF>

class PageContainer;
class QMouseEvent;
class QWidget;

// Keeps the second press of a double-click off a page that came on show after
// its first press. The toolkit turns that press into a double-click event for
// whatever control stands under the pointer by then, and buttons take it as
// a press: a double-click on the title picture would press the start button
// of the registration page beneath it, one on a forward button the next
// question's. Such a double-click event and the release after it go nowhere,
// and so does a further press of the same burst (a triple-click: within the
// double-click interval and distance of the dropped one); every other mouse
// event passes as it came, as does a double-click on a page that stayed.
// Intended: see docs/rules.md, "A double-click is one click".
class DoubleClickGuard : public QObject {
    Q_OBJECT

public:
    // Watches the mouse events of window, the top-level widget that holds
    // pages, from the time it is first shown.
    DoubleClickGuard(const PageContainer& pages, QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dropsMouseEvent(const QEvent& event);
    bool dropsPress(const QMouseEvent& press);
    bool continuesDroppedBurst(const QMouseEvent& press) const;
    void drop(const QMouseEvent& event);

    const PageContainer& pages_;
    QWidget& window_;
    int pageAtPress_ = 0;
    Qt::MouseButton releaseToDrop_ = Qt::NoButton;
    // The last press dropped, while its burst may go on.
    Qt::MouseButton droppedButton_ = Qt::NoButton;
    quint64 droppedAt_ = 0;
    QPointF droppedPosition_;
};
