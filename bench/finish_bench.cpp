// FinishExam from question 60, through the window (the pupil's way from the
// last question to the results, exam_walk.h) and in the engine alone (a
// window that only hands back the entries), with a short surname and with a
// megabyte one.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench_window.h"
#include "exam.h"
#include "layout/names.h"

namespace {

using exam::ResultField;

constexpr qsizetype kMegabyte = 1 << 20;

// Surnames of the given size in UTF-8 bytes: Cyrillic, two bytes a letter.
QString Surname(qsizetype bytes)
{
    const QString letters = QStringLiteral("Иванов");
    QString text;
    while (text.size() * 2 < bytes)
        text += letters;
    return text.left(bytes / 2);
}

// The engine's window reduced to what FinishExam reads: the three entries.
class EntriesOnly final : public exam::ExamWindow {
public:
    std::array<std::string, 3> entries;

    void HidePage(int) override {}
    void ShowPage(int) override {}
    void SetForwardEnabled(int, bool) override {}
    bool IsOptionSelected(int, int) const override { return false; }
    std::string ReadEntry(exam::Entry box) const override { return entries[static_cast<int>(box)]; }
    void showResult(ResultField, const std::string&) override {}
    void setTimerEnabled(exam::ExamTimer, bool) override {}
    void setTimerInterval(exam::ExamTimer, int) override {}
    void setProgressPosition(int) override {}
};

qsizetype SurnameBytes(const benchmark::State& state) { return state.range(0) ? kMegabyte : 12; }

void FinishThroughWindow(benchmark::State& state)
{
    BenchWindow f;
    pages::Register(f, {Surname(SurnameBytes(state)).toStdString(), "Пётр", "9Б"});
    pages::AnswerAll(f, pages::FirstOption);
    QCoreApplication::processEvents();
    const int lastQuestion = f.pageOnShow();
    for (auto _ : state) {
        pages::Finish(f);
        QCoreApplication::processEvents();  // the results page is painted
        state.PauseTiming();
        // Back to the last question with empty results, so each finish starts afresh.
        f.window->HidePage(exam::kResultsPage);
        f.window->ShowPage(lastQuestion);
        for (const ResultField field : {ResultField::Mark, ResultField::Score, ResultField::Surname,
                                        ResultField::GivenName, ResultField::SchoolClass})
            f.window->showResult(field, {});
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["surname_bytes"] = static_cast<double>(f.state.Surname.size());
    state.SetLabel(state.range(0) ? "megabyte surname" : "short surname");
}
BENCHMARK(FinishThroughWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void FinishInEngine(benchmark::State& state)
{
    exam::ExamState examState;
    EntriesOnly window;
    exam::Exam engine(examState, window);
    window.entries = {Surname(SurnameBytes(state)).toStdString(), "Пётр", "9Б"};
    examState.CurrentQuestion = exam::kQuestionCount;
    for (auto _ : state) {
        engine.FinishExam();
    }
    state.counters["surname_bytes"] = static_cast<double>(examState.Surname.size());
}
BENCHMARK(FinishInEngine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
