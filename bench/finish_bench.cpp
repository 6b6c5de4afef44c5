// FinishExam from question 60, through the window (a click on its finish
// button) and in the engine alone (a recording window), with a short surname
// and with a megabyte one.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "exam.h"
#include "layout/names.h"
#include "recording_window.h"
#include "window_fixture.h"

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

qsizetype SurnameBytes(const benchmark::State& state) { return state.range(0) ? kMegabyte : 12; }

void FinishThroughWindow(benchmark::State& state)
{
    WindowFixture f;
    f.startExam(Surname(SurnameBytes(state)), QStringLiteral("Пётр"), QStringLiteral("9Б"));
    for (int q = 1; q < exam::kQuestionCount; ++q) {
        f.find<QAbstractButton>(layout::RadioName(q, 1))->click();
        f.find<QPushButton>(layout::ForwardButtonName(q))->click();
    }
    f.find<QAbstractButton>(layout::RadioName(exam::kQuestionCount, 1))->click();
    auto* finish = f.find<QPushButton>(layout::ForwardButtonName(exam::kQuestionCount));
    QCoreApplication::processEvents();
    const int question60 = exam::QuestionPage(exam::kQuestionCount);
    for (auto _ : state) {
        finish->click();
        QCoreApplication::processEvents();  // the results page is painted
        state.PauseTiming();
        // Back to question 60 with empty results, so each finish starts afresh.
        f.window->HidePage(exam::kResultsPage);
        f.window->ShowPage(question60);
        for (const ResultField field : {ResultField::Mark, ResultField::Score, ResultField::Surname,
                                        ResultField::GivenName, ResultField::SchoolClass})
            f.window->ShowResult(field, {});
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
    exam_test::RecordingWindow window;
    exam::Exam engine(examState, window);
    window.SetEntry(exam::Entry::Edit1, Surname(SurnameBytes(state)).toStdString());
    window.SetEntry(exam::Entry::Edit2, "Пётр");
    window.SetEntry(exam::Entry::Edit3, "9Б");
    examState.CurrentQuestion = exam::kQuestionCount;
    for (auto _ : state) {
        engine.FinishExam();
        state.PauseTiming();
        window.TakeRequests();
        state.ResumeTiming();
    }
    state.counters["surname_bytes"] = static_cast<double>(examState.Surname.size());
}
BENCHMARK(FinishInEngine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
