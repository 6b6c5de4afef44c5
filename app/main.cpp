#include <memory>

#include "app/exam_application.h"
#include "app/program.h"
#include "exam_state.h"
#include "widgets/qt_timer_factory.h"
#include "zentu.h"

namespace {

// The one attempt of this run. It exists, zeroed, before anything else.
exam::ExamState examState;

}  // namespace

int main(int argc, char* argv[])
{
    // The program takes no command line; Qt sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    app::ExamApplication app(qtArgc, argv);
    // Lets the desktop match the window to its menu entry (packaging/).
    QGuiApplication::setDesktopFileName(QStringLiteral(EXAM_APP_ID));
    QtTimerFactory timers;
    app::RunProgram(
        app, [&timers] { return std::unique_ptr<QWidget>(std::make_unique<TZentu>(examState, timers)); },
        [](QWidget& window) { static_cast<TZentu&>(window).FormCreate(); });
    return 0;
}
