#pragma once

// A stand-in for the main window: it records every request of the engine as a
// readable line, in order, and keeps the window-side state the engine relies
// on (tab strip and page on show, forward buttons, checked options, edit
// texts, results, timers and bars), starting as the window description does.
// The tab strip and the timers follow the rules the window itself runs
// (SimulatedWindow), so the engine is checked against the one page-flow and
// timer rule.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exam_facts.h"
#include "exam_state.h"
#include "exam_window.h"
#include "simulated_window.h"

namespace exam_test {

using exam::Entry;
using exam::ExamTimer;
using exam::ResultField;

// The lines the double records; tests build expected sequences from the same functions.
namespace req {

inline std::string OnOff(bool on) { return on ? "on" : "off"; }

// The boxes and timers by the engine's names for them (exam_window.h).
inline std::string Name(Entry box)
{
    switch (box) {
    case Entry::Edit1: return "Edit1";
    case Entry::Edit2: return "Edit2";
    case Entry::Edit3: return "Edit3";
    }
    return "?";
}

inline std::string Name(ExamTimer timer) { return timer == ExamTimer::Timer2 ? "Timer2" : "Timer4"; }

inline std::string Name(ResultField field)
{
    switch (field) {
    case ResultField::Mark: return "Mark";
    case ResultField::Score: return "Score";
    case ResultField::Surname: return "Surname";
    case ResultField::GivenName: return "GivenName";
    case ResultField::SchoolClass: return "SchoolClass";
    }
    return "?";
}

inline std::string Hide(int page) { return "HidePage(" + std::to_string(page) + ")"; }
inline std::string Show(int page) { return "ShowPage(" + std::to_string(page) + ")"; }
inline std::string Forward(int question, bool on)
{
    return "SetForwardEnabled(" + std::to_string(question) + ", " + OnOff(on) + ")";
}
inline std::string Selected(int question, int option)
{
    return "IsOptionSelected(" + std::to_string(question) + ", " + std::to_string(option) + ")";
}
inline std::string Read(Entry box) { return "ReadEntry(" + Name(box) + ")"; }
inline std::string Result(ResultField field, const std::string& text)
{
    return "showResult(" + Name(field) + ", \"" + text + "\")";
}
inline std::string Timer(ExamTimer timer, bool on) { return "setTimerEnabled(" + Name(timer) + ", " + OnOff(on) + ")"; }
inline std::string Interval(ExamTimer timer, int ms)
{
    return "setTimerInterval(" + Name(timer) + ", " + std::to_string(ms) + ")";
}
inline std::string Progress(int position) { return "setProgressPosition(" + std::to_string(position) + ")"; }

// RestartQuestionTimer, as the three requests it makes.
inline std::vector<std::string> RestartQuestionTimer()
{
    return {Timer(ExamTimer::Timer2, false), Timer(ExamTimer::Timer2, true),
            Interval(ExamTimer::Timer2, facts::kTimeLimitMs)};
}

}  // namespace req

class RecordingWindow final : public exam::ExamWindow {
public:
    RecordingWindow() = default;

    // --- ExamWindow

    // The tab strip follows the window's own page-flow rules.
    void HidePage(int page) override
    {
        record(req::Hide(page));
        side_.hide(page);
    }

    void ShowPage(int page) override
    {
        record(req::Show(page));
        side_.show(page);
    }

    void SetForwardEnabled(int question, bool on) override
    {
        record(req::Forward(question, on));
        forward_enabled_[question] = on;
    }

    bool IsOptionSelected(int question, int option) const override
    {
        record(req::Selected(question, option));
        return checked_[question] == option;
    }

    std::string ReadEntry(Entry box) const override
    {
        record(req::Read(box));
        return entries_[static_cast<int>(box)];
    }

    void showResult(ResultField field, const std::string& text) override
    {
        record(req::Result(field, text));
        results_[static_cast<int>(field)] = text;
    }

    // The timers follow the window's own timer rules, on simulated time.
    void setTimerEnabled(ExamTimer timer, bool on) override
    {
        record(req::Timer(timer, on));
        side_.setTimerEnabled(timer, on);
    }

    void setTimerInterval(ExamTimer timer, int milliseconds) override
    {
        record(req::Interval(timer, milliseconds));
        side_.setTimerInterval(timer, milliseconds);
    }

    void setProgressPosition(int position) override
    {
        record(req::Progress(position));
        progress_position_ = position;
    }

    // --- The pupil's side

    // Checks option j of question q's page and clears the others, as a click
    // on an unchecked radio button does before the window calls ChooseOption.
    void check(int question, int option) { checked_[question] = option; }
    void setEntry(Entry box, std::string text) { entries_[static_cast<int>(box)] = std::move(text); }

    // --- Simulated time for the two exam timers (milliseconds)

    long long now() const { return side_.now(); }
    void advanceTo(long long ms) { side_.advanceTo(ms); }
    // When the timer next expires, or nothing while it is off.
    std::optional<long long> nextExpiry(ExamTimer timer) const { return side_.nextExpiry(timer); }
    // Moves the clock to the timer's expiry and schedules the next; the caller
    // then runs the engine's rule for that timer. The timer must be on.
    void expire(ExamTimer timer) { side_.expire(timer); }

    // --- What was asked

    const std::vector<std::string>& requests() const { return requests_; }
    std::vector<std::string> takeRequests() { return std::exchange(requests_, {}); }
    // Called after each request is recorded, e.g. to look at the state at that moment.
    void onRequest(std::function<void(const std::string&)> hook) { hook_ = std::move(hook); }

    // --- Window-side state

    int pageOnShow() const { return side_.pageOnShow(); }  // 0 while no page is on show
    std::vector<int> visiblePages() const { return side_.visiblePages(); }
    bool isForwardEnabled(int question) const { return forward_enabled_[question]; }
    int checkedOption(int question) const { return checked_[question]; }  // 0 for none
    const std::string& resultText(ResultField field) const { return results_[static_cast<int>(field)]; }
    bool isTimerEnabled(ExamTimer timer) const { return side_.isTimerEnabled(timer); }
    int timerInterval(ExamTimer timer) const { return side_.timerInterval(timer); }
    int progressPosition() const { return progress_position_; }

private:
    void record(std::string request) const
    {
        requests_.push_back(std::move(request));
        if (hook_)
            hook_(requests_.back());
    }

    // As the window description starts: every tab shown, the last question's
    // page on show, every forward button enabled, nothing checked, empty boxes
    // and results, both exam timers off.
    SimulatedWindow side_;
    std::array<bool, exam::kQuestionCount + 1> forward_enabled_ = [] {
        std::array<bool, exam::kQuestionCount + 1> all{};
        all.fill(true);
        return all;
    }();
    std::array<int, exam::kQuestionCount + 1> checked_{};
    std::array<std::string, 3> entries_;
    std::array<std::string, 5> results_;
    int progress_position_ = 0;

    mutable std::vector<std::string> requests_;
    std::function<void(const std::string&)> hook_;
};

}  // namespace exam_test
