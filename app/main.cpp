#include <memory>

#include "exam_state.h"
#include "program.h"
#include "qt_timer_factory.h"
#include "zentu.h"

namespace {

// The one attempt of this run. It exists, zeroed, before anything else.
exam::ExamState examState;

}  // namespace

int main(int argc, char* argv[])
{
    QtTimerFactory timers;
    return app::RunProcess(
        argc, argv, [&timers] { return std::unique_ptr<QWidget>(std::make_unique<TZentu>(examState, timers)); },
        [](QWidget& window) { static_cast<TZentu&>(window).FormCreate(); });
}
