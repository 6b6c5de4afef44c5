#include "error_display.h"

#include "application_title.h"
#include "error_message.h"

#include <QApplication>
#include <QPointer>

#include <utility>

namespace app {
namespace {

ErrorDisplay::Presenter& CurrentPresenter()
{
    static ErrorDisplay::Presenter presenter;
    return presenter;
}

void ExecMessageBox(const ErrorBox& box)
{
    // The box blocks the whole program; afterwards the window that was active
    // and its focused control get the input back.
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focused = QApplication::focusWidget();

    // Owned by the window it stands over, which may be deleted while the box is open.
    const QPointer<QMessageBox> messageBox =
        new QMessageBox(box.icon, box.caption, box.text, QMessageBox::Ok, activeWindow);
    messageBox->setTextFormat(Qt::PlainText);
    messageBox->setWindowModality(Qt::ApplicationModal);
    messageBox->exec();
    delete messageBox;

    if (activeWindow && activeWindow->isVisible()) {
        activeWindow->activateWindow();
        if (focused && focused->window() == activeWindow)
            focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace

void ErrorDisplay::setPresenter(Presenter presenter) { CurrentPresenter() = std::move(presenter); }

void ErrorDisplay::resetPresenter() { CurrentPresenter() = nullptr; }

void ErrorDisplay::show(const ErrorBox& box)
{
    // A copy, so a presenter may replace itself while it runs.
    if (const Presenter presenter = CurrentPresenter())
        presenter(box);
    else
        ExecMessageBox(box);
}

ErrorBox ExceptionBox(const QString& message)
{
    return {ApplicationTitle(QCoreApplication::applicationFilePath()), MessageWithFullStop(message),
            QMessageBox::Critical};
}

ErrorBox ApplicationErrorBox(const QString& text)
{
    return {QString::fromLatin1(kApplicationErrorCaption), text, QMessageBox::Critical};
}

void ShowException(const QString& message) { ErrorDisplay::show(ExceptionBox(message)); }

void ShowApplicationError(const QString& text) { ErrorDisplay::show(ApplicationErrorBox(text)); }

}  // namespace app
