#pragma once

#include <QEvent>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <random>

class WindowFixture;
class WindowRules;
class QWidget;

// A bored pupil with a mouse and a keyboard: random real input to the real
// window, mixed with random moves of the manual clock, with every rule of the
// window checked after each event.
class Monkey {
public:
    Monkey(unsigned seed, int events);
    ~Monkey();

    // Empty when every rule held; else the seed, the event number, the rule
    // broken and the events that led there.
    QString run();

    int attempts() const { return attempts_; }
    int finishes() const { return finishes_; }

private:
    void startAttempt();
    bool attemptOver() const;
    QString step();
    // Counts the event and checks the rules; clicks is 0 for the clock.
    QString after(const QString& action, int clicks);

    QString clickControl();
    QString clickAnywhere();
    QString holdMouse();
    QString otherMouse();
    QString wheel();
    QString key();
    QString holdKey();
    QString type();
    QString advanceClock();

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseClick(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    QPoint randomPoint();
    QPoint controlPoint();
    QWidget* randomControl(QWidget* page);
    QWidget* keyTarget() const;
    int uniform(int low, int high);
    bool chance(double p);

    unsigned seed_;
    int events_;
    int event_ = 0;
    std::mt19937 random_;
    std::unique_ptr<WindowFixture> f_;
    std::unique_ptr<WindowRules> rules_;
    double drive_ = 0;  // how strongly this attempt heads for the finish
    int attemptEnd_ = 0;
    int attempts_ = 0;
    int finishes_ = 0;
    QStringList recent_;
    Qt::MouseButtons buttons_;
    int timestamp_ = 0;
};
