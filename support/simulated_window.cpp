/*
 * Stands in for the window's pages and timers without any real waiting. Page requests go to a
 * PageFlow and timer requests to a TimerRule, while this code adds the due times on a simulated
 * clock. Expiries are not delivered from here: the caller reads nextExpiry, calls expire and runs
 * the engine's handler itself.
 */
#include "simulated_window.h"

#include <algorithm>
#include <array>

#include "exam_facts.h"
#include "page_flow.h"
#include "timer_rule.h"

namespace {

struct SimulatedTimer {
    TimerRule rule;
    long long due_ms = 0;  // meaningful while rule.runs()
};

}  // namespace

struct SimulatedWindow::Rules {
    PageFlow flow{facts::kPageCount, facts::kLastQuestionPage};
    // Indexed by the value of ExamTimer, so the order must stay Timer2, Timer4.
    std::array<SimulatedTimer, 2> timers{SimulatedTimer{TimerRule(facts::kTimeLimitMs, false)},
                                         SimulatedTimer{TimerRule(facts::kProgressIntervalMs, false)}};

    SimulatedTimer& timer(exam::ExamTimer t) { return timers[static_cast<std::size_t>(t)]; }
    const SimulatedTimer& timer(exam::ExamTimer t) const { return timers[static_cast<std::size_t>(t)]; }
};

SimulatedWindow::SimulatedWindow() : rules_(std::make_unique<Rules>()) {}

// Defined here, where Rules is complete, as unique_ptr needs to delete it.
SimulatedWindow::~SimulatedWindow() = default;

void SimulatedWindow::hide(int page) { rules_->flow.hide(page); }

void SimulatedWindow::show(int page) { rules_->flow.show(page); }

int SimulatedWindow::pageOnShow() const { return rules_->flow.pageOnShow(); }

std::vector<int> SimulatedWindow::visiblePages() const { return rules_->flow.visibleTabs(); }

void SimulatedWindow::setTimerEnabled(exam::ExamTimer timer, bool on)
{
    SimulatedTimer& t = rules_->timer(timer);
    // A new period starts only when the rule reports one. Switching Timer2 off and on at 5000
    // makes it due at 65000.
    if (t.rule.setEnabled(on))
        t.due_ms = now_ms_ + t.rule.interval();
}

void SimulatedWindow::setTimerInterval(exam::ExamTimer timer, int milliseconds)
{
    SimulatedTimer& t = rules_->timer(timer);
    if (t.rule.setInterval(milliseconds))
        t.due_ms = now_ms_ + t.rule.interval();
}

bool SimulatedWindow::isTimerEnabled(exam::ExamTimer timer) const { return rules_->timer(timer).rule.enabled(); }

int SimulatedWindow::timerInterval(exam::ExamTimer timer) const { return rules_->timer(timer).rule.interval(); }

void SimulatedWindow::advanceTo(long long ms) { now_ms_ = std::max(now_ms_, ms); }

std::optional<long long> SimulatedWindow::nextExpiry(exam::ExamTimer timer) const
{
    const SimulatedTimer& t = rules_->timer(timer);
    return t.rule.runs() ? std::optional<long long>(t.due_ms) : std::nullopt;
}

void SimulatedWindow::expire(exam::ExamTimer timer)
{
    SimulatedTimer& t = rules_->timer(timer);
    advanceTo(t.due_ms);
    // Counted from the old due time, not from now, so a late expiry keeps the rhythm: due at 1000
    // but expired at 1500, a 1000 ms timer is next due at 2000.
    t.due_ms += t.rule.interval();
}
