// Not the program: a stand-in for a pupil's double-click. It starts the exam
// window through the same code as main (StartToolkit, the toolkit's
// translation, RunProgram, TZentu, QtTimerFactory), or a bare window of the
// same size with "bare" as its one argument, and quits after the first frame
// is painted. It prints one line of phase times in ms, counted from
// EXAM_PROBE_T0_NS (CLOCK_MONOTONIC, set by the driver just before it forks
// this process) or else from main().
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>

#include "exam_application.h"
#include "exam_state.h"
#include "probe_clock.h"
#include "program.h"
#include "qt_timer_factory.h"
#include "toolkit_start.h"
#include "zentu.h"

namespace {

exam::ExamState examState;

// Moments from the origin: main entered, QApplication built, the toolkit
// ready (translation loaded), window build begun and ended, FormCreate done,
// first frame flushed.
struct Phases {
    long long main = 0, app = 0, toolkit = 0, building = 0, built = 0, created = 0, frame = 0;
};

Phases g_phases;
long long g_origin = 0;

double Since(long long ns) { return probe::Ms(ns - g_origin); }

void Report(const char* variant)
{
    std::printf(
        "probe variant=%s main_ms=%.2f app_ms=%.2f toolkit_ms=%.2f building_ms=%.2f built_ms=%.2f "
        "created_ms=%.2f frame_ms=%.2f build_ms=%.2f hwm_kb=%ld\n",
        variant, Since(g_phases.main), Since(g_phases.app), Since(g_phases.toolkit), Since(g_phases.building),
        Since(g_phases.built), Since(g_phases.created), Since(g_phases.frame),
        probe::Ms(g_phases.built - g_phases.building), probe::PeakRssKb());
    std::fflush(stdout);
}

probe::FirstFrame FrameNoted()
{
    return probe::FirstFrame([](long long at) { g_phases.frame = at; });
}

int RunBare(int argc, char** argv)
{
    QApplication app(argc, argv);
    g_phases.app = g_phases.toolkit = g_phases.building = probe::MonotonicNs();
    QWidget window;
    window.resize(1280, 730);
    probe::FirstFrame first = FrameNoted();
    window.installEventFilter(&first);
    g_phases.built = g_phases.created = probe::MonotonicNs();
    window.show();
    app.exec();
    Report("bare");
    return 0;
}

// As RunProcess, with the moments noted between its steps.
int RunExam(int& argc, char** argv)
{
    const std::unique_ptr<app::ExamApplication> app = app::StartToolkit(argc, argv);
    if (!app)
        return 1;
    g_phases.app = probe::MonotonicNs();
    app::PrepareToolkit(*app);
    g_phases.toolkit = probe::MonotonicNs();
    QtTimerFactory timers;
    probe::FirstFrame first = FrameNoted();
    app::RunProgram(
        *app,
        [&timers, &first] {
            g_phases.building = probe::MonotonicNs();
            auto window = std::make_unique<TZentu>(examState, timers);
            window->installEventFilter(&first);
            g_phases.built = probe::MonotonicNs();
            return std::unique_ptr<QWidget>(std::move(window));
        },
        [](QWidget& window) {
            static_cast<TZentu&>(window).FormCreate();
            g_phases.created = probe::MonotonicNs();
        });
    Report("program");
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    g_phases.main = probe::MonotonicNs();
    g_origin = probe::OriginNs(g_phases.main);
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    int qtArgc = 1;
    return bare ? RunBare(qtArgc, argv) : RunExam(qtArgc, argv);
}
