#pragma once

#include <string>

namespace exam {

enum class Entry { Edit1, Edit2, Edit3 };  // surname, given name, class
enum class ExamTimer { Timer2, Timer4 };   // time limit, progress
enum class ResultField { Mark, Score, Surname, GivenName, SchoolClass };

// The progress bars run from 0 to this position, where they show full.
inline constexpr int kFullBarPosition = 100;

// Everything the engine asks of the main window. The window carries out each
// request before the next one is made; tests replace it with a recorder.
class ExamWindow {
public:
    virtual ~ExamWindow() = default;

    virtual void HidePage(int page) = 0;
    virtual void ShowPage(int page) = 0;
    virtual void SetForwardEnabled(int question, bool on) = 0;
    virtual bool IsOptionSelected(int question, int option) const = 0;
    virtual std::string ReadEntry(Entry box) const = 0;

    // Writes one value of the results page.
    virtual void showResult(ResultField field, const std::string& text) = 0;

    // Timers keep their period when set to the value they already hold.
    virtual void setTimerEnabled(ExamTimer timer, bool on) = 0;
    virtual void setTimerInterval(ExamTimer timer, int milliseconds) = 0;

    // Sets the position of every question's progress bar; kFullBarPosition and
    // above show full.
    // Intended: see docs/rules.md, "The bar above 100".
    virtual void setProgressPosition(int position) = 0;
};

}  // namespace exam
