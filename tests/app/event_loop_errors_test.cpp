/*
 * Checks that an exception leaving an event handler turns into an error box, or into nothing for a
 * silent abort, while the event loop runs on. Presenters stand in for the real box: most tests
 * record what would be shown, and the last one runs a nested loop to imitate a box that stays
 * open. A presenter must be in place before the handler throws, and it is taken out again at the
 * end so that the next test starts with the default.
 */
#include "box_recorder.h"
#include "exam_application.h"
#include "silent_abort.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>
#include <string>

namespace {

const QString kCaption = QStringLiteral("app_event_loop_errors_test");

// A click whose handler throws is reported by Qt's test library as not accepted.
void ClickThatThrows(QPushButton& button)
{
    // Must come before the click. QTest fails a test whose expected message never arrives, so this
    // helper suits only clicks that do throw.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not accepted by receiving widget"));
    QTest::mouseClick(&button, Qt::LeftButton);
}

}  // namespace

class EventLoopErrorsTest : public QObject {
    Q_OBJECT

private slots:
    void clickHandlerThrows_messageShownAndLoopGoesOn()
    {
        BoxRecorder recorder;
        QPushButton button("Go");
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&] {
            if (++clicks == 1)
                throw std::runtime_error("Cannot open the page");
        });
        button.show();

        ClickThatThrows(button);
        // Waits, so the test holds whether the box is reported during the click or in a later turn
        // of the loop.
        QTRY_COMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].caption, kCaption);
        QCOMPARE(recorder.boxes[0].text, QString("Cannot open the page."));
        QCOMPARE(recorder.boxes[0].icon, QMessageBox::Critical);
        QVERIFY(!button.isDown());

        QTest::mouseClick(&button, Qt::LeftButton);
        // Gives a wrongly delayed second box the chance to arrive before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 2);
        QCOMPARE(recorder.boxes.size(), 1);
    }

    void timerHandlerThrows_messageShownAndTimerGoesOn()
    {
        BoxRecorder recorder;
        QTimer timer;
        timer.setInterval(0);
        int ticks = 0;
        connect(&timer, &QTimer::timeout, [&] {
            if (++ticks == 1)
                throw std::runtime_error("Таймер");
        });
        timer.start();
        // Tick 1 throws, so reaching 3 means the timer fired at least twice after the failure.
        QTRY_VERIFY(ticks >= 3);
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].text, QString::fromUtf8("Таймер."));
    }

    void silentAbort_noMessage()
    {
        BoxRecorder recorder;
        QPushButton button("Go");
        bool clicked = false;
        connect(&button, &QPushButton::clicked, [&] {
            clicked = true;
            throw app::SilentAbort();
        });
        button.show();

        ClickThatThrows(button);
        QCoreApplication::processEvents();
        // Without this, a click that never reached the handler would also leave the recorder
        // empty.
        QVERIFY(clicked);
        QVERIFY(recorder.boxes.isEmpty());
    }

    void objectOfUnknownType_applicationErrorBox()
    {
        BoxRecorder recorder;
        // An int carries no message, so both caption and text are fixed ones instead of the test's
        // name and the exception's words.
        QTimer::singleShot(0, [] { throw 42; });
        QTRY_COMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].caption, QString("Application Error"));
        QCOMPARE(recorder.boxes[0].text, QString("Exception of unknown type."));
        QCOMPARE(recorder.boxes[0].icon, QMessageBox::Critical);
    }

    // While a box is open its own event loop runs: the timer that threw goes on
    // firing there, and when it throws again another box opens on top.
    void throwWhileBoxOpen_anotherBoxAndTimerKeepsRhythm()
    {
        QTimer throwing;
        throwing.setInterval(0);
        int ticks = 0;
        connect(&throwing, &QTimer::timeout, [&] {
            ++ticks;
            if (ticks <= 2)
                throw std::runtime_error("tick " + std::to_string(ticks));
        });
        // Keeps the test from hanging should the throwing timer stand still.
        QTimer other;
        other.setInterval(0);
        int otherTicks = 0;
        connect(&other, &QTimer::timeout, [&] { ++otherTicks; });

        QStringList shown;
        int ticksWhenFirstClosed = 0;
        int depth = 0;
        // Only the first box runs a loop; a box shown while depth is 1 is noted and returns at
        // once. Tick 1 enters the loop, tick 2 throws inside it and adds the second text, and tick
        // 5 ends the loop.
        app::ErrorDisplay::setPresenter([&](const app::ErrorBox& box) {
            shown.append(box.text);
            if (depth > 0)
                return;
            ++depth;
            QEventLoop boxLoop;
            const auto check = [&] {
                if (ticks >= 5 || otherTicks >= 100)
                    boxLoop.quit();
            };
            // Slots run in the order they were connected, so ticks is already counted up when
            // check reads it. Using boxLoop as context drops both connections when the loop object
            // is destroyed.
            connect(&throwing, &QTimer::timeout, &boxLoop, check);
            connect(&other, &QTimer::timeout, &boxLoop, check);
            boxLoop.exec();
            ticksWhenFirstClosed = ticks;
            --depth;
        });
        throwing.start();
        other.start();
        // A value above 0 means the first box has closed; two more ticks show the timer still
        // firing in the outer loop.
        QTRY_VERIFY(ticksWhenFirstClosed > 0 && ticks >= ticksWhenFirstClosed + 2);
        app::ErrorDisplay::resetPresenter();

        QCOMPARE(shown, QStringList({"tick 1.", "tick 2."}));
        // Had the throwing timer stood still, the other timer would have ended the loop at its
        // 100th tick with ticks below 5.
        QCOMPARE(ticksWhenFirstClosed, 5);
    }
};

int main(int argc, char** argv)
{
    app::ExamApplication application(argc, argv);
    EventLoopErrorsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "event_loop_errors_test.moc"
