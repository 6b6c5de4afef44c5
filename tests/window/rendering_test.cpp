#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "layout/names.h"
#include "widgets/page_container.h"
#include "window_fixture.h"

namespace {

QColor PageColour(const QWidget* page) { return page->palette().color(QPalette::Window); }

bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

}  // namespace

// What the pupil sees over the pictures: opaque bands of page colour where
// labels and options stand, the picture everywhere else.
class RenderingTest : public QObject {
    Q_OBJECT
private slots:
    void questionPage_showsBandsOverThePicture()
    {
        WindowFixture f;
        f.startExam();
        QWidget* page = f.window->pages().page(exam::QuestionPage(1));
        const QImage image = page->grab().toImage();
        const QColor pageColour = PageColour(page);

        for (const QString& name : {layout::NumberLabelName(1), layout::StemLabelName(1), layout::RadioName(1, 1),
                                    layout::RadioName(1, 5)}) {
            const QRect rect = f.find(name)->geometry();
            const QPoint corner = rect.topRight() + QPoint(-1, 1);
            QVERIFY2(Near(image.pixelColor(corner), pageColour), qPrintable(name));
        }
        // The picture shows between the controls, and it is not page colour.
        int pictureSamples = 0;
        for (int x = 400; x < 1000; x += 50) {
            if (!Near(image.pixelColor(x, 450), pageColour))
                ++pictureSamples;
        }
        QVERIFY(pictureSamples > 6);
        // The picture box starts 4 rows above the page area, so its last 4 rows are page colour.
        for (int y = 630; y < 634; ++y) {
            for (int x = 0; x < 1274; x += 97)
                QVERIFY2(Near(image.pixelColor(x, y), pageColour), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
        QVERIFY(!Near(image.pixelColor(600, 629), pageColour) || !Near(image.pixelColor(700, 629), pageColour));
    }

    void titlePage_showsTheCreamTitleBox()
    {
        WindowFixture f;
        QWidget* page = f.window->pages().page(exam::kTitlePage);
        const QImage image = page->grab().toImage();
        const QRect box = f.find(QStringLiteral("StaticText1"))->geometry();
        QCOMPARE(image.pixelColor(box.topLeft() + QPoint(1, 1)), QColor(255, 251, 240));
        QCOMPARE(image.pixelColor(box.bottomRight() - QPoint(1, 1)), QColor(255, 251, 240));
    }

    void resultsPage_showsTheMarkInRed()
    {
        WindowFixture f;
        f.startExam();
        for (int q = 1; q <= exam::kQuestionCount; ++q) {
            f.clickOption(q, exam::GetQuestion(q).KeyedOption);
            f.clickForward(q);
        }
        QWidget* page = f.window->pages().page(exam::kResultsPage);
        const QImage image = page->grab().toImage();
        const QRect mark = f.find(QStringLiteral("Label160"))->geometry();
        int red = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y) {
            for (int x = mark.left(); x <= mark.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    ++red;
            }
        }
        QVERIFY(red > 10);
    }
};

QTEST_MAIN(RenderingTest)
#include "rendering_test.moc"
