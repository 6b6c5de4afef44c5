#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace app {

// One error message box as the pupil sees it.
struct ErrorBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Critical;
};

// Shows error boxes. Tests set a presenter that records the boxes instead of
// opening a modal box that would wait for a click.
class ErrorDisplay {
public:
    using Presenter = std::function<void(const ErrorBox&)>;

    static void setPresenter(Presenter presenter);
    static void resetPresenter();

    // Opens the box and returns once it is dismissed.
    static void show(const ErrorBox& box);
};

inline constexpr char kApplicationErrorCaption[] = "Application Error";
inline constexpr char kUnknownExceptionText[] = "Exception of unknown type.";

// The box for an exception's message, captioned with the application title.
ErrorBox ExceptionBox(const QString& message);

// The box for a thrown object that carries no message.
ErrorBox ApplicationErrorBox(const QString& text);

// Show those boxes and return once they are dismissed.
void ShowException(const QString& message);
void ShowApplicationError(const QString& text);

}  // namespace app
