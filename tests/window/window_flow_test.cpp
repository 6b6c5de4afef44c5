/*
 * Tests the exam as a pupil meets it: from the title page through registration and the questions
 * to the results. Input goes in through clicks, key presses and advances of the manual clock. The
 * checks then read both the widgets and the exam state behind them, so a page that looks right
 * over a wrong credit still fails. Time moves only when a test advances the clock, which lets
 * limits be checked to the millisecond.
 */
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <map>

#include "block_progress_bar.h"
#include "component_names.h"
#include "exam_facts.h"
#include "layout/names.h"
#include "page_container.h"
#include "window_fixture.h"

namespace names = facts::names;

using exam::QuestionPage;
using layout::ForwardButtonName;
using layout::RadioName;

// Qt Test runs each private slot as a separate test, except one ending in _data, which supplies
// the rows for the slot it is named after. Each test builds its own fixture, so no answers or
// clock time carry over.
class WindowFlowTest : public QObject {
    Q_OBJECT
private slots:
    void startUp_showsTitleAloneWithEveryForwardButtonDisabled()
    {
        WindowFixture f;
        QCOMPARE(f.pageOnShow(), exam::kTitlePage);
        QCOMPARE(f.visibleTabCount(), 1);
        // A single space, not an empty string: tabCaption() returns empty when the tab count is
        // not one.
        QCOMPARE(f.tabCaption(), QStringLiteral(" "));
        QVERIFY(f.find(layout::TabSheetName(exam::kTitlePage))->isVisible());
        for (int q = 1; q <= exam::kQuestionCount; ++q)
            QVERIFY2(!f.find<QPushButton>(ForwardButtonName(q))->isEnabled(), qPrintable(ForwardButtonName(q)));
        QCOMPARE(f.state.CurrentQuestion, 0.0f);
    }

    void titleClicks_openRegistrationButTheTitleBoxDoesNot()
    {
        WindowFixture f;
        f.click(names::kTitleText);
        QCOMPARE(f.pageOnShow(), exam::kTitlePage);
        // The point is given here because the fixture's click aims at the widget's middle.
        QTest::mouseClick(f.find(names::kTitlePicture), Qt::LeftButton, {}, QPoint(40, 600));
        QCOMPARE(f.pageOnShow(), exam::kRegistrationPage);
        QCOMPARE(f.tabCaption(), QStringLiteral(" "));
    }

    void wholeExam_byMouse_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("score");
        // The last two rows share the mark 2, so only their scores, 19 and 6, tell them apart.
        QTest::newRow("keyed option everywhere") << 0 << "5"
                                                 << "60";
        QTest::newRow("option 1 everywhere") << 1 << "2"
                                             << "19";
        QTest::newRow("last option everywhere") << 2 << "2"
                                                << "6";
    }

    void wholeExam_byMouse()
    {
        QFETCH(int, pattern);
        QFETCH(QString, mark);
        QFETCH(QString, score);
        WindowFixture f;
        // The pattern number picks the function that names an option for each question; any value
        // but 0 and 1 means the last option.
        const pages::Choice choice = pattern == 0   ? pages::KeyedOption
                                     : pattern == 1 ? pages::FirstOption
                                                    : pages::LastOption;
        pages::TakeWholeExam(f, {"Иванов", "Пётр", "9Б"}, choice);
        QCOMPARE(f.tabCaption(), QStringLiteral("ВАШИ РЕЗУЛЬТАТЫ"));
        QCOMPARE(f.resultText(names::kMark), mark);
        QCOMPARE(f.resultText(names::kScore), score);
        QCOMPARE(f.resultText(names::kResultsSurname), QStringLiteral("Иванов"));
        QCOMPARE(f.resultText(names::kResultsGivenName), QStringLiteral("Пётр"));
        QCOMPARE(f.resultText(names::kResultsSchoolClass), QStringLiteral("9Б"));
    }

    void questionPages_captionsCountTheQuestions()
    {
        WindowFixture f;
        f.startExam();
        QStringList captions;
        QStringList expected;
        // The choice callback is called while its question is on show, so it can note the caption
        // before answering. The expected list grows in the same calls, giving 1/60, 2/60 and so
        // on; a wrong caption shows up as a difference between the lists.
        pages::AnswerAll(f, [&](int q) {
            captions << f.tabCaption();
            expected << QStringLiteral("%1/%2").arg(q).arg(exam::kQuestionCount);
            return pages::FirstOption(q);
        });
        QCOMPARE(captions, expected);
    }

    void questionOne_radioNamesFollowTheDesignersOrder()
    {
        WindowFixture f;
        f.startExam();
        // Names do not follow screen order: option 1 is RadioButton5 and option 5 is RadioButton4.
        // The clicks below then show that the credit follows the option and not the number in its
        // name.
        QCOMPARE(f.find<QRadioButton>(QStringLiteral("RadioButton5"))->text(), QStringLiteral("1. полной;"));
        QCOMPARE(f.find<QRadioButton>(QStringLiteral("RadioButton4"))->text(), QStringLiteral("5. понятной."));
        f.click(QStringLiteral("RadioButton5"));
        QCOMPARE(f.state.Credit[1], 0.0f);
        f.click(QStringLiteral("RadioButton4"));
        QCOMPARE(f.state.Credit[1], 1.0f);
        QCOMPARE(f.find<QRadioButton>(QStringLiteral("RadioButton35"))->parentWidget()->objectName(),
                 QStringLiteral("TabSheet49"));
    }

    void timeLimit_carriesAnUnansweredPupilToQuestion60AndWaits()
    {
        WindowFixture f;
        f.startExam();
        // Stops before the last question: 59 time limits carry the pupil from question 1 to
        // question 60, which has no next question to turn to.
        for (int q = 1; q < exam::kQuestionCount; ++q) {
            QCOMPARE(f.pageOnShow(), QuestionPage(q));
            f.clock.advance(facts::kTimeLimitMs);
        }
        QCOMPARE(f.pageOnShow(), facts::kLastQuestionPage);
        f.clock.advance(10 * facts::kTimeLimitMs);
        QCOMPARE(f.pageOnShow(), facts::kLastQuestionPage);
        QVERIFY(!f.find<QPushButton>(ForwardButtonName(exam::kQuestionCount))->isEnabled());
        for (int q = 1; q <= exam::kQuestionCount; ++q)
            QCOMPARE(f.state.Credit[q], 0.0f);
    }

    // Every bar shows the engine's counter, truncated, and grows at each tick;
    // a few positions are checked as figures (the whole list is the engine's tests').
    void progressBars_followTheTicks()
    {
        WindowFixture f;
        f.startExam();
        // Tick 30 gives 51 but tick 60 gives 101, not 102, so these figures cannot be replaced by
        // a tick count times a fixed step.
        const std::map<int, int> positionAtTick{{1, 1}, {3, 5}, {30, 51}, {59, 100}, {60, 101}};
        constexpr int kHalfTick = facts::kProgressIntervalMs / 2;
        f.clickOption(1, 1);
        f.clock.advance(kHalfTick);
        f.clickForward(1);  // question 2, entered half-way between two ticks
        auto* bar = f.find<BlockProgressBar>(layout::ProgressBarName(2));
        QCOMPARE(bar->position(), 0);
        int previous = 0;
        // The first tick comes half an interval after the page opens, since entering a page does
        // not restart the ticks. Tick n therefore falls n - 0.5 intervals into the page, and the
        // last one leaves half an interval before the limit. That is why the page is still
        // question 2 after the loop and turns only on the final half step.
        for (int tick = 1; tick <= facts::kTicksPerQuestion; ++tick) {
            f.clock.advance(tick == 1 ? kHalfTick : facts::kProgressIntervalMs);  // ticks keep their rhythm
            QCOMPARE(bar->position(), static_cast<int>(f.state.ElapsedTicks));
            // The bar on the last question's page, though not on show, must move in step with this
            // one.
            QCOMPARE(f.find<BlockProgressBar>(layout::ProgressBarName(exam::kQuestionCount))->position(),
                     bar->position());
            QVERIFY(bar->position() > previous);
            previous = bar->position();
            if (positionAtTick.contains(tick))
                QCOMPARE(bar->position(), positionAtTick.at(tick));
        }
        QCOMPARE(bar->value(), std::min(previous, bar->maximum()));  // past the end shows as a full bar
        QCOMPARE(f.pageOnShow(), QuestionPage(2));
        f.clock.advance(kHalfTick);
        QCOMPARE(f.pageOnShow(), QuestionPage(3));
        QCOMPARE(bar->position(), previous);  // the new page shows the last tick until the next one
    }

    void goingBack_keepsSelectionsAndGivesAFreshTimeLimit()
    {
        WindowFixture f;
        f.startExam();
        f.clickOption(1, 3);
        f.clickForward(1);
        // With 100 ms left on question 2, a limit carried back to question 1 would run out almost
        // at once. The next two advances, one of the limit less 1 ms and one of 1 ms, pin the turn
        // to exactly one full limit after the return.
        f.clock.advance(facts::kTimeLimitMs - 100);  // question 2 almost over
        f.clickBack(2);
        QCOMPARE(f.pageOnShow(), QuestionPage(1));
        QVERIFY(f.find<QRadioButton>(RadioName(1, 3))->isChecked());
        QVERIFY(f.find<QPushButton>(ForwardButtonName(1))->isEnabled());
        f.clock.advance(facts::kTimeLimitMs - 1);
        QCOMPARE(f.pageOnShow(), QuestionPage(1));
        f.clock.advance(1);
        QCOMPARE(f.pageOnShow(), QuestionPage(2));
        QVERIFY(!f.find<QPushButton>(ForwardButtonName(2))->isEnabled());
        QCOMPARE(f.state.ElapsedTicks, 0.0f);
    }

    void arrowKeys_chooseOptionsLikeTheMouse()
    {
        WindowFixture f;
        f.startExam();
        f.clickOption(1, 1);  // RadioButton5
        QCOMPARE(f.state.Credit[1], 0.0f);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), QStringLiteral("RadioButton5"));
        // Four steps lead from option 1 to option 5. The focus moves with the selection, so it is
        // looked up again for each key; a pointer kept from before the loop would send them all to
        // the first button.
        for (int step = 0; step < 4; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(f.find<QRadioButton>(RadioName(1, 5))->isChecked());
        QCOMPARE(f.state.Credit[1], 1.0f);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(f.find<QRadioButton>(RadioName(1, 4))->isChecked());
        QCOMPARE(f.state.Credit[1], 0.0f);
    }

    void tabStrip_ignoresClicksWheelAndCtrlTab()
    {
        WindowFixture f;
        f.startExam();
        // Choosing an option puts the focus on a radio button, which gives the Ctrl+Tab presses
        // below a widget to go to.
        f.clickOption(1, 2);
        QTabBar* bar = f.window->pages().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.pageOnShow(), QuestionPage(1));
        QCOMPARE(f.visibleTabCount(), 1);
    }

    void clickingTheCheckedOption_changesNothing()
    {
        WindowFixture f;
        f.startExam();
        f.clickOption(1, 5);
        QCOMPARE(f.state.Credit[1], 1.0f);
        f.state.Credit[1] = 0.5f;  // a marker: a second ChooseOption would overwrite it
        f.clickOption(1, 5);
        QCOMPARE(f.state.Credit[1], 0.5f);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WindowFlowTest)
#include "window_flow_test.moc"
