#pragma once

// What the window keeps of the exam's pages and timers, run by the window's
// own rules (ui/rules) on simulated time, for stand-ins of the window that
// carry no toolkit: the tab strip with the page on show, and the time-limit
// and progress timers. It starts as the window description does: every tab
// in the strip, the last question's page on show, both timers off.

#include <memory>
#include <optional>
#include <vector>

#include "exam_window.h"

class SimulatedWindow {
public:
    SimulatedWindow();
    ~SimulatedWindow();
    SimulatedWindow(const SimulatedWindow&) = delete;
    SimulatedWindow& operator=(const SimulatedWindow&) = delete;

    // The tab strip: a hidden page on show gives way as the window's does.
    void hide(int page);
    void show(int page);
    int pageOnShow() const;  // 0 while no page is on show
    std::vector<int> visiblePages() const;

    // The timers: setting a value they already hold changes nothing.
    void setTimerEnabled(exam::ExamTimer timer, bool on);
    void setTimerInterval(exam::ExamTimer timer, int milliseconds);
    bool isTimerEnabled(exam::ExamTimer timer) const;
    int timerInterval(exam::ExamTimer timer) const;

    // Simulated time, in milliseconds.
    long long now() const { return now_ms_; }
    void advanceTo(long long ms);
    // When the timer next expires, or nothing while it is off.
    std::optional<long long> nextExpiry(exam::ExamTimer timer) const;
    // Moves the clock to the timer's expiry and schedules the next; the caller
    // then runs the engine's rule for that timer. The timer must be on.
    void expire(exam::ExamTimer timer);

private:
    struct Rules;
    std::unique_ptr<Rules> rules_;
    long long now_ms_ = 0;
};
