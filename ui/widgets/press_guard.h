#pragma once

#include <QObject>
#include <QPointF>

class PageContainer;
class QMouseEvent;
class QWidget;
class TimerFactory;

// Keeps a press off a page that came on show too late for the pupil to have
// aimed at it; such a press goes nowhere, and so does its release.
//
// The second press of a double-click whose first press turned the page: the
// toolkit turns it into a double-click event for whatever control stands
// under the pointer by then, and buttons take it as a press: a double-click
// on the title picture would press the start button of the registration page
// beneath it, one on a forward button the next question's. A further press of
// the same burst (a triple-click: within the double-click interval and
// distance of the dropped one) goes nowhere too.
// Intended: see docs/rules.md, "A double-click is one click".
//
// A press at most kTimeOutLockoutMs after the time limit turned the page, and
// the rest of its burst: it was begun for the page that went.
// Intended: see docs/rules.md, "A click as the time runs out".
//
// Every other mouse event passes as it came, as does a double-click on a page
// that stayed.
class PressGuard : public QObject {
    Q_OBJECT

public:
    // Watches the mouse events of window, the top-level widget that holds
    // pages, from the time it is first shown; clock tells the time.
    PressGuard(const PageContainer& pages, QWidget& window, const TimerFactory& clock);

    // The time limit has just turned the page.
    void timeLimitTurnedPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dropsMouseEvent(const QEvent& event);
    bool dropsPress(const QMouseEvent& press);
    bool continuesDroppedBurst(const QMouseEvent& press) const;
    bool inTimeOutLockout() const;
    void drop(const QMouseEvent& event);

    const PageContainer& pages_;
    QWidget& window_;
    const TimerFactory& clock_;
    int pageAtPress_ = 0;
    Qt::MouseButton releaseToDrop_ = Qt::NoButton;
    // The last press dropped, while its burst may go on.
    Qt::MouseButton droppedButton_ = Qt::NoButton;
    quint64 droppedAt_ = 0;
    QPointF droppedPosition_;
    // The page the time limit turned to last (0: none yet), and when.
    int timeOutPage_ = 0;
    qint64 timeOutAt_ = 0;
};
