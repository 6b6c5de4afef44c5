#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <utility>

#include "component_names.h"
#include "exam_facts.h"
#include "layout/names.h"
#include "page_container.h"
#include "window_fixture.h"

namespace names = facts::names;

namespace {

QColor PageColour(const QWidget* page) { return page->palette().color(QPalette::Window); }

bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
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

        for (const QString& name :
             {layout::NumberLabelName(1), layout::StemLabelName(1), layout::RadioName(1, 1), layout::RadioName(1, 5)}) {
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

    // The title's text never changes, so its box is the designed 622 x 49
    // even though the text measures smaller in our face.
    void titlePage_showsTheCreamTitleBoxAtItsDesignedSize()
    {
        WindowFixture f;
        QWidget* page = f.window->pages().page(exam::kTitlePage);
        const QImage image = page->grab().toImage();
        const QColor cream(255, 251, 240);
        const QRect box(344, 272, 622, 49);
        for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            QCOMPARE(image.pixelColor(corner), cream);
        for (const QPoint outside : {box.topLeft() - QPoint(1, 1), box.bottomRight() + QPoint(1, 1),
                                     box.topRight() + QPoint(1, 0), box.bottomLeft() + QPoint(0, 1)})
            QCOMPARE_NE(image.pixelColor(outside), cream);
    }

    // A value label left empty keeps a 5 x 21 band of page colour over the
    // results picture, as any empty caption does.
    void resultsPage_emptyValuesKeepTheirBand()
    {
        WindowFixture f;
        pages::TakeWholeExam(f, {}, pages::FirstOption);
        QWidget* page = f.window->pages().page(exam::kResultsPage);
        const QImage image = page->grab().toImage();
        const QColor pageColour = PageColour(page);
        for (const auto& [name, top] : {std::pair(names::kResultsSurname, 88), std::pair(names::kResultsGivenName, 120),
                                        std::pair(names::kResultsSchoolClass, 152)}) {
            const QString label = QString::fromLatin1(name);
            QCOMPARE(f.resultText(label), QString());
            QCOMPARE(f.find(label)->geometry(), QRect(280, top, 5, 21));
            for (int y = top; y < top + 21; ++y) {
                for (int x = 280; x < 285; ++x) {
                    QVERIFY2(Near(image.pixelColor(x, y), pageColour),
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(label).arg(x).arg(y)));
                }
            }
        }
        // The picture shows around the bands.
        int pictureSamples = 0;
        for (int y = 88; y < 173; y += 4)
            pictureSamples += Near(image.pixelColor(286, y), pageColour) ? 0 : 1;
        QVERIFY(pictureSamples > 5);
    }

    void resultsPage_showsTheMarkInRed()
    {
        WindowFixture f;
        pages::TakeWholeExam(f, {}, pages::KeyedOption);
        QWidget* page = f.window->pages().page(exam::kResultsPage);
        const QImage image = page->grab().toImage();
        const QRect mark = f.find(names::kMark)->geometry();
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
