/*
 * Tests a radio button whose whole width takes clicks, which reports when it turns checked, and
 * which shares one Tab stop with its siblings. Most tests build an OptionPage, which places four
 * options between two push buttons and attaches a signal spy to each option, then send mouse or
 * key events and read back the checked option, the focus and the spy counts. The last two tests
 * build their own small windows, for a press held while its page hides and for the painted
 * background.
 */
#include "option_radio.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>

namespace {

// The number of entries also sets the size of the radio and spy arrays; the tests name options 1
// to 4, so a change here affects them as well.
constexpr std::array kTops{10, 58, 106, 162};

// A page with four options, created bottom-up to show that screen order
// counts, between a button above and a button below.
struct OptionPage {
    OptionPage()
    {
        page.resize(500, 300);
        before = new QPushButton("before", &page);
        before->setGeometry(350, 10, 100, 30);
        // The index is signed because the loop ends by going below 0. Option 4 is created first,
        // which makes the child order the reverse of the screen order.
        for (int i = int(kTops.size()) - 1; i >= 0; --i) {
            auto* radio = new OptionRadio(QString("Option %1").arg(i + 1), &page);
            radio->setGeometry(10, kTops[std::size_t(i)], 300, 18);
            radios[std::size_t(i)] = radio;
            // Attached at creation, so a count covers everything since the page was built,
            // including checks made by a test's own setup.
            spies[std::size_t(i)] = std::make_unique<QSignalSpy>(radio, &OptionRadio::becameChecked);
        }
        after = new QPushButton("after", &page);
        after->setGeometry(350, 250, 100, 30);
        // Creation left the options in the order 4, 3, 2, 1; this puts the focus order back in
        // line with the screen.
        setFocusOrder({1, 2, 3, 4});
    }

    // before, the options in the given order, after.
    void setFocusOrder(const QList<int>& options)
    {
        // Links neighbours pair by pair, each link starting from the widget placed last. For {3,
        // 1, 4, 2} the chain is before, 3, 1, 4, 2, after.
        QWidget* previous = before;
        for (const int option : options) {
            QWidget::setTabOrder(previous, radio(option));
            previous = radio(option);
        }
        QWidget::setTabOrder(previous, after);
    }

    void showActive()
    {
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
    }

    // Options are numbered from 1 and the arrays from 0; the number isn't checked, so 0 must not
    // be passed.
    OptionRadio* radio(int option) const { return radios[std::size_t(option - 1)]; }
    int becameChecked(int option) const { return int(spies[std::size_t(option - 1)]->count()); }

    // Returns the lowest checked option, or 0 when none is checked.
    int checkedOption() const
    {
        for (std::size_t i = 0; i < radios.size(); ++i) {
            if (radios[i]->isChecked())
                return int(i) + 1;
        }
        return 0;
    }

    // Owns the buttons and options as their parent, so the raw pointers below are valid as long as
    // the page is.
    QWidget page;
    QPushButton* before;
    QPushButton* after;
    std::array<OptionRadio*, kTops.size()> radios{};
    // Declared after the page and therefore destroyed before it, while the options being spied on
    // still exist.
    std::array<std::unique_ptr<QSignalSpy>, kTops.size()> spies;
};

}  // namespace

class OptionRadioTest : public QObject {
    Q_OBJECT

private slots:
    void clickRightOfCaptionChecks();
    void becameCheckedOnlyWhenTurningChecked();
    void arrowKeysMoveAndCheck_data();
    void arrowKeysMoveAndCheck();
    void arrowOntoCheckedOptionFiresNothing();
    void tabStop_firstInFocusOrderWhileNoneChecked_data();
    void tabStop_firstInFocusOrderWhileNoneChecked();
    void tabStop_onlyTheCheckedOption();
    void tabStop_staysWhenAnotherOptionTakesTheFocus_data();
    void tabStop_staysWhenAnotherOptionTakesTheFocus();
    void pressHeldWhileThePageHides_checksNothing();
    void paintsOpaqueBand();
};

void OptionRadioTest::clickRightOfCaptionChecks()
{
    OptionPage p;
    OptionRadio* radio = p.radio(2);
    // With a width of 300 this is x = 297, far to the right of the short caption.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(radio->width() - 3, radio->height() / 2));
    QVERIFY(radio->isChecked());
    QCOMPARE(p.becameChecked(2), 1);
}

void OptionRadioTest::becameCheckedOnlyWhenTurningChecked()
{
    OptionPage p;
    QTest::mouseClick(p.radio(1), Qt::LeftButton);
    QCOMPARE(p.becameChecked(1), 1);
    // A click on the option that is already checked must not report again.
    QTest::mouseClick(p.radio(1), Qt::LeftButton);
    QCOMPARE(p.becameChecked(1), 1);

    // The other option is cleared before the new one reports.
    bool firstClearedFirst = false;
    // The lambda runs inside the click, at the moment of the signal, and so sees the state option
    // 1 has then. The flag starts as false, so a signal that never comes fails the test too.
    connect(p.radio(3), &OptionRadio::becameChecked, [&] { firstClearedFirst = !p.radio(1)->isChecked(); });
    QTest::mouseClick(p.radio(3), Qt::LeftButton);
    QCOMPARE(p.becameChecked(3), 1);
    QCOMPARE(p.becameChecked(1), 1);
    QVERIFY(firstClearedFirst);
    QCOMPARE(p.checkedOption(), 3);

    // Checking from code reports just as a click does.
    p.radio(4)->setChecked(true);
    QCOMPARE(p.becameChecked(4), 1);
    QCOMPARE(p.checkedOption(), 4);
}

void OptionRadioTest::arrowKeysMoveAndCheck_data()
{
    QTest::addColumn<int>("focused");
    QTest::addColumn<bool>("focusedChecked");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("down from checked") << 2 << true << int(Qt::Key_Down) << 3;
    QTest::newRow("right from checked") << 2 << true << int(Qt::Key_Right) << 3;
    QTest::newRow("up from checked") << 2 << true << int(Qt::Key_Up) << 1;
    QTest::newRow("left from checked") << 2 << true << int(Qt::Key_Left) << 1;
    // The options form a ring: down from 4 leads to 1, and up from 1 leads to 4.
    QTest::newRow("down wraps to top") << 4 << true << int(Qt::Key_Down) << 1;
    QTest::newRow("up wraps to bottom") << 1 << true << int(Qt::Key_Up) << 4;
    QTest::newRow("down from unchecked") << 1 << false << int(Qt::Key_Down) << 2;
    QTest::newRow("up from unchecked wraps") << 1 << false << int(Qt::Key_Up) << 4;
    QTest::newRow("left from unchecked") << 3 << false << int(Qt::Key_Left) << 2;
}

void OptionRadioTest::arrowKeysMoveAndCheck()
{
    QFETCH(int, focused);
    QFETCH(bool, focusedChecked);
    QFETCH(int, key);
    QFETCH(int, expected);

    OptionPage p;
    p.showActive();
    // This adds to the count of the focused option, not of the expected one; the two differ in
    // every row, so the final count of 1 comes from the arrow key alone.
    if (focusedChecked)
        p.radio(focused)->setChecked(true);
    p.radio(focused)->setFocus(Qt::MouseFocusReason);
    QVERIFY(p.radio(focused)->hasFocus());

    QTest::keyClick(p.radio(focused), Qt::Key(key));

    QCOMPARE(p.checkedOption(), expected);
    QVERIFY(p.radio(expected)->hasFocus());
    QCOMPARE(p.becameChecked(expected), 1);
}

void OptionRadioTest::arrowOntoCheckedOptionFiresNothing()
{
    OptionPage p;
    p.showActive();
    p.radio(3)->setChecked(true);
    p.radio(2)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(p.radio(2), Qt::Key_Down);
    QVERIFY(p.radio(3)->hasFocus());
    QCOMPARE(p.checkedOption(), 3);
    // The one report dates from setChecked above; the arrow moved the focus to option 3 without
    // adding another.
    QCOMPARE(p.becameChecked(3), 1);
}

void OptionRadioTest::tabStop_firstInFocusOrderWhileNoneChecked_data()
{
    QTest::addColumn<QList<int>>("focusOrder");
    QTest::addColumn<int>("first");
    QTest::newRow("screen order") << QList<int>{1, 2, 3, 4} << 1;
    QTest::newRow("bottom first, as created") << QList<int>{4, 3, 2, 1} << 4;
    // The first option is decided by the focus order and not by height on the page: option 1 is
    // topmost, yet option 2 gets the Tab stop.
    QTest::newRow("top option last") << QList<int>{2, 3, 4, 1} << 2;
    QTest::newRow("shuffled") << QList<int>{3, 1, 4, 2} << 3;
}

// Tab stops once on the options, on the first in focus order, without
// checking it; Space then checks it.
void OptionRadioTest::tabStop_firstInFocusOrderWhileNoneChecked()
{
    QFETCH(QList<int>, focusOrder);
    QFETCH(int, first);
    OptionPage p;
    p.setFocusOrder(focusOrder);
    p.showActive();

    p.before->setFocus();
    QTest::keyClick(p.before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), p.radio(first));
    QCOMPARE(p.checkedOption(), 0);
    QCOMPARE(p.becameChecked(first), 0);
    // The next Tab must leave the options altogether, although three more follow in the focus
    // order.
    QTest::keyClick(p.radio(first), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), p.after);
    // Coming back from behind must reach the same option, not the last one in the focus order.
    QTest::keyClick(p.after, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), p.radio(first));

    QTest::keyClick(p.radio(first), Qt::Key_Space);
    QCOMPARE(p.checkedOption(), first);
    QCOMPARE(p.becameChecked(first), 1);
}

void OptionRadioTest::tabStop_onlyTheCheckedOption()
{
    OptionPage p;
    p.showActive();
    QTest::mouseClick(p.radio(3), Qt::LeftButton);
    p.before->setFocus();
    QTest::keyClick(p.before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), p.radio(3));
    QTest::keyClick(p.radio(3), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), p.after);

    // Option 3 was the Tab stop until now. Checking option 1 from code, while the focus is on
    // another widget, has to hand the stop over.
    p.radio(1)->setChecked(true);
    // StrongFocus accepts Tab and clicks, ClickFocus only clicks, so exactly one option may have
    // the former.
    for (int option = 1; option <= int(kTops.size()); ++option)
        QCOMPARE(p.radio(option)->focusPolicy(), option == 1 ? Qt::StrongFocus : Qt::ClickFocus);
    p.before->setFocus();
    QTest::keyClick(p.before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), p.radio(1));
}

void OptionRadioTest::tabStop_staysWhenAnotherOptionTakesTheFocus_data()
{
    QTest::addColumn<int>("checked");  // 0: none
    QTest::addColumn<int>("tabStop");
    // With none checked the stop belongs to the first option in focus order, which is 1 on a
    // freshly built page.
    QTest::newRow("none checked") << 0 << 1;
    QTest::newRow("option 2 checked") << 2 << 2;
}

// A right click focuses an option without checking it.
void OptionRadioTest::tabStop_staysWhenAnotherOptionTakesTheFocus()
{
    QFETCH(int, checked);
    QFETCH(int, tabStop);
    OptionPage p;
    p.showActive();
    if (checked)
        QTest::mouseClick(p.radio(checked), Qt::LeftButton);

    QTest::mouseClick(p.radio(4), Qt::RightButton);
    QCOMPARE(QApplication::focusWidget(), p.radio(4));
    QCOMPARE(p.checkedOption(), checked);
    for (int option = 1; option <= int(kTops.size()); ++option)
        QCOMPARE(p.radio(option)->focusPolicy(), option == tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    // Going back from option 4 must skip the options in between: with option 2 checked, option 3
    // is passed over.
    QTest::keyClick(p.radio(4), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), p.radio(tabStop));
}

// The page goes away under a held press in an inactive window (another one is
// active), where no focus change cancels the press.
void OptionRadioTest::pressHeldWhileThePageHides_checksNothing()
{
    QWidget window;
    window.resize(300, 100);
    // The option sits on a child sheet, so the sheet can be hidden while its window stays open.
    auto* sheet = new QWidget(&window);
    sheet->setGeometry(window.rect());
    auto* radio = new OptionRadio("x", sheet);
    radio->setGeometry(10, 10, 200, 18);
    QSignalSpy spy(radio, &OptionRadio::becameChecked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!window.isActiveWindow());

    // The event is delivered to the option directly, so it takes the press even though its window
    // is inactive.
    QTest::mousePress(radio, Qt::LeftButton);
    QVERIFY(radio->isDown());
    sheet->hide();
    // The release still reaches the hidden option, but it must not complete the click begun
    // before.
    QTest::mouseRelease(radio, Qt::LeftButton);

    QVERIFY(!radio->isChecked());
    QCOMPARE(spy.count(), 0);
}

void OptionRadioTest::paintsOpaqueBand()
{
    const QColor pageColour(212, 208, 200);
    QWidget page;
    page.resize(320, 40);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, pageColour);
    // The option inherits this palette from the page, whereas the picture below gets a red one of
    // its own.
    page.setPalette(palette);
    // A red picture under the option, like the page's background picture.
    auto* picture = new QWidget(&page);
    picture->setGeometry(page.rect());
    QPalette red = picture->palette();
    red.setColor(QPalette::Window, Qt::red);
    picture->setPalette(red);
    // A plain child widget doesn't fill its background by default; without this the red would not
    // appear.
    picture->setAutoFillBackground(true);
    // Created after the picture and therefore stacked above it.
    auto* radio = new OptionRadio("x", &page);
    radio->setGeometry(0, 10, 300, 18);

    const QImage shot = page.grab().toImage();
    // The option covers x 0 to 299 and y 10 to 27. The point (290, 19) lies inside it, clear of
    // the caption, and must hide the red; (310, 19) lies just outside and must show it.
    QCOMPARE(QColor(shot.pixel(290, 19)), pageColour);
    QCOMPARE(QColor(shot.pixel(310, 19)), QColor(Qt::red));
}

QTEST_MAIN(OptionRadioTest)
#include "option_radio_test.moc"
