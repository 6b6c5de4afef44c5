/*
 * Tests a container that keeps several pages, shows at most one of them, and displays just that
 * page's tab in its strip. A Notebook fixture fills it with five pages that have a button at the
 * same spot, and the tests hide and show tabs or send input, then check the page on show, the
 * strip and the focus. A PageFlow run alongside serves as the model for which page comes next. The
 * last test compares the panel border pixel by pixel with the one Qt draws.
 */
#include "page_container.h"
#include "page_flow.h"
#include "raised_panel.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kPages = 5;
// The same on all pages, so a click at this spot would hit a hidden page's button if hidden pages
// took input.
const QRect kButtonRect(10, 10, 120, 30);

// A container of five pages, each with one button at the same place.
struct Notebook {
    Notebook()
    {
        container.resize(1282, 666);
        for (int n = 1; n <= kPages; ++n) {
            // Created without a parent and then handed to the container, which places it in its
            // page area.
            auto* page = new QWidget;
            auto* button = new QPushButton(QString("Button %1").arg(n), page);
            button->setGeometry(kButtonRect);
            buttons.push_back(button);
            container.addPage(page, QString("%1/5").arg(n));
        }
    }

    void showActive()
    {
        container.show();
        container.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&container));
    }

    // Leaves only `page` with its tab in the strip, on show.
    void keepOnly(int page)
    {
        // Comes before the loop so that the strip never runs empty while the others are hidden; an
        // empty strip would clear the focus.
        container.setTabVisible(page, true);
        for (int n = 1; n <= kPages; ++n) {
            if (n != page)
                container.setTabVisible(n, false);
        }
    }

    // Pages are numbered from 1, the vector from 0.
    QPushButton* button(int page) const { return buttons[static_cast<std::size_t>(page - 1)]; }

    PageContainer container;
    std::vector<QPushButton*> buttons;
};

// Call this after the container has been shown: until then isVisible() is false for its pages, and
// the one on show would fail. When pageOnShow() is 0, no page may be visible.
void verifyOnlyPageOnShowVisible(const PageContainer& container)
{
    for (int n = 1; n <= container.pageCount(); ++n)
        QCOMPARE(container.page(n)->isVisible(), n == container.pageOnShow());
}

}  // namespace

class PageContainerTest : public QObject {
    Q_OBJECT

private slots:
    void followsPageFlow_data();
    void followsPageFlow();
    void startsWithAllTabsVisibleAndChosenPageOnShow();
    void pageAreaIs1274By634At1282By666();
    void stripDoesNotChangePage_data();
    void stripDoesNotChangePage();
    void ctrlTabStepsOnlyThroughVisibleTabs();
    void hiddenPageButtonTakesNoClick();
    void hiddenPageButtonTakesNoTabFocus();
    void pageChangeThroughEmptyStripClearsFocus();
    void directPageChangeFocusesFirstTabStop();
    void panelBorderIsQtsRaisedPanel_data();
    void panelBorderIsQtsRaisedPanel();
};

void PageContainerTest::followsPageFlow_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<QList<int>>("steps");  // +p shows page p, -p hides it

    QTest::newRow("hide another page") << 3 << QList<int>{-1, -5};
    QTest::newRow("hide page on show") << 3 << QList<int>{-3};
    QTest::newRow("hide last tab on show") << 5 << QList<int>{-4, -5};
    QTest::newRow("hide every tab") << 2 << QList<int>{-1, -2, -3, -4, -5};
    // Empties the strip completely, then page 4 has to come on show by itself.
    QTest::newRow("show into empty strip") << 2 << QList<int>{-1, -2, -3, -4, -5, +4};
    QTest::newRow("page change") << 2 << QList<int>{-1, -3, -4, -5, -2, +3};
    QTest::newRow("reset like start-up") << 4 << QList<int>{+1, -2, -3, -4, -5};
}

void PageContainerTest::followsPageFlow()
{
    QFETCH(int, initial);
    QFETCH(QList<int>, steps);
    Notebook book;
    book.container.setInitialPageOnShow(initial);
    book.container.show();
    // Starts from the same number of pages and the same page as the container, and then gets the
    // same steps, so the two must agree after every step and not just at the end.
    PageFlow expected(kPages, initial);
    for (int step : steps) {
        // The sign is the action and the size is the page: -3 hides page 3, +4 shows page 4.
        book.container.setTabVisible(std::abs(step), step > 0);
        if (step > 0)
            expected.show(step);
        else
            expected.hide(-step);

        const int shown = expected.pageOnShow();
        QCOMPARE(book.container.pageOnShow(), shown);
        QCOMPARE(book.container.flow().visibleTabs(), expected.visibleTabs());
        // The strip has one tab even while several pages count as visible, and none when no page
        // is on show.
        QCOMPARE(book.container.tabBar()->count(), shown == 0 ? 0 : 1);
        if (shown != 0)
            QCOMPARE(book.container.tabBar()->tabText(0), book.container.tabCaption(shown));
        verifyOnlyPageOnShowVisible(book.container);
    }
}

void PageContainerTest::startsWithAllTabsVisibleAndChosenPageOnShow()
{
    Notebook book;
    QCOMPARE(book.container.pageOnShow(), 1);
    book.container.setInitialPageOnShow(4);
    book.container.show();
    QCOMPARE(book.container.pageOnShow(), 4);
    QCOMPARE(book.container.flow().visibleCount(), kPages);
    // All five pages are visible in the flow, yet the strip holds one tab, that of page 4.
    QCOMPARE(book.container.tabBar()->count(), 1);
    QCOMPARE(book.container.tabBar()->tabText(0), QString("4/5"));
    QCOMPARE(book.container.tabCaption(2), QString("2/5"));
    // Numbers on either side of 1..5 give a null pointer.
    QCOMPARE(book.container.page(0), nullptr);
    QCOMPARE(book.container.page(kPages + 1), nullptr);
    verifyOnlyPageOnShowVisible(book.container);
}

void PageContainerTest::pageAreaIs1274By634At1282By666()
{
    Notebook book;
    book.container.show();
    // The area leaves 4 pixels at the left, right and bottom and 28 for the strip: 4 + 1274 + 4 =
    // 1282 and 28 + 634 + 4 = 666.
    QCOMPARE(book.container.pageAreaRect(), QRect(QPoint(4, 28), PageContainer::kPageArea));
    QCOMPARE(PageContainer::kPageArea, QSize(1274, 634));
    // Measured within the page's own parent, hence (0, 0); the next check maps the same corner
    // into the container.
    QCOMPARE(book.container.page(1)->geometry(), QRect(QPoint(0, 0), PageContainer::kPageArea));
    QCOMPARE(book.container.page(1)->mapTo(&book.container, QPoint(0, 0)), QPoint(4, 28));
    QCOMPARE(book.container.tabBar()->geometry(), QRect(0, 0, 1282, 28));
}

void PageContainerTest::stripDoesNotChangePage_data()
{
    QTest::addColumn<int>("action");
    // The numbers select the cases of the switch in the test: click, double click, wheel,
    // Ctrl+Tab, Ctrl+Shift+Tab, and the arrow, Home and End keys.
    for (int action : {0, 1, 2, 3, 4, 5})
        QTest::newRow(qPrintable(QString::number(action))) << action;
}

void PageContainerTest::stripDoesNotChangePage()
{
    QFETCH(int, action);
    Notebook book;
    book.showActive();
    // With page 3 as the sole visible one, the Ctrl+Tab cases have no other page to step to.
    book.keepOnly(3);
    QTabBar* bar = book.container.tabBar();
    QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
    book.button(3)->setFocus();
    QVERIFY(book.button(3)->hasFocus());

    const QPoint onTab = bar->tabRect(0).center();
    switch (action) {
    case 0: QTest::mouseClick(bar, Qt::LeftButton, {}, onTab); break;
    case 1: QTest::mouseDClick(bar, Qt::LeftButton, {}, onTab); break;
    case 2:
        for (int delta : {120, -120}) {
            QWheelEvent wheel(onTab, bar->mapToGlobal(onTab), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(bar, &wheel);
        }
        break;
    case 3: QTest::keyClick(book.button(3), Qt::Key_Tab, Qt::ControlModifier); break;
    case 4: QTest::keyClick(book.button(3), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); break;
    case 5:
        // Sent straight to the strip, which would not get keys in normal use because it takes no
        // focus.
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
            QTest::keyClick(bar, key);
        break;
    }
    QCOMPARE(book.container.pageOnShow(), 3);
    QCOMPARE(bar->count(), 1);
    QCOMPARE(bar->tabText(0), QString("3/5"));
    verifyOnlyPageOnShowVisible(book.container);
}

void PageContainerTest::ctrlTabStepsOnlyThroughVisibleTabs()
{
    Notebook book;
    book.showActive();
    book.container.setInitialPageOnShow(2);
    book.container.setTabVisible(3, false);
    book.container.setTabVisible(4, false);
    book.button(2)->setFocus();

    // From page 2 the step passes over the hidden 3 and 4 to 5; the next one wraps round to 1, and
    // the backward step wraps to 5 again.
    QTest::keyClick(book.button(2), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(book.container.pageOnShow(), 5);
    QTest::keyClick(book.button(5), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(book.container.pageOnShow(), 1);
    QTest::keyClick(book.button(1), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(book.container.pageOnShow(), 5);
    verifyOnlyPageOnShowVisible(book.container);
}

void PageContainerTest::hiddenPageButtonTakesNoClick()
{
    Notebook book;
    book.showActive();
    book.keepOnly(2);
    QSignalSpy hiddenClicks(book.button(3), &QAbstractButton::clicked);
    QSignalSpy shownClicks(book.button(2), &QAbstractButton::clicked);

    // Through the window, as a real click is routed.
    const QPoint at = book.button(3)->mapTo(&book.container, kButtonRect.center() - kButtonRect.topLeft());
    // Sending the click to the window lets Qt find the widget under the point. The point is the
    // middle of page 3's button, mapped to the container, where page 2's button now lies.
    QTest::mouseClick(book.container.windowHandle(), Qt::LeftButton, {}, at);

    QCOMPARE(hiddenClicks.count(), 0);
    QCOMPARE(shownClicks.count(), 1);
    QCOMPARE(QApplication::focusWidget(), book.button(2));
}

void PageContainerTest::hiddenPageButtonTakesNoTabFocus()
{
    Notebook book;
    book.showActive();
    book.keepOnly(2);
    book.button(2)->setFocus();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        // Ten presses in each direction, twice the number of buttons, give the focus ample chance
        // to wander onto a hidden page.
        for (int press = 0; press < 2 * kPages; ++press) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget(), book.button(2));
        }
    }
}

void PageContainerTest::pageChangeThroughEmptyStripClearsFocus()
{
    Notebook book;
    book.showActive();
    book.keepOnly(2);
    book.button(2)->setFocus();
    QVERIFY(book.button(2)->hasFocus());

    book.container.setTabVisible(2, false);
    // Hiding the last tab takes the page away from the focused button, and the focus must not move
    // to some other widget.
    QCOMPARE(QApplication::focusWidget(), nullptr);
    book.container.setTabVisible(4, true);
    // Page 4 comes on show without taking the focus; the Tab press below then lands on its button.
    QCOMPARE(QApplication::focusWidget(), nullptr);

    QTest::keyClick(&book.container, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), book.button(4));
}

void PageContainerTest::directPageChangeFocusesFirstTabStop()
{
    Notebook book;
    book.showActive();
    book.container.setInitialPageOnShow(2);
    auto* second = new QPushButton("second", book.container.page(3));
    second->setGeometry(10, 60, 120, 30);
    second->setFocus();  // remembered by page 3 while it is hidden
    book.button(2)->setFocus();

    book.container.setTabVisible(2, false);
    QCOMPARE(book.container.pageOnShow(), 3);
    // Page 3 follows page 2 directly. Its first button must get the focus, not the one the page
    // remembered.
    QCOMPARE(QApplication::focusWidget(), book.button(3));

    QTest::keyClick(book.button(3), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(book.container.pageOnShow(), 4);
    QCOMPARE(QApplication::focusWidget(), book.button(4));
}

QTEST_MAIN(PageContainerTest)
#include "page_container_test.moc"

void PageContainerTest::panelBorderIsQtsRaisedPanel_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<double>("ratio");
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        const auto row = [ratio](const char* name, QRect rect) {
            QTest::addRow("%s at %g", name, ratio) << rect << ratio;
        };
        // Starts right under the 28 pixel strip and reaches the container's lower edge: 28 + 638 =
        // 666.
        row("the container's panel", QRect(0, 28, 1282, 638));
        row("offset", QRect(3, 5, 40, 30));
        // All four numbers are multiples of 4, so even at 1.25 they give whole pixels: 5, 10, 50
        // and 25. At (3, 5) the left edge would fall on 3.75.
        row("on whole pixels at every scale", QRect(4, 8, 40, 20));
        row("five square", QRect(1, 1, 5, 5));
        // From here on the shapes are so small that opposite borders meet or overlap, and the
        // order of drawing decides the pixels.
        row("four wide", QRect(2, 2, 4, 9));
        row("three high", QRect(2, 2, 9, 3));
        row("two high", QRect(2, 2, 9, 2));
        row("one wide", QRect(0, 0, 1, 7));
        row("odd place", QRect(7, 3, 33, 21));
    }
}

// The panel laid as rectangles is pixel for pixel the one Qt draws with lines.
void PageContainerTest::panelBorderIsQtsRaisedPanel()
{
    QFETCH(QRect, rect);
    QFETCH(double, ratio);
    QPalette palette;
    // Four different colours, so that two edges with swapped roles can't look alike.
    palette.setColor(QPalette::Light, QColor(250, 250, 250));
    palette.setColor(QPalette::Midlight, QColor(212, 208, 200));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, QColor(64, 64, 64));
    const auto draw = [&](auto drawBorder) {
        // Large enough in logical units for the biggest row, 1282 wide and 666 down.
        QImage image(QSize(1290, 670) * ratio, QImage::Format_RGB32);
        // Set before the painter opens, so that both borders are drawn in logical units and scaled
        // the same way.
        image.setDevicePixelRatio(ratio);
        // This green is in neither the palette nor the fill, so a pixel painted by one side alone
        // shows up as a difference.
        image.fill(QColor(0, 200, 0));
        QPainter painter(&image);
        drawBorder(painter);
        return image;
    };
    const QBrush fill(QColor(230, 220, 210));
    // The false asks Qt for a raised panel instead of a sunken one.
    const QImage qts = draw([&](QPainter& painter) { qDrawWinPanel(&painter, rect, palette, false, &fill); });
    const QImage ours = draw([&](QPainter& painter) { DrawRaisedPanel(painter, rect, palette, &fill); });
    QCOMPARE(ours, qts);
}
