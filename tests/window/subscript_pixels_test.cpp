#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <optional>

#include "layout/names.h"
#include "page_container.h"
#include "window_fixture.h"

namespace {

// How much of a pixel is covered by dark text drawn over `background`: 0 none, 1 all.
double Coverage(QColor pixel, QColor background)
{
    const double back = qGray(background.rgb());
    return back <= 0 ? 0 : std::clamp((back - qGray(pixel.rgb())) / back, 0.0, 1.0);
}

constexpr double kInk = 0.25;    // a pixel at least this covered is ink
constexpr double kBlank = 0.08;  // a column is blank while every pixel is below this

// The box around the ink inside `area` of `image`; none when the area is blank.
std::optional<QRect> InkBox(const QImage& image, const QRect& area, QColor background)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Coverage(image.pixelColor(x, y), background) >= kInk)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box.isNull() ? std::nullopt : std::optional(box);
}

// The ink of `text` drawn alone in `font`, black on white, far from any edge.
QSize InkAlone(const QString& text, const QFont& font)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(50, 60), text);
    painter.end();
    return InkBox(image, image.rect(), Qt::white).value_or(QRect()).size();
}

// Column x is blank wherever it crosses one of the bands (elsewhere the
// picture shows, which holds no text of ours).
bool ColumnIsBlank(const QImage& image, int x, const QRect& band1, const QRect& band2, QColor background)
{
    const QRect rows = band1.united(band2);
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        const bool onBand = band1.contains(x, y) || band2.contains(x, y);
        if (onBand && Coverage(image.pixelColor(x, y), background) >= kBlank)
            return false;
    }
    return true;
}

}  // namespace

// The number bases of questions 13 to 16 are what their answers turn on: each
// subscript must be seen whole, just after its number and apart from it.
class SubscriptPixelsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixture_ = std::make_unique<WindowFixture>();
        fixture_->startExam();
    }
    void cleanupTestCase() { fixture_.reset(); }

    void subscript_isWholeAndApartFromItsText_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("subscript");
        QTest::addColumn<QString>("follows");  // the control whose text it follows
        QTest::addColumn<QString>("digits");
        const auto stem = [](int q, const char* name, const char* digits) {
            QTest::newRow(name) << q << QString::fromLatin1(name) << layout::StemLabelName(q)
                                << QString::fromLatin1(digits);
        };
        const auto option = [](int q, int j, const char* name, const char* digits) {
            QTest::newRow(name) << q << QString::fromLatin1(name) << layout::RadioName(q, j)
                                << QString::fromLatin1(digits);
        };
        stem(13, "Label132", "2");
        option(13, 1, "Label127", "10");
        option(13, 2, "Label128", "10");
        option(13, 3, "Label129", "10");
        option(13, 4, "Label130", "10");
        option(13, 5, "Label131", "10");
        stem(14, "Label133", "8");
        option(14, 1, "Label134", "16");
        option(14, 2, "Label135", "16");
        option(14, 3, "Label136", "16");
        option(14, 4, "Label137", "16");
        option(14, 5, "Label138", "16");
        option(15, 1, "Label139", "16");
        option(15, 2, "Label140", "10");
        option(15, 3, "Label141", "8");
        option(15, 4, "Label142", "2");
        option(16, 1, "Label143", "16");
        option(16, 2, "Label144", "10");
        option(16, 3, "Label145", "8");
        option(16, 4, "Label146", "6");
    }

    void subscript_isWholeAndApartFromItsText()
    {
        QFETCH(int, question);
        QFETCH(QString, subscript);
        QFETCH(QString, follows);
        QFETCH(QString, digits);
        showQuestion(question);
        QWidget* page = fixture_->window->pages().page(exam::QuestionPage(question));
        const auto* label = fixture_->find<QLabel>(subscript);
        QWidget* text = fixture_->find(follows);
        QCOMPARE(label->parentWidget(), page);
        QCOMPARE(label->text(), digits);
        const QImage image = page->grab().toImage();
        const QColor background = page->palette().color(QPalette::Window);

        // Whole: as much ink as the digits have drawn alone in the same font.
        const std::optional<QRect> ink = InkBox(image, label->geometry(), background);
        QVERIFY2(ink, "no ink at all");
        QCOMPARE(ink->size(), InkAlone(digits, label->font()));

        // The text it follows keeps all its ink: the subscript covers none of it.
        const QImage alone = text->grab().toImage();
        const QRect overlap = label->geometry().intersected(text->geometry()).translated(-text->pos());
        QVERIFY2(overlap.isEmpty() || !InkBox(alone, overlap, background), "the subscript covers its text");

        // Apart: a blank column between the text's ink and the subscript's,
        // over the rows of both bands.
        QVERIFY2(ColumnIsBlank(image, ink->left() - 1, label->geometry(), text->geometry(), background),
                 qPrintable(QStringLiteral("ink touches at column %1").arg(ink->left() - 1)));
        // Yet right after it: the text's ink comes within a few columns.
        const QRect justBefore(QPoint(ink->left() - 5, text->y()), QPoint(ink->left() - 1, text->geometry().bottom()));
        QVERIFY2(InkBox(image, justBefore, background), "the subscript stands far from its text");
    }

private:
    // Moves through the exam, forward or back, to question q.
    void showQuestion(int q)
    {
        for (;;) {
            const int current = fixture_->pageOnShow() - exam::QuestionPage(1) + 1;
            if (current == q)
                return;
            if (current < q) {
                fixture_->clickOption(current, exam::GetQuestion(current).KeyedOption);
                fixture_->clickForward(current);
            } else {
                fixture_->clickBack(current);
            }
        }
    }

    std::unique_ptr<WindowFixture> fixture_;
};

QTEST_MAIN(SubscriptPixelsTest)
#include "subscript_pixels_test.moc"
