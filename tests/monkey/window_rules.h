#pragma once

#include <QString>

#include <array>
#include <vector>

#include "exam_state.h"

class BlockProgressBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RuleTimer;
class WindowFixture;

// What the pupil can see and change of the real window at one moment.
struct WindowSnapshot {
    int pageOnShow = 0;
    std::array<int, exam::kQuestionCount + 1> checked{};  // checked option per question, 0 for none
    std::array<bool, exam::kQuestionCount + 1> forwardOn{};
    std::array<QString, 3> entries;
};

// The rules no input and no timer may break, checked against the real window.
class WindowRules {
public:
    explicit WindowRules(const WindowFixture& f);

    WindowSnapshot snapshot() const;

    // Compares the window with its state after the previous check (or its
    // building). An empty text when every rule holds, else the first broken
    // one. clicks: how many clicks or key strokes the event was, 0 for the
    // clock.
    QString check(int clicks);

    bool finished() const { return finished_; }

private:
    QString checkPages(const WindowSnapshot& now) const;
    QString checkMove(const WindowSnapshot& before, const WindowSnapshot& now, int clicks) const;
    QString checkAnswers(const WindowSnapshot& before, const WindowSnapshot& now) const;
    QString checkFocus(const WindowSnapshot& before, const WindowSnapshot& now, int clicks) const;
    QString checkTabStops(const WindowSnapshot& now) const;
    QString checkTimersAndResults(const WindowSnapshot& now);

    QString resultText(int field) const;

    const WindowFixture& f_;
    RuleTimer* timer2_;
    RuleTimer* timer4_;
    std::array<std::vector<QRadioButton*>, exam::kQuestionCount + 1> options_;  // index option - 1
    std::array<QPushButton*, exam::kQuestionCount + 1> forward_{};
    std::array<QLineEdit*, 3> entries_{};
    std::array<QLabel*, 5> results_{};  // mark, score, surname, given name, class
    std::vector<BlockProgressBar*> bars_;
    WindowSnapshot last_;
    bool finished_ = false;
    float finalScore_ = 0;
    std::array<QString, 3> finalEntries_;
};
