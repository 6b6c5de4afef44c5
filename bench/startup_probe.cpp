// Not the program: a stand-in for a pupil's double-click. It starts the exam
// window through the same code as main (RunProgram, TZentu, QtTimerFactory), or
// a bare window of the same size with "bare" as its one argument, and quits
// after the first frame is painted. It prints one line of phase times in ms,
// counted from EXAM_PROBE_T0_NS (CLOCK_MONOTONIC, set by the driver just
// before it forks this process) or else from main().
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "app/exam_application.h"
#include "app/program.h"
#include "exam_state.h"
#include "widgets/qt_timer_factory.h"
#include "zentu.h"

namespace {

exam::ExamState examState;

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long long g_origin = 0;

double Since(long long ns) { return static_cast<double>(ns - g_origin) / 1e6; }

// Peak resident memory so far, in kB, from /proc/self/status.
long PeakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

struct Phases {
    long long main = 0, app = 0, built = 0, created = 0, frame = 0;
};

Phases g_phases;

// Waits for the window's first paint; once that frame is flushed, notes the
// time and ends the event loop.
class FirstFrame : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Runs after the current repaint, and so after the flush of the frame.
            QTimer::singleShot(0, qApp, [] {
                g_phases.frame = MonotonicNs();
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

void Report(const char* variant)
{
    std::printf("probe variant=%s main_ms=%.2f app_ms=%.2f built_ms=%.2f created_ms=%.2f frame_ms=%.2f hwm_kb=%ld\n",
                variant, Since(g_phases.main), Since(g_phases.app), Since(g_phases.built),
                Since(g_phases.created), Since(g_phases.frame), PeakRssKb());
    std::fflush(stdout);
}

int RunBare(int argc, char** argv)
{
    QApplication app(argc, argv);
    g_phases.app = MonotonicNs();
    QWidget window;
    window.resize(1280, 730);
    FirstFrame first;
    window.installEventFilter(&first);
    g_phases.built = g_phases.created = MonotonicNs();
    window.show();
    app.exec();
    Report("bare");
    return 0;
}

int RunExam(int argc, char** argv)
{
    app::ExamApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(EXAM_APP_ID));  // as main does
    g_phases.app = MonotonicNs();
    QtTimerFactory timers;
    FirstFrame first;
    app::RunProgram(
        app,
        [&timers, &first] {
            auto window = std::make_unique<TZentu>(examState, timers);
            window->installEventFilter(&first);
            g_phases.built = MonotonicNs();
            return std::unique_ptr<QWidget>(std::move(window));
        },
        [](QWidget& window) {
            static_cast<TZentu&>(window).FormCreate();
            g_phases.created = MonotonicNs();
        });
    Report("program");
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    g_phases.main = MonotonicNs();
    const char* t0 = std::getenv("EXAM_PROBE_T0_NS");
    g_origin = t0 ? std::atoll(t0) : g_phases.main;
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    int qtArgc = 1;
    return bare ? RunBare(qtArgc, argv) : RunExam(qtArgc, argv);
}
