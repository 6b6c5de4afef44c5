// The program's entry with failures injected, for the exit code test. The
// first argument names the failure; each error box is written to the output
// instead of waiting for a click. "closing" makes a handler fail in the same
// event turn as the window closes.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "component_names.h"
#include "error_display.h"
#include "exam_application.h"
#include "exam_facts.h"
#include "exam_state.h"
#include "faulty_timers.h"
#include "program.h"
#include "zentu.h"

namespace names = facts::names;

namespace {

exam::ExamState examState;

bool AnyWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
}

TZentu* MainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<TZentu*>(w))
            return window;
    }
    return nullptr;
}

void Click(TZentu& window, const char* name)
{
    if (auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name)))
        QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

int main(int argc, char* argv[])
{
    const QString failure = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    int qtArgc = 1;
    app::ExamApplication application(qtArgc, argv);
    ManualClock clock(QDateTime(QDate(2025, 3, 5), QTime(9, 5, 7)));
    FaultyTimers timers(clock);
    timers.failingCreate = failure == QLatin1String("build") ? 2 : 0;
    timers.failingNow = failure == QLatin1String("formcreate") ? 1 : 0;
    timers.failingStart = failure == QLatin1String("click") ? 2 : 0;

    QTextStream out(stdout);
    app::ErrorDisplay::setPresenter([&](const app::ErrorBox& box) {
        out << "box: " << box.text << " | window shown: " << (AnyWindowShown() ? "yes" : "no") << Qt::endl;
    });
    // Once the loop runs: the pupil starts the exam, then, after any box the
    // clicks raised, closes the window.
    QTimer::singleShot(0, [failure] {
        if (failure == QLatin1String("closing")) {
            MainWindow()->close();
            throw std::runtime_error("Сбой при закрытии окна");
        }
        if (TZentu* window = MainWindow()) {
            Click(*window, names::kOpenRegistrationButton);
            Click(*window, names::kStartExamButton);
        }
        QTimer::singleShot(0, [] {
            if (TZentu* window = MainWindow())
                window->close();
        });
    });

    return app::RunProgram(
        application, [&timers] { return std::unique_ptr<QWidget>(std::make_unique<TZentu>(examState, timers)); },
        [](QWidget& window) { static_cast<TZentu&>(window).FormCreate(); });
}
