#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <memory>
#include <stdexcept>

#include "exam_state.h"
#include "exam_walk.h"
#include "manual_clock.h"
#include "zentu.h"

// The real main window on a manual clock, built, created and shown as the
// program does, for the benchmarks. Controls are pressed through their own
// click(), without the test library; as a Pupil it takes the whole-exam walks
// (exam_walk.h).
class BenchWindow final : public pages::Pupil {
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

    // --- pages::Pupil
    int pageOnShow() const override;
    void fillIn(const pages::Registration& registration) override;
    void choose(int question, int option) override;
    void make(pages::Move move) override;

    exam::ExamState state;
    ManualClock clock;
    std::unique_ptr<TZentu> window;
};
