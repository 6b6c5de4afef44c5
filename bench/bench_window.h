#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <memory>
#include <stdexcept>

#include "exam_state.h"
#include "manual_clock.h"
#include "zentu.h"

// The real main window on a manual clock, built, created and shown as the
// program does, for the benchmarks. Controls are pressed through their own
// click(), without the test library.
class BenchWindow {
public:
    BenchWindow();
    ~BenchWindow();

    template <class T = QWidget>
    T* find(const QString& name) const
    {
        T* widget = window->findChild<T*>(name);
        if (!widget)
            throw std::logic_error("no widget named " + name.toStdString());
        return widget;
    }

    // Title page to question 1, through the registration page.
    void startExam(const QString& surname, const QString& givenName, const QString& schoolClass);

    exam::ExamState state;
    ManualClock clock;
    std::unique_ptr<TZentu> window;
};
