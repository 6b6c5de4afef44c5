#pragma once

#include <QString>
#include <QWidget>

// Tells a screen reader something once, when it happens, without moving the
// keyboard focus: to assistive technology it is a notification that sends an
// announcement with the text (Qt 6.8 and later) or, before Qt 6.8 and on
// Windows, starts showing with the text as its name. It draws nothing, takes
// no focus and no mouse, and while no assistive technology listens it does
// nothing at all.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent = nullptr);

    // Whether assistive technology listens, so that there is anyone to tell.
    static bool listening();

    void announce(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override {}
};
