/*
 * Runs app::RunProgram with plain widgets as the window and checks its exit code, its error boxes
 * and when the window becomes visible. The call blocks in the event loop, so a test that gets that
 * far queues a zero timer beforehand, which fires inside the loop and ends it. Failures are placed
 * at each stage in turn: building the window, the form-create callback, and a handler running as
 * the window closes. All tests share the one application object built in main.
 */
#include "program.h"
#include "box_recorder.h"
#include "silent_abort.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace {

const QString kCaption = QStringLiteral("app_program_test");

// The cast holds because main builds an ExamApplication before any test runs.
app::ExamApplication& Application() { return *static_cast<app::ExamApplication*>(QCoreApplication::instance()); }

// Creates the window and remembers it.
struct WindowProbe {
    std::unique_ptr<QWidget> create()
    {
        auto window = std::make_unique<QWidget>();
        // Ownership goes to the caller; this pointer only watches and is valid just as long as the
        // window lives.
        created = window.get();
        return window;
    }
    QWidget* created = nullptr;
};

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void normalRun_formCreateBeforeShow_windowShown_closingEndsWithZero()
    {
        BoxRecorder recorder;
        WindowProbe probe;
        // Starts at the value that fails, so the check below also catches a callback that never
        // ran. visibleInLoop starts false for the same reason.
        bool visibleInFormCreate = true;
        bool visibleInLoop = false;
        QTimer::singleShot(0, [&] {
            visibleInLoop = probe.created->isVisible();
            probe.created->close();
        });

        const int code = app::RunProgram(
            Application(), [&] { return probe.create(); },
            [&](QWidget& window) {
                QCOMPARE(&window, probe.created);
                visibleInFormCreate = window.isVisible();
            });

        QCOMPARE(code, 0);
        QVERIFY(!visibleInFormCreate);
        QVERIFY(visibleInLoop);
        QVERIFY(recorder.boxes.isEmpty());
    }

    void loopEndsWithOtherCode_stillZero()
    {
        WindowProbe probe;
        // Ends the loop with 3 while the window is still open; the code returned by RunProgram
        // must not pass that on.
        QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
        const int code = app::RunProgram(
            Application(), [&] { return probe.create(); }, [](QWidget&) {});
        QCOMPARE(code, 0);
    }

    void windowBuildingThrows_boxShownNoWindowEverShownAndEndsWithOne()
    {
        BoxRecorder recorder;
        bool formCreateRan = false;
        QWidget* built = nullptr;
        // No timer is queued to end a loop here: after a failed build the call has to return by
        // itself.
        const int code = app::RunProgram(
            Application(),
            [&]() -> std::unique_ptr<QWidget> {
                auto window = std::make_unique<QWidget>();
                built = window.get();
                // The unique_ptr frees the half-built window as the exception unwinds, and this
                // signal then clears the pointer, which shows that nothing leaked.
                connect(window.get(), &QObject::destroyed, [&] { built = nullptr; });
                throw std::runtime_error("Ошибка построения");
            },
            [&](QWidget&) { formCreateRan = true; });

        QCOMPARE(code, 1);
        QVERIFY(!formCreateRan);
        QVERIFY(!built);
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].caption, kCaption);
        QCOMPARE(recorder.boxes[0].text, QString::fromUtf8("Ошибка построения."));
        QCOMPARE(recorder.boxes[0].icon, QMessageBox::Critical);
    }

    void windowBuildingThrowsUnknownObject_boxWithEmptyTextAndEndsWithOne()
    {
        BoxRecorder recorder;
        const int code = app::RunProgram(
            Application(), []() -> std::unique_ptr<QWidget> { throw 7; }, [](QWidget&) {});

        QCOMPARE(code, 1);
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].caption, kCaption);
        // Unlike an unknown object thrown inside the event loop, this one keeps the usual caption
        // and has no text, not even a full stop.
        QCOMPARE(recorder.boxes[0].text, QString());
        QCOMPARE(recorder.boxes[0].icon, QMessageBox::Critical);
    }

    void formCreateThrows_boxShownAtOnceAndWindowOpensAllTheSame()
    {
        WindowProbe probe;
        QStringList texts;
        bool visibleAtBox = true;
        // A presenter of its own, because the test needs the window's visibility at the moment the
        // box is shown, not just the box.
        app::ErrorDisplay::setPresenter([&](const app::ErrorBox& box) {
            texts.append(box.text);
            visibleAtBox = probe.created->isVisible();
        });
        bool visibleInLoop = false;
        QTimer::singleShot(0, [&] {
            visibleInLoop = probe.created->isVisible();
            probe.created->close();
        });

        const auto failingFormCreate = [](QWidget&) { throw std::runtime_error("Timer failed"); };
        const int code = app::RunProgram(
            Application(), [&] { return probe.create(); }, failingFormCreate);
        // The presenter refers to locals of this test, so it goes before the checks, which may
        // return early.
        app::ErrorDisplay::resetPresenter();

        // A failure in form creation is reported but not fatal, while a failed build gives 1.
        QCOMPARE(code, 0);
        QCOMPARE(texts, QStringList({"Timer failed."}));
        QVERIFY(!visibleAtBox);
        QVERIFY(visibleInLoop);
    }

    // A handler fails in the event turn that closes the window. The real box
    // opens and waits for OK, after the loop has ended: opened while the loop
    // is ending, its own loop would return at once and the pupil would never see it.
    void handlerFailsAsTheWindowCloses_realBoxWaitsForOk()
    {
        // This test needs the real box with its own event loop, not a recorder.
        app::ErrorDisplay::resetPresenter();
        WindowProbe probe;
        QStringList seen;  // box texts, with whether a window was still open
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The list includes the box itself, so the search leaves it out and looks for any
                // other visible window.
                const QWidgetList windows = QApplication::topLevelWidgets();
                const bool windowOpen = std::any_of(windows.begin(), windows.end(),
                                                    [box](QWidget* w) { return w != box && w->isVisible(); });
                seen.append(box->text() + (windowOpen ? " | window open" : ""));
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        // Keeps polling, because the box opens at a moment the test cannot know; the timer also
        // fires inside the box's own loop.
        watcher.start(10);
        QTimer::singleShot(0, [&] {
            // Closing the last window asks the application to quit, and the throw follows in the
            // same turn, before the loop has ended.
            probe.created->close();
            throw std::runtime_error("Сбой при закрытии");
        });

        const int code = app::RunProgram(
            Application(), [&] { return probe.create(); }, [](QWidget&) {});

        QCOMPARE(code, 0);
        // Exactly one entry without the window suffix: the box was seen once, after the window had
        // gone.
        QCOMPARE(seen, QStringList{QString::fromUtf8("Сбой при закрытии.")});
    }

    void formCreateAborts_noBoxAndWindowOpens()
    {
        BoxRecorder recorder;
        WindowProbe probe;
        bool visibleInLoop = false;
        QTimer::singleShot(0, [&] {
            visibleInLoop = probe.created->isVisible();
            probe.created->close();
        });

        app::RunProgram(
            Application(), [&] { return probe.create(); }, [](QWidget&) { throw app::SilentAbort(); });

        // The abort skips the rest of form creation without a report, and the window opens as
        // usual.
        QVERIFY(recorder.boxes.isEmpty());
        QVERIFY(visibleInLoop);
    }
};

int main(int argc, char** argv)
{
    app::ExamApplication application(argc, argv);
    ProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "program_test.moc"
