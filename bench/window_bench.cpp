// The window's steady-state costs on a manual clock: building it whole, a page
// change, a progress tick over the sixty bars. "Painted" variants also let the
// event loop repaint what changed (offscreen, into the backing store).
#include <QCoreApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_window.h"
#include "exam_state.h"
#include "layout/names.h"
#include "manual_clock.h"
#include "zentu.h"

namespace {

const QDateTime kStart(QDate(2025, 3, 5), QTime(9, 5, 7));

void BuildWindow(benchmark::State& state)
{
    exam::ExamState examState;
    ManualClock clock(kStart);
    for (auto _ : state) {
        auto window = std::make_unique<TZentu>(examState, clock);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildWindow)->Unit(benchmark::kMillisecond);

void BuildAndCreateWindow(benchmark::State& state)
{
    exam::ExamState examState;
    ManualClock clock(kStart);
    for (auto _ : state) {
        auto window = std::make_unique<TZentu>(examState, clock);
        window->FormCreate();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildAndCreateWindow)->Unit(benchmark::kMillisecond);

// A shown window in the middle of the exam, an option chosen on every page so
// every forward button is enabled. Page changes walk 1 -> 60 by the forward
// buttons and back by the back buttons.
class ExamUnderWay {
public:
    ExamUnderWay()
    {
        pages::Register(fixture_, {"Иванов", "Пётр", "9Б"});
        for (int q = 1; q <= exam::kQuestionCount; ++q) {
            fixture_.find<QAbstractButton>(layout::RadioName(q, 1))->click();
            forward_[q] = fixture_.find<QPushButton>(layout::ForwardButtonName(q));
            if (q > 1)
                back_[q] = fixture_.find<QPushButton>(layout::BackButtonName(q));
        }
        QCoreApplication::processEvents();
    }

    // One click on the page on show: forward until question 60, then back to 1.
    void changePage()
    {
        if (question_ == exam::kQuestionCount)
            forwards_ = false;
        else if (question_ == 1)
            forwards_ = true;
        (forwards_ ? forward_ : back_)[question_]->click();
        question_ += forwards_ ? 1 : -1;
    }

    TZentu& window() { return *fixture_.window; }

private:
    BenchWindow fixture_;
    std::array<QPushButton*, exam::kQuestionCount + 1> forward_{};
    std::array<QPushButton*, exam::kQuestionCount + 1> back_{};
    int question_ = 1;
    bool forwards_ = true;
};

void PageChange(benchmark::State& state)
{
    ExamUnderWay exam;
    const bool painted = state.range(0) != 0;
    for (auto _ : state) {
        exam.changePage();
        if (painted)
            QCoreApplication::processEvents();
    }
    state.SetLabel(painted ? "click + repaint" : "click");
}
BENCHMARK(PageChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every tick moves the sixty bars to a new position; only the bar on show
// has anything to repaint.
void ProgressTick(benchmark::State& state)
{
    ExamUnderWay exam;
    const bool painted = state.range(0) != 0;
    int position = 0;
    for (auto _ : state) {
        position = (position + 1) % 100;
        exam.window().setProgressPosition(position);
        if (painted)
            QCoreApplication::processEvents();
    }
    state.SetLabel(painted ? "sixty bars + repaint" : "sixty bars");
}
BENCHMARK(ProgressTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
