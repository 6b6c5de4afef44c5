/*
 * Opens real error boxes and checks how they look, how they block the window and how they close.
 * Showing a box blocks the caller in the box's own event loop, so a test first queues a callback
 * or starts a timer, which then runs inside that loop, inspects the box and presses OK. Only then
 * does the blocked call return and the test go on to check the state left behind. Exceptions
 * thrown in button and timer handlers reach the same boxes through the application object built in
 * main.
 */
#include "error_display.h"
#include "exam_application.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Null when no modal widget is active or when the active one is not a message box.
QMessageBox* OpenBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// Runs `whileOpen` on the box as soon as it is open, then presses its OK button.
// Looks again at every turn of the event loop until a box is open.
void PressOkOnceOpen(const std::function<void(QMessageBox&)>& whileOpen, int turnsLeft = 1000)
{
    // The callback copies its captures because this function returns before the timer fires. With
    // turnsLeft at 1000 it looks at most 1001 times, then gives up without pressing anything.
    QTimer::singleShot(0, [whileOpen, turnsLeft] {
        // Turns null if whileOpen destroys the box, so the click below is skipped instead of using
        // a dead pointer.
        const QPointer<QMessageBox> box = OpenBox();
        if (!box) {
            if (turnsLeft > 0)
                PressOkOnceOpen(whileOpen, turnsLeft - 1);
            return;
        }
        whileOpen(*box);
        if (box)
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

// A window with a text box and a button, the text box focused.
struct Form {
    Form()
    {
        // The layout hands both widgets to the window as children, so the window deletes them and
        // Form needs no destructor.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(button);
        window.show();
        window.activateWindow();
        edit->setFocus();
    }
    QWidget window;
    QLineEdit* edit = new QLineEdit;
    QPushButton* button = new QPushButton("Go");
};

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void showException_criticalPlainTextBoxWithOneOkButton()
    {
        // Shows that the callback ran at all; without it, a box that never opened would pass every
        // check inside the lambda.
        bool seen = false;
        PressOkOnceOpen([&](QMessageBox& box) {
            seen = true;
            QCOMPARE(box.windowTitle(), QString("app_error_box_test"));
            // The markup must appear literally, and the box adds the full stop that the message
            // lacks.
            QCOMPARE(box.text(), QString("<b>Disk</b> & <i>pipe</i>."));
            QCOMPARE(box.textFormat(), Qt::PlainText);
            QCOMPARE(box.icon(), QMessageBox::Critical);
            QCOMPARE(box.buttons().size(), 1);
            QVERIFY(box.button(QMessageBox::Ok));
            QCOMPARE(box.windowModality(), Qt::ApplicationModal);
        });
        app::ShowException("<b>Disk</b> & <i>pipe</i>");
        QVERIFY(seen);
        QVERIFY(!OpenBox());
    }

    void showApplicationError_caption()
    {
        QString caption;
        PressOkOnceOpen([&](QMessageBox& box) { caption = box.windowTitle(); });
        app::ShowApplicationError("Exception of unknown type.");
        QCOMPARE(caption, QString("Application Error"));
    }

    void boxOpen_windowTakesNoInput_thenActiveAgainWithItsFocus()
    {
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QCOMPARE(QApplication::focusWidget(), form.edit);
        int clicks = 0;
        connect(form.button, &QPushButton::clicked, [&] { ++clicks; });
        const QPoint buttonCentre = form.button->mapTo(&form.window, form.button->rect().center());

        PressOkOnceOpen([&](QMessageBox& box) {
            QCOMPARE(box.parentWidget(), &form.window);
            // Sent to the native window rather than to the button widget, so the click meets the
            // modal block as a real one would.
            QTest::mouseClick(form.window.windowHandle(), Qt::LeftButton, {}, buttonCentre);
            QCOMPARE(clicks, 0);
        });
        app::ShowException("Failure");

        // Activation comes back through the window system some time after the box closes, hence
        // the wait.
        QTRY_COMPARE(QApplication::activeWindow(), &form.window);
        QCOMPARE(QApplication::focusWidget(), form.edit);
        QTest::mouseClick(form.window.windowHandle(), Qt::LeftButton, {}, buttonCentre);
        QCOMPARE(clicks, 1);
    }

    void clickHandlerThrows_boxThenButtonUsableAgain()
    {
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        int clicks = 0;
        connect(form.button, &QPushButton::clicked, [&] {
            if (++clicks == 1)
                throw std::runtime_error("Page missing");
        });
        const QPoint buttonCentre = form.button->mapTo(&form.window, form.button->rect().center());

        QString text;
        PressOkOnceOpen([&](QMessageBox& box) { text = box.text(); });
        QTest::mouseClick(form.window.windowHandle(), Qt::LeftButton, {}, buttonCentre);
        QTRY_COMPARE(text, QString("Page missing."));
        QVERIFY(!OpenBox());
        // The exception left the button's click handling early; the button must not stay pressed.
        QVERIFY(!form.button->isDown());

        QTest::mouseClick(form.window.windowHandle(), Qt::LeftButton, {}, buttonCentre);
        QCOMPARE(clicks, 2);
    }

    void windowDeletedWhileBoxOpen_boxGoesWithIt()
    {
        auto form = std::make_unique<Form>();
        QVERIFY(QTest::qWaitForWindowActive(&form->window));
        // Destroys the parent window, and the box with it, while the box's own loop is still
        // running; ShowException must still return.
        PressOkOnceOpen([&](QMessageBox&) { form.reset(); });
        app::ShowException("Failure");
        QVERIFY(!form);
        QVERIFY(!OpenBox());
    }

    // The timer that threw goes on firing while its box is open; when it throws
    // again a second box opens on top, and each closes in turn.
    void timerThrowsTwice_boxesStackAndTimerRunsOn()
    {
        QTimer throwing;
        throwing.setInterval(0);
        int ticks = 0;
        connect(&throwing, &QTimer::timeout, [&] {
            ++ticks;
            if (ticks <= 2)
                throw std::runtime_error("tick " + std::to_string(ticks));
        });
        QStringList closed;
        QTimer closer;
        closer.setInterval(0);
        connect(&closer, &QTimer::timeout, [&] {
            QMessageBox* box = OpenBox();
            // Tick 1 opens a box, and tick 2 throws inside that box's loop and opens another.
            // Waiting for tick 4 proves that the timer runs on under both before either is closed.
            if (box && ticks >= 4) {
                closed.append(box->text());
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        throwing.start();
        closer.start();

        // The active modal box is the topmost one, so the box opened last closes first.
        QTRY_COMPARE(closed, QStringList({"tick 2.", "tick 1."}));
        const int ticksAfterBoxes = ticks;
        QTRY_VERIFY(ticks > ticksAfterBoxes);
        QVERIFY(!OpenBox());
    }
};

int main(int argc, char** argv)
{
    app::ExamApplication application(argc, argv);
    ErrorBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "error_box_test.moc"
