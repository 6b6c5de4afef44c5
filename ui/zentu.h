#pragma once

#include <QWidget>

#include <array>
#include <vector>

#include "exam.h"
#include "exam_window.h"
#include "window_builder.h"

class Announcer;
class BlockProgressBar;
class OptionRadio;
class PageContainer;
class PressGuard;
class QLabel;
class QLineEdit;
class QPushButton;
class RuleTimer;
class SpokenStatusBar;
class TextLabel;
class TimerFactory;

// The one main window. It is built whole from the window description, runs
// every control and timer event into the exam engine, and carries out the
// engine's requests.
class TZentu : public QWidget, public exam::ExamWindow {
    Q_OBJECT
public:
    TZentu(exam::ExamState& state, TimerFactory& timers, QWidget* parent = nullptr);
    ~TZentu() override;

    // Runs once after building and before the window is first shown.
    void FormCreate();

    PageContainer& pages() const { return *pageControl_; }

    // Requests of the exam engine.
    void HidePage(int page) override;
    void ShowPage(int page) override;
    void SetForwardEnabled(int question, bool on) override;
    bool IsOptionSelected(int question, int option) const override;
    std::string ReadEntry(exam::Entry box) const override;
    void showResult(exam::ResultField field, const std::string& text) override;
    void setTimerEnabled(exam::ExamTimer timer, bool on) override;
    void setTimerInterval(exam::ExamTimer timer, int milliseconds) override;
    void setProgressPosition(int position) override;

private:
    void buildPages();
    void buildFooter();
    void buildTimers();
    void buildScreenReaderAids();
    void buildRows(QWidget* parent, const layout::Rows& rows, int question);
    void bind(const layout::Row& row, QWidget* widget, int question);

    void announceWhenShown(int page);
    QString announcement(int page) const;
    QString timeLeftText() const;

    void Timer1Timer();
    void Timer2Timer();
    RuleTimer* examTimer(exam::ExamTimer timer) const;

    exam::Exam exam_;
    TimerFactory& timers_;
    WindowBuilder builder_;

    PageContainer* pageControl_ = nullptr;
    PressGuard* pressGuard_ = nullptr;
    TextLabel* clock_ = nullptr;
    TextLabel* dateLine_ = nullptr;
    RuleTimer* timer1_ = nullptr;
    RuleTimer* timer2_ = nullptr;
    RuleTimer* timer4_ = nullptr;
    Announcer* announcer_ = nullptr;
    SpokenStatusBar* statusBar_ = nullptr;

    std::array<QPushButton*, exam::kQuestionCount + 1> forward_{};
    std::array<std::array<OptionRadio*, 6>, exam::kQuestionCount + 1> options_{};
    std::vector<BlockProgressBar*> bars_;  // question q's at q - 1
    std::array<QLineEdit*, 3> entries_{};
    std::array<TextLabel*, 5> results_{};
};
