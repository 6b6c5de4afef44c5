/*
 * Checks a progress bar that keeps the raw position it is given but shows it clamped to 0..100,
 * and that paints only when the shown value moves. The value tests read the bar back directly, the
 * repaint tests count paint events through an event filter, and the drawing test grabs the bar as
 * an image and measures the coloured blocks along one pixel row.
 */
#include "block_progress_bar.h"

#include <QImage>
#include <QTest>

#include <climits>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints as usual while being counted.
        return false;
    }
};

// Runs of block colour along the middle row of the bar.
struct Row {
    int blocks = 0;
    // Stays at -1 when no pixel has the block colour, which is what the "empty" row expects.
    int lastBlockPixel = -1;
};

// Counts a block where the colour begins after a pixel of another colour, so a gap of one pixel is
// enough to separate two blocks. Works on a bar that was never shown, since grab() renders it on
// demand.
Row scanMiddleRow(BlockProgressBar& bar)
{
    const QImage image = bar.grab().toImage();
    const QRgb block = bar.palette().color(QPalette::Highlight).rgb();
    Row row;
    bool inBlock = false;
    for (int x = 0; x < image.width(); ++x) {
        // The match is exact: a blended or shaded pixel counts as gap.
        const bool here = image.pixel(x, image.height() / 2) == block;
        if (here && !inBlock)
            ++row.blocks;
        if (here)
            row.lastBlockPixel = x;
        inBlock = here;
    }
    return row;
}

}  // namespace

class BlockProgressBarTest : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyWithoutText();
    void showsPositionClampedKeepsRaw_data();
    void showsPositionClampedKeepsRaw();
    void positionAboveMaximumFillsBarThatWasHalfFull();
    void repaintsOnlyWhenShownValueChanges();
    void hiddenBarDoesNotPaint();
    void drawsRowOfBlocks_data();
    void drawsRowOfBlocks();
};

void BlockProgressBarTest::startsEmptyWithoutText()
{
    BlockProgressBar bar;
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 100);
    QCOMPARE(bar.value(), 0);
    QCOMPARE(bar.position(), 0);
}

void BlockProgressBarTest::showsPositionClampedKeepsRaw_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shown");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("half") << 50 << 50;
    QTest::newRow("full") << 100 << 100;
    QTest::newRow("101") << 101 << 100;
    QTest::newRow("million") << 1000000 << 100;
    QTest::newRow("int max") << INT_MAX << 100;
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("int min") << INT_MIN << 0;
}

void BlockProgressBarTest::showsPositionClampedKeepsRaw()
{
    QFETCH(int, position);
    QFETCH(int, shown);
    BlockProgressBar bar;
    // Start away from both ends, so that the "zero" row has to move the bar and can't pass on the
    // initial value.
    bar.setPosition(37);
    bar.setPosition(position);
    QCOMPARE(bar.value(), shown);
    QCOMPARE(bar.position(), position);
}

void BlockProgressBarTest::positionAboveMaximumFillsBarThatWasHalfFull()
{
    BlockProgressBar bar;
    bar.setPosition(50);
    // A setter that ignored values out of range would leave the bar at 50 here.
    bar.setPosition(101);
    QCOMPARE(bar.value(), 100);
    bar.setPosition(-1);
    QCOMPARE(bar.value(), 0);
}

void BlockProgressBarTest::repaintsOnlyWhenShownValueChanges()
{
    BlockProgressBar bar;
    bar.resize(618, 16);
    bar.setPosition(100);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCoreApplication::processEvents();  // the first frame
    // Attached after the first frame has been handled, so that the counter starts from zero
    // paints.
    PaintCounter counter(&bar);

    // The raw position goes from 100 to 101 to 170 while the shown value stays at 100, so no paint
    // is due.
    bar.setPosition(101);
    bar.setPosition(170);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);

    // Every tick that moves the bar by one shows.
    for (int position = 1; position <= 5; ++position) {
        // Events are handled in every round because Qt merges pending updates of a widget; five
        // moves in a row could end in a single paint. The first round drops the shown value from
        // 100 to 1.
        bar.setPosition(position);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, position);
    }
}

void BlockProgressBarTest::hiddenBarDoesNotPaint()
{
    QWidget page;
    auto* bar = new BlockProgressBar(&page);
    page.show();
    bar->hide();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::processEvents();
    // The bar is already hidden inside a visible page, so a paint counted from here on could come
    // only from setPosition.
    PaintCounter counter(bar);
    bar->setPosition(40);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    QCOMPARE(bar->value(), 40);
}

void BlockProgressBarTest::drawsRowOfBlocks_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("minBlocks");
    QTest::addColumn<int>("maxBlocks");
    QTest::addColumn<int>("lastPixelFrom");
    QTest::addColumn<int>("lastPixelTo");
    QTest::newRow("empty") << 0 << 0 << 0 << -1 << -1;
    QTest::newRow("first tick") << 1 << 1 << 1 << 2 << 20;
    // Half of the 618 pixel width is 309, so the last block must end near there, between 300 and
    // 320.
    QTest::newRow("half") << 50 << 20 << 40 << 300 << 320;
    // Position 101 rather than 100 shows that the drawing is clamped too.
    QTest::newRow("full") << 101 << 40 << 70 << 600 << 615;
}

void BlockProgressBarTest::drawsRowOfBlocks()
{
    QFETCH(int, position);
    QFETCH(int, minBlocks);
    QFETCH(int, maxBlocks);
    QFETCH(int, lastPixelFrom);
    QFETCH(int, lastPixelTo);
    BlockProgressBar bar;
    bar.resize(618, 16);
    bar.setPosition(position);
    const Row row = scanMiddleRow(bar);
    QVERIFY2(row.blocks >= minBlocks && row.blocks <= maxBlocks, qPrintable(QString::number(row.blocks)));
    QVERIFY2(row.lastBlockPixel >= lastPixelFrom && row.lastBlockPixel <= lastPixelTo,
             qPrintable(QString::number(row.lastBlockPixel)));
}

QTEST_MAIN(BlockProgressBarTest)
#include "block_progress_bar_test.moc"
