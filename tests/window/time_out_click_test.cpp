#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "component_names.h"
#include "exam_facts.h"
#include "layout/names.h"
#include "window_fixture.h"

using exam::QuestionPage;
using facts::kTimeOutLockoutMs;
using layout::ForwardButtonName;
using layout::RadioName;

namespace {

// How the page that the press lands on came on show.
enum class Turn {
    TimeLimit,      // the time limit of the question before ran out
    ForwardButton,  // the pupil pressed the forward button of the question before
    Question60,     // reached by its forward button, then question 60's own time limit ran out
};

// A click on the centre of the named control, given to the native window as
// the window system reports one.
void ClickOnWindow(const WindowFixture& f, const QString& name)
{
    const QWidget* control = f.find(name);
    QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(f.window.get(), control->rect().center()));
}

// Questions 1 to `question` answered with their option 1, the pupil back on
// the question before it (the last press, on `question`'s page).
void AnswerUpToAndStepBack(WindowFixture& f, int question)
{
    f.startExam();
    for (int q = 1; q < question; ++q) {
        f.clickOption(q, 1);
        f.clickForward(q);
    }
    f.clickOption(question, 1);
    ClickOnWindow(f, layout::BackButtonName(question));
}

// From the question before, on to `question`: the turn comes at the end.
void TurnTo(WindowFixture& f, int question, Turn turn)
{
    if (turn != Turn::TimeLimit)
        f.clickForward(question - 1);
    if (turn != Turn::ForwardButton)
        f.clock.advance(facts::kTimeLimitMs);
}

bool OptionChecked(const WindowFixture& f, int question, int option)
{
    return f.find<QRadioButton>(RadioName(question, option))->isChecked();
}

}  // namespace

Q_DECLARE_METATYPE(Turn)
Q_DECLARE_METATYPE(Qt::Key)

// A pupil walks through answered questions and clicks a control just as the
// time limit turns the page. A press that comes so soon after the turn was
// begun for the page that went; it must not act on the page that came, where
// it would skip a question unseen or choose an option unread. A click once
// the pupil can have seen the new page acts as any click.
class TimeOutClickTest : public QObject {
    Q_OBJECT
private slots:
    void pressRightAfterATimeOut_actsOnlyOnceTheLockoutIsOver_data()
    {
        QTest::addColumn<Turn>("turn");
        QTest::addColumn<int>("question");  // the question whose page the turn opens
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("delay");  // ms from the turn to the press
        QTest::addColumn<bool>("acts");
        QTest::addColumn<int>("pageIfActs");
        QTest::addColumn<int>("checkedIfActs");  // the option of `question` checked once it acted

        struct Control {
            const char* what;
            int question;
            QString name;
            int pageIfActs;
            int checkedIfActs;
        };
        const Control controls[] = {
            {"forward", 3, ForwardButtonName(3), QuestionPage(4), 1},
            {"back", 3, layout::BackButtonName(3), QuestionPage(2), 1},
            {"option", 3, RadioName(3, 2), QuestionPage(3), 2},
            {"results", exam::kQuestionCount, ForwardButtonName(exam::kQuestionCount), exam::kResultsPage, 1},
        };
        // 30 ms: the earliest of the presses that skipped a question.
        for (const Control& c : controls) {
            for (const int delay : {30, kTimeOutLockoutMs, kTimeOutLockoutMs + 1}) {
                QTest::addRow("%s, %d ms after the time-out", c.what, delay)
                    << Turn::TimeLimit << c.question << c.name << delay << (delay > kTimeOutLockoutMs) << c.pageIfActs
                    << c.checkedIfActs;
            }
        }
        // Only a page that the time limit turned holds presses off.
        QTest::newRow("forward, 30 ms after the pupil's own turn")
            << Turn::ForwardButton << 3 << ForwardButtonName(3) << 30 << true << QuestionPage(4) << 1;
        QTest::newRow("results, 30 ms after question 60's time limit, which turns nothing")
            << Turn::Question60 << exam::kQuestionCount << ForwardButtonName(exam::kQuestionCount) << 30 << true
            << exam::kResultsPage << 1;
    }

    void pressRightAfterATimeOut_actsOnlyOnceTheLockoutIsOver()
    {
        QFETCH(Turn, turn);
        QFETCH(int, question);
        QFETCH(QString, control);
        QFETCH(int, delay);
        QFETCH(bool, acts);
        QFETCH(int, pageIfActs);
        QFETCH(int, checkedIfActs);
        WindowFixture f;
        AnswerUpToAndStepBack(f, question);
        TurnTo(f, question, turn);
        QCOMPARE(f.pageOnShow(), QuestionPage(question));

        f.clock.advance(delay);
        ClickOnWindow(f, control);

        if (!acts) {
            QCOMPARE(f.state.CurrentQuestion, static_cast<float>(question));
            QCOMPARE(f.pageOnShow(), QuestionPage(question));
            QVERIFY(OptionChecked(f, question, 1));
            // The same click once the lockout is over.
            f.clock.advance(kTimeOutLockoutMs + 1 - delay);
            ClickOnWindow(f, control);
        }
        QCOMPARE(f.pageOnShow(), pageIfActs);
        QCOMPARE(f.visibleTabCount(), 1);
        QVERIFY(OptionChecked(f, question, checkedIfActs));
    }

    // A double-click begun in the lockout is one click for the page that
    // went, though its second press comes after the lockout.
    void doubleClickBegunInTheLockout_actsNowhere()
    {
        WindowFixture f;
        AnswerUpToAndStepBack(f, 3);
        TurnTo(f, 3, Turn::TimeLimit);

        f.clock.advance(30);
        ClickOnWindow(f, ForwardButtonName(3));
        f.clock.advance(kTimeOutLockoutMs);
        // Within the double-click interval of the first press, as a real
        // double-click (the test library otherwise spaces clicks apart).
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        ClickOnWindow(f, ForwardButtonName(3));

        QCOMPARE(f.state.CurrentQuestion, 3.0f);
        QCOMPARE(f.pageOnShow(), QuestionPage(3));
        ClickOnWindow(f, ForwardButtonName(3));
        QCOMPARE(f.pageOnShow(), QuestionPage(4));
    }

    // Keys need no lockout: the page the time limit opens has no control
    // focused, so Space or Enter struck just after the turn, with the focus
    // on the forward button of the page that went, presses nothing.
    void keyRightAfterATimeOut_pressesNothing_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Space") << Qt::Key_Space;
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("keypad Enter") << Qt::Key_Enter;
    }

    void keyRightAfterATimeOut_pressesNothing()
    {
        QFETCH(Qt::Key, key);
        WindowFixture f;
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        AnswerUpToAndStepBack(f, 3);
        auto* forward = f.find<QPushButton>(ForwardButtonName(2));
        forward->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), forward);

        TurnTo(f, 3, Turn::TimeLimit);
        f.clock.advance(30);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : f.window.get(), key);

        QCOMPARE(f.pageOnShow(), QuestionPage(3));
        QVERIFY(f.find<QPushButton>(ForwardButtonName(3))->isEnabled());
        QVERIFY(OptionChecked(f, 3, 1));
    }
};

QTEST_MAIN(TimeOutClickTest)
#include "time_out_click_test.moc"
