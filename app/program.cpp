#include "program.h"

#include "error_display.h"
#include "exception_box.h"
#include "toolkit_start.h"
#include "toolkit_translation.h"

#include <QGuiApplication>
#include <QString>

#include <exception>

namespace app {
namespace {

void RunFormCreate(const CreationHandler& formCreate, QWidget& window)
{
    try {
        formCreate(window);
    } catch (...) {
        if (const std::optional<ErrorBox> box = ErrorBoxForCurrentException())
            ErrorDisplay::show(*box);
    }
}

}  // namespace

void PrepareToolkit(ExamApplication& app)
{
    QGuiApplication::setDesktopFileName(QStringLiteral(EXAM_APP_ID));
    InstallToolkitTranslation(app, ToolkitTranslationsDirectory());
}

int RunProcess(int argc, char** argv, const WindowFactory& createWindow, const CreationHandler& formCreate)
{
    // The program takes no command line; Qt sees only the program's name.
    int qtArgc = argc > 0 ? 1 : 0;
    const std::unique_ptr<ExamApplication> application = StartToolkit(qtArgc, argv);
    if (!application)
        return kExitFailedStart;
    PrepareToolkit(*application);
    return RunProgram(*application, createWindow, formCreate);
}

// Intended: see docs/rules.md, "Where errors are caught", "Exit codes".
int RunProgram(ExamApplication& app, const WindowFactory& createWindow, const CreationHandler& formCreate)
{
    int code = kExitNormal;
    try {
        const std::unique_ptr<QWidget> window = createWindow();
        RunFormCreate(formCreate, *window);
        window->show();
        app.exec();
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
        code = kExitFailedStart;
    } catch (...) {
        // An object with no message becomes an empty message.
        ShowException(QString());
        code = kExitFailedStart;
    }
    app.showPendingErrors();
    return code;
}

}  // namespace app
