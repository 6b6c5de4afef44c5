// A picture box paints its picture, and the page colour beyond the
// picture's edge, wherever no opaque control stands over it: on the whole
// box and on the scattered pieces a control leaves when it goes away.
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <memory>
#include <vector>

#include "picture_box.h"

namespace {

const QSize kPageSize(320, 220);
const QColor kPageColour(236, 233, 216);
const QColor kBandColour(255, 251, 240);

QImage picture;
const QImage& ThePicture() { return picture; }

QImage Pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
    return image;
}

// A page of the box alone, with opaque bands (labels) over it.
struct Page {
    explicit Page(const QList<QRect>& bandRects)
    {
        QPalette colours;
        colours.setColor(QPalette::Window, kPageColour);
        page.setPalette(colours);
        page.resize(kPageSize);
        box = new PictureBox(ThePicture, &page);
        box->setGeometry(QRect(QPoint(0, 0), kPageSize));
        QPalette band;
        band.setColor(QPalette::Window, kBandColour);
        for (const QRect& rect : bandRects) {
            auto* label = new QLabel(&page);
            label->setAutoFillBackground(true);
            label->setPalette(band);
            label->setGeometry(rect);
            bands.push_back(label);
        }
    }

    // What the pupil sees: the picture, page colour past its edge, the
    // bands still on show over it.
    QImage expected() const
    {
        QImage image(kPageSize, QImage::Format_RGB32);
        image.fill(kPageColour);
        QPainter painter(&image);
        painter.drawImage(0, 0, picture);
        for (const QLabel* label : bands) {
            if (label->isVisible())
                painter.fillRect(label->geometry(), kBandColour);
        }
        return image;
    }

    QImage onScreen() const
    {
        return page.screen()->grabWindow(page.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    QWidget page;
    PictureBox* box = nullptr;
    std::vector<QLabel*> bands;
};

}  // namespace

class PictureBoxTest : public QObject {
    Q_OBJECT

private slots:
    void paintsEveryPieceLeftUncovered_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::newRow("picture larger than the box") << QSize(400, 300);
        QTest::newRow("picture ending inside the box") << QSize(250, 180);
        QTest::newRow("picture narrower, taller") << QSize(100, 260);
    }

    void paintsEveryPieceLeftUncovered()
    {
        QFETCH(QSize, pictureSize);
        picture = Pattern(pictureSize);
        Page page({{20, 30, 120, 21}, {60, 90, 200, 18}, {230, 10, 70, 120}, {5, 190, 300, 20}});
        page.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.page));
        QCOMPARE(page.onScreen(), page.expected());
        QCOMPARE(page.page.grab().toImage().convertToFormat(QImage::Format_RGB32), page.expected());

        // Each band that goes leaves its piece to the box to paint alone.
        for (QLabel* band : page.bands) {
            band->hide();
            QCoreApplication::processEvents();
            QCOMPARE(page.onScreen(), page.expected());
        }
    }
};

QTEST_MAIN(PictureBoxTest)
#include "picture_box_test.moc"
