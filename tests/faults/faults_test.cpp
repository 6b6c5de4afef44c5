/*
 * Drives the real main window into timer, time-reading and handler failures, and checks which
 * error boxes appear, what exam state is left and how the run ends. Some tests hand the window's
 * construction to app::RunProgram. Others hold a FaultyWindow and pump events themselves, because
 * a handler's error box is queued and appears only when events are processed. The last test starts
 * a separate program and reads its exit code and output. Time moves only by ManualClock::advance,
 * so the expected clock texts and page turns are exact.
 */
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

#include "box_recorder.h"
#include "component_names.h"
#include "exam_application.h"
#include "exam_facts.h"
#include "faulty_timers.h"
#include "footer_text.h"
#include "layout/names.h"
#include "page_container.h"
#include "program.h"
#include "question_bank.h"
#include "rule_timer.h"
#include "silent_abort.h"
#include "zentu.h"

namespace names = facts::names;

namespace {

const QString kCaption = QStringLiteral("faults_test");
// The manual clocks start here, so expected clock texts are worked out as offsets from it: after
// advance(1000) the label must read as 09:05:08.
const QDateTime kStart(QDate(2025, 3, 5), QTime(9, 5, 7));

// The cast is unchecked. It holds because main() constructs an ExamApplication before any test
// runs.
app::ExamApplication& Application() { return *static_cast<app::ExamApplication*>(QCoreApplication::instance()); }

// RunProgram takes ownership of the window it builds, so a test that goes through it has to look
// the window up here. The result is null while no TZentu exists, and one test relies on that.
TZentu* MainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<TZentu*>(w))
            return window;
    }
    return nullptr;
}

// A missing name ends the process through qFatal, so callers use the result without a null check.
// An object with the right name but another type counts as missing too. T need not be a widget:
// the timers are found the same way.
template <class T = QWidget>
T* Find(const QWidget& window, const QString& name)
{
    T* widget = window.findChild<T*>(name);
    if (!widget)
        qFatal("No widget named %s", qPrintable(name));
    return widget;
}

// The press and release are delivered before this returns, so the button's handler has already run
// when the caller checks the state.
void Click(const QWidget& window, const QString& name) { QTest::mouseClick(Find(window, name), Qt::LeftButton); }

// A click whose handler throws is reported by Qt's test library as not accepted.
void ClickThatThrows(const QWidget& window, const QString& name)
{
    // An ignored message that never arrives fails the test, so this line also asserts that the
    // handler really threw.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not accepted by receiving widget"));
    Click(window, name);
}

bool AllForwardButtonsDisabled(const QWidget& window)
{
    for (int q = 1; q <= exam::kQuestionCount; ++q) {
        if (Find(window, layout::ForwardButtonName(q))->isEnabled())
            return false;
    }
    return true;
}

// A main window built and created as the program does, on faulty timers.
struct FaultyWindow {
    // The failing start has to be set before the window is built, because FaultyTimers looks at it
    // in createTimer to choose the kind of timer. With 0 the timers run on the manual clock; with
    // any other value they only count their starts.
    explicit FaultyWindow(int failingStart = 0) : clock(kStart), timers(clock)
    {
        timers.failingStart = failingStart;
        window = std::make_unique<TZentu>(state, timers);
        window->FormCreate();
        window->show();
    }
    // The order of the members matters: the window is declared last and so destroyed first, while
    // the state, clock and timers it works with still exist.
    exam::ExamState state;
    ManualClock clock;
    FaultyTimers timers;
    std::unique_ptr<TZentu> window;
};

}  // namespace

// Every failure path of the application shell, with the real main window.
class FaultsTest : public QObject {
    Q_OBJECT
private slots:
    void windowBuildingFails_boxThenEndWithOne_noWindowEverShown_data()
    {
        QTest::addColumn<int>("failingCreate");
        for (int n = 1; n <= 3; ++n)
            QTest::addRow("timer %d", n) << n;
    }

    // The window's construction throws at the chosen timer, so FormCreate is never reached and the
    // event loop is never entered.
    void windowBuildingFails_boxThenEndWithOne_noWindowEverShown()
    {
        QFETCH(int, failingCreate);
        BoxRecorder recorder;
        exam::ExamState state;
        state.Credit[5] = 1;  // FormCreate would clear it
        ManualClock clock(kStart);
        FaultyTimers timers(clock);
        timers.failingCreate = failingCreate;
        bool loopRan = false;
        // This can only fire once an event loop runs, so loopRan staying false shows that
        // RunProgram returned without starting one.
        QTimer::singleShot(0, [&] { loopRan = true; });

        const int code = app::RunProgram(
            Application(), [&] { return std::unique_ptr<QWidget>(std::make_unique<TZentu>(state, timers)); },
            [](QWidget& w) { static_cast<TZentu&>(w).FormCreate(); });

        QCOMPARE(code, 1);
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].caption, kCaption);
        // The thrown text has no full stop and the box adds it: failingCreate 2 throws "Не удалось
        // создать таймер 2" and the box reads "Не удалось создать таймер 2."
        QCOMPARE(recorder.boxes[0].text, QStringLiteral("Не удалось создать таймер %1.").arg(failingCreate));
        QVERIFY(!MainWindow());
        QCOMPARE(state.Credit[5], 1.0f);
        QVERIFY(!loopRan);
        QCoreApplication::processEvents();  // the pending single shot, before the next test
    }

    // The date line cannot be read: ResetExam has run, the box comes before
    // the window is shown, and the window opens at the title page and works.
    void formCreateFails_boxThenWindowOpensAtTitleAndWorks()
    {
        BoxRecorder recorder;
        exam::ExamState state;
        state.Credit[5] = 1;
        ManualClock clock(kStart);
        FaultyTimers timers(clock);
        // Only the first reading throws. Later ones go to the manual clock, which is why the clock
        // label can still be updated once the loop runs.
        timers.failingNow = 1;
        // Starts as true so that a presenter that is never called also fails the check below.
        bool shownAtBox = true;
        app::ErrorDisplay::setPresenter([&](const app::ErrorBox& box) {
            recorder.boxes.append(box);
            shownAtBox = MainWindow() && MainWindow()->isVisible();
        });
        // The values are collected inside the loop and compared after RunProgram has returned,
        // since a failing QCOMPARE in the lambda would leave only the lambda and not the test.
        struct InLoop {
            bool visible = false;
            int page = 0;
            int tabs = 0;
            bool forwardOff = false;
            bool clockOn = false;
            QString clockText;
            int pageAfterClick = 0;
        } seen;
        // Queued before RunProgram starts, so it runs in the event loop, after the window was
        // built and FormCreate has failed.
        QTimer::singleShot(0, [&] {
            TZentu& window = *MainWindow();
            seen.visible = window.isVisible();
            seen.page = window.pages().pageOnShow();
            seen.tabs = window.pages().tabBar()->count();
            seen.forwardOff = AllForwardButtonsDisabled(window);
            seen.clockOn = Find<RuleTimer>(window, names::kClockTimer)->isEnabled();
            clock.advance(1000);
            seen.clockText = Find<QLabel>(window, names::kClock)->text();
            Click(window, names::kOpenRegistrationButton);
            seen.pageAfterClick = window.pages().pageOnShow();
            // Closing the last window ends the event loop, which lets RunProgram return.
            window.close();
        });

        const int code = app::RunProgram(
            Application(), [&] { return std::unique_ptr<QWidget>(std::make_unique<TZentu>(state, timers)); },
            [](QWidget& w) { static_cast<TZentu&>(w).FormCreate(); });

        QCOMPARE(code, 0);
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].text, QStringLiteral("Системное время недоступно."));
        QVERIFY(!shownAtBox);
        QVERIFY(seen.visible);
        QCOMPARE(seen.page, exam::kTitlePage);
        QCOMPARE(seen.tabs, 1);
        QVERIFY(seen.forwardOff);
        // The 1 stored before the run is back to 0, so the reset took place before the time
        // reading failed.
        QCOMPARE(state.Credit[5], 0.0f);
        QVERIFY(seen.clockOn);
        QCOMPARE(seen.clockText, footer::ClockText(kStart.addSecs(1).time()));
        QCOMPARE(seen.pageAfterClick, exam::kRegistrationPage);
    }

    // StartExam fails midway, at switching the progress timer on or at the
    // time limit's restart; what it did so far stays done and the window works on.
    void clickHandlerFailsMidway_pagesAsLeftAndLoopGoesOn_data()
    {
        // Starts are counted from the window's construction. Failing start 2 leaves
        // CurrentQuestion at 0, while failing start 3 comes after it was set to 1.
        QTest::addColumn<int>("failingStart");
        QTest::addColumn<float>("currentQuestion");
        QTest::newRow("Timer4 on") << 2 << 0.0f;
        QTest::newRow("Timer2 restart") << 3 << 1.0f;
    }

    void clickHandlerFailsMidway_pagesAsLeftAndLoopGoesOn()
    {
        QFETCH(int, failingStart);
        QFETCH(float, currentQuestion);
        BoxRecorder recorder;
        FaultyWindow f(failingStart);
        const TZentu& window = *f.window;
        Click(window, names::kOpenRegistrationButton);
        ClickThatThrows(window, names::kStartExamButton);

        QCOMPARE(f.window->pages().pageOnShow(), exam::QuestionPage(1));
        QCOMPARE(f.window->pages().tabBar()->count(), 1);
        QCOMPARE(f.state.CurrentQuestion, currentQuestion);
        QVERIFY(recorder.boxes.isEmpty());  // shown once the click is done with
        // Keeps processing events until the queued box has been presented or the wait times out.
        QTRY_COMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].caption, kCaption);
        QCOMPARE(recorder.boxes[0].text, QStringLiteral("Не удалось запустить таймер."));

        // The exam must still react after the failure: the keyed option earns its credit and
        // enables the forward button, which then turns to question 2.
        Click(window, layout::RadioName(1, exam::GetQuestion(1).KeyedOption));
        QVERIFY(Find(window, layout::ForwardButtonName(1))->isEnabled());
        QCOMPARE(f.state.Credit[1], 1.0f);
        Click(window, layout::ForwardButtonName(1));
        QCOMPARE(f.window->pages().pageOnShow(), exam::QuestionPage(2));
        QCOMPARE(f.state.CurrentQuestion, 2.0f);
        // Another round of events shows that the one failure does not produce a second box.
        QCoreApplication::processEvents();
        QCOMPARE(recorder.boxes.size(), 1);
    }

    // A progress tick fails after the bars were set; while its box is open the
    // clock, the ticks and the time limit go on in their rhythm.
    void timerHandlerFails_timersKeepTheirRhythmWhileTheBoxIsOpen()
    {
        FaultyWindow f;
        const TZentu& window = *f.window;
        Click(window, names::kOpenRegistrationButton);
        Click(window, names::kStartExamButton);
        const qint64 started = f.clock.elapsed();
        int expiries = 0;
        // Slots run in the order they were connected, so this one follows the window's own
        // handler, and the tick is already counted when it throws. Only the first expiry throws;
        // the later ones are just counted.
        connect(Find<RuleTimer>(window, names::kProgressTimer), &RuleTimer::expired, f.window.get(), [&] {
            if (++expiries == 1)
                throw std::runtime_error("Сбой таймера");
        });
        QStringList texts;
        QString clockInBox;
        float ticksInBox = 0;
        app::ErrorDisplay::setPresenter([&](const app::ErrorBox& box) {
            texts.append(box.text);
            // Advancing the clock inside the presenter stands for time passing under an open box:
            // the timers expire here, before the presenter returns.
            f.clock.advance(4000);  // the box stays open four seconds
            clockInBox = Find<QLabel>(window, names::kClock)->text();
            ticksInBox = f.state.ElapsedTicks;
        });

        f.clock.advance(facts::kProgressIntervalMs);
        // The failed tick has already added its step, although its box is still waiting for
        // processEvents.
        QCOMPARE(f.state.ElapsedTicks, static_cast<float>(facts::kProgressStep));
        QCoreApplication::processEvents();
        // The presenter refers to local variables and moves the clock, so it is taken out before
        // the clock is advanced again.
        app::ErrorDisplay::resetPresenter();

        QCOMPARE(texts, QStringList{QStringLiteral("Сбой таймера.")});
        // One progress interval of a second plus four seconds in the box make five: the label
        // shows 09:05:12, and the timer has expired 1 + 4 = 5 times.
        QCOMPARE(clockInBox, footer::ClockText(kStart.addSecs(5).time()));
        QCOMPARE(expiries, 5);
        QCOMPARE(ticksInBox, static_cast<float>(expiries * facts::kProgressStep));  // within a float's drift
        // Stops one millisecond short of the limit, counted from the start of the exam. With 5000
        // ms already gone the step is kTimeLimitMs - 5001, so the next millisecond must turn the
        // page. A limit delayed by the box would miss it.
        f.clock.advance(facts::kTimeLimitMs - (f.clock.elapsed() - started) - 1);
        QCOMPARE(f.window->pages().pageOnShow(), exam::QuestionPage(1));
        f.clock.advance(1);
        QCOMPARE(f.window->pages().pageOnShow(), exam::QuestionPage(2));
        QCOMPARE(f.state.CurrentQuestion, 2.0f);
    }

    // Objects that are not standard exceptions, and the silent abort, thrown
    // by a handler after StartExam has done its work.
    void otherThrownObjects_data()
    {
        // Each kind selects what the handler throws, and boxes lists the expected "caption: text"
        // strings. An int gives a box with a caption of its own, the silent abort gives no box,
        // and an empty message stays empty without an added full stop.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("int") << 0 << QStringList{QStringLiteral("Application Error: Exception of unknown type.")};
        QTest::newRow("silent abort") << 1 << QStringList{};
        QTest::newRow("empty message") << 2 << QStringList{kCaption + QStringLiteral(": ")};
    }

    void otherThrownObjects()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, boxes);
        QStringList shown;
        app::ErrorDisplay::setPresenter(
            [&](const app::ErrorBox& box) { shown.append(box.caption + QStringLiteral(": ") + box.text); });
        FaultyWindow f;
        const TZentu& window = *f.window;
        Click(window, names::kOpenRegistrationButton);
        // Connected after the window's own handler, so StartExam has finished by the time this
        // throws. The page, question and timers checked below must therefore look like those of a
        // normal start.
        connect(Find<QPushButton>(window, names::kStartExamButton), &QPushButton::clicked, [kind] {
            if (kind == 0)
                throw 42;
            if (kind == 1)
                throw app::SilentAbort();
            throw std::runtime_error("");
        });
        ClickThatThrows(window, names::kStartExamButton);
        QCoreApplication::processEvents();
        app::ErrorDisplay::resetPresenter();

        QCOMPARE(shown, boxes);
        QCOMPARE(f.window->pages().pageOnShow(), exam::QuestionPage(1));
        QCOMPARE(f.state.CurrentQuestion, 1.0f);
        QVERIFY(Find<RuleTimer>(window, names::kTimeLimitTimer)->isEnabled());
        QVERIFY(Find<RuleTimer>(window, names::kProgressTimer)->isEnabled());
        // A full time limit still turns the page, so the timers are not just enabled but working.
        f.clock.advance(facts::kTimeLimitMs);
        QCOMPARE(f.window->pages().pageOnShow(), exam::QuestionPage(2));
    }

    // The whole process, with each failure: only a window that could not be
    // built ends it with exit code 1, after its box; a box queued by a handler
    // as the window closes is still shown.
    void processExitCode_data()
    {
        // Each row gives the argument for the program, its exit code and its exact standard
        // output. A line names the box's text and whether the window was on show at that moment; a
        // run without failure prints nothing.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::newRow("window building") << "build" << 1 << "box: Не удалось создать таймер 2. | window shown: no\n";
        QTest::newRow("FormCreate") << "formcreate" << 0 << "box: Системное время недоступно. | window shown: no\n";
        QTest::newRow("click handler") << "click" << 0 << "box: Не удалось запустить таймер. | window shown: yes\n";
        QTest::newRow("handler as the window closes")
            << "closing" << 0 << "box: Сбой при закрытии окна. | window shown: no\n";
        QTest::newRow("none, closed on question 1") << "none" << 0 << "";
    }

    void processExitCode()
    {
        QFETCH(QString, failure);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QProcess process;
        // setProcessEnvironment replaces the whole environment, so the current one is copied first
        // and only the platform is changed.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The platform this test runs on: offscreen here, Windows' own under Wine.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
        process.setProcessEnvironment(environment);
        // Text mode: the Windows program writes its lines ending in CR LF.
        process.start(QStringLiteral(FAULT_PROGRAM), {failure}, QIODevice::ReadWrite | QIODevice::Text);
        // Waits up to 300000 ms, five minutes, before the test fails.
        QVERIFY(process.waitForFinished(300000));
        const QByteArray errors = process.readAllStandardError();
        // The exit code means something only after a normal exit, so a crash is ruled out first,
        // with the program's error output as the message.
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, errors.constData());
        QCOMPARE(process.exitCode(), exitCode);
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), output);
    }
};

// Written out in place of QTEST_MAIN, which would create a plain QApplication and break the cast
// in Application().
int main(int argc, char** argv)
{
    app::ExamApplication application(argc, argv);
    FaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "faults_test.moc"
