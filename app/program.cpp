#include "app/program.h"

#include "app/error_display.h"
#include "app/exception_box.h"

#include <QString>

#include <exception>

namespace app {
namespace {

void RunFormCreate(const std::function<void(QWidget&)>& formCreate, QWidget& window)
{
    try {
        formCreate(window);
    } catch (...) {
        if (const std::optional<ErrorBox> box = ErrorBoxForCurrentException())
            ErrorDisplay::show(*box);
    }
}

}  // namespace

int RunProgram(ExamApplication& app,
               const std::function<std::unique_ptr<QWidget>()>& createWindow,
               const std::function<void(QWidget&)>& formCreate)
{
    try {
        const std::unique_ptr<QWidget> window = createWindow();
        RunFormCreate(formCreate, *window);
        window->show();
        app.exec();
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        // An object with no message becomes an empty message.
        ShowException(QString());
    }
    return 0;
}

}  // namespace app
