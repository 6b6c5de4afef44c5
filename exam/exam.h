#pragma once

#include "exam_state.h"
#include "exam_window.h"

namespace exam {

inline constexpr int kTimeLimitMs = 60000;
inline constexpr int kProgressIntervalMs = 1000;
inline constexpr int kClockIntervalMs = 1000;
// Intended: see docs/rules.md, "1.7 per tick in 32-bit floats".
inline constexpr double kProgressStep = 1.7;

// The operations of the attempt and the timing rules. Each one changes the
// state and asks the window for every effect, in a fixed order.
class Exam {
public:
    Exam(ExamState& state, ExamWindow& window) : state_(state), window_(window) {}

    void ResetExam();
    void OpenRegistration();
    void StartExam();
    void GoForward(int question);  // 1 to 59
    void GoBack(int question);     // 2 to 60
    void ChooseOption(int question, int option);
    void FinishExam();

    // Timing rules.
    void RestartQuestionTimer();
    void TimeLimitExpired();
    int ProgressTick();           // advances ElapsedTicks, returns the bar position
    void progressTimerExpired();  // a tick, then all bars set to its position

    const ExamState& state() const { return state_; }

private:
    ExamState& state_;
    ExamWindow& window_;
};

}  // namespace exam
