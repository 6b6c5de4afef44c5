#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "exam_facts.h"
#include "layout/names.h"
#include "window_fixture.h"
#include "window_rules.h"

namespace {

// To question q, answering each question on the way with its option 1.
void ReachQuestion(WindowFixture& f, int q)
{
    f.startExam();
    for (int p = 1; p < q; ++p) {
        f.clickOption(p, 1);
        f.clickForward(p);
    }
}

QPoint CentreInWindow(const WindowFixture& f, const QString& name)
{
    const QWidget* w = f.find(name);
    return w->mapTo(f.window.get(), w->rect().center());
}

}  // namespace

// A pupil holds a control of a question page down while the time limit turns
// the page, and lets go on the next page: the control that went away does
// nothing, and the page that came does not take the release as a click.
class HeldInputTest : public QObject {
    Q_OBJECT
private slots:
    void mouseHeldAcrossTheTimeLimit_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("back button") << layout::BackButtonName(5);
        QTest::newRow("forward button") << layout::ForwardButtonName(5);
        QTest::newRow("unchecked option") << layout::RadioName(5, 2);
    }

    void mouseHeldAcrossTheTimeLimit()
    {
        QFETCH(QString, control);
        WindowFixture f;
        ReachQuestion(f, 5);
        f.clickOption(5, 1);
        WindowRules rules(f);
        QWindow* handle = f.window->windowHandle();
        const QPoint at = CentreInWindow(f, control);

        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        f.clock.advance(facts::kTimeLimitMs);
        QCOMPARE(f.pageOnShow(), exam::QuestionPage(6));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);

        QCOMPARE(rules.check(0), QString());
        QCOMPARE(f.pageOnShow(), exam::QuestionPage(6));
        QCOMPARE(f.state.CurrentQuestion, 6.0f);
        QVERIFY(f.find<QRadioButton>(layout::RadioName(5, 1))->isChecked());
        QVERIFY(!f.find<QPushButton>(layout::ForwardButtonName(6))->isEnabled());
        // The new page got its whole time limit from the turn, not from the release.
        f.clock.advance(facts::kTimeLimitMs - 1);
        QCOMPARE(f.pageOnShow(), exam::QuestionPage(6));
        f.clock.advance(1);
        QCOMPARE(f.pageOnShow(), exam::QuestionPage(7));
    }

    void spaceHeldAcrossTheTimeLimit()
    {
        WindowFixture f;
        ReachQuestion(f, 5);
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        auto* back = f.find<QPushButton>(layout::BackButtonName(5));
        back->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), back);

        QTest::keyPress(back, Qt::Key_Space);
        f.clock.advance(facts::kTimeLimitMs);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyRelease(focused ? focused : f.window.get(), Qt::Key_Space);

        QCOMPARE(f.pageOnShow(), exam::QuestionPage(6));
        QCOMPARE(f.state.CurrentQuestion, 6.0f);
        QCOMPARE(f.visibleTabCount(), 1);
    }
};

QTEST_MAIN(HeldInputTest)
#include "held_input_test.moc"
