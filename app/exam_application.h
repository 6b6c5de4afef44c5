#pragma once

#include <QApplication>

namespace app {

// The application object. An exception that escapes an event handler is shown
// in the error box and the event loop goes on with the next event.
class ExamApplication : public QApplication {
public:
    ExamApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace app
