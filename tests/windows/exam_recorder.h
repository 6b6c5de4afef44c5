#pragma once

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include "window_fixture.h"

// Takes an exam through a window on a manual clock and writes down each step
// as a driver outside the program replays it on the real window (a click at
// a point of the client area, keys by their X names, text to type) and the
// pictures the driver compares the screen with: each named region is saved
// once, as the window draws it, with its rectangle in screen pixels.
class ExamRecorder {
public:
    ExamRecorder(WindowFixture& fixture, const QDir& dir, QJsonObject& regions);

    // The region must be on screen now; named "title", "question7", ...
    void expect(const QString& region, const QRect& logical, const QJsonObject& how = {});
    void click(const QString& control);
    // A double-click on `control` at the point where `under` stands.
    void doubleClick(const QString& control, const QString& under);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    // Presses Tab until `control` has the focus.
    void tabTo(const QString& control);
    // A real time limit runs out on the page on show.
    void timeLimit();

    // Nothing has the focus on a newly shown page until Tab is pressed.
    QString focusName() const;

    QRect rectOf(const QString& control) const;
    QJsonArray steps() const { return steps_; }

private:
    QPoint clickPoint(const QWidget& control) const;
    void add(const QJsonObject& step);

    WindowFixture& f_;
    QDir dir_;
    QJsonObject& regions_;
    QJsonArray steps_;
};
