// Run once per scale factor: the factor must be set before the application
// starts, so CTest starts this program at 1.25, 1.5 and 2.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include "component_names.h"
#include "exam_facts.h"
#include "layout/names.h"
#include "window_fixture.h"

namespace names = facts::names;

using exam::QuestionPage;

namespace {

double ExpectedScale() { return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(); }

// The whole exam by clicks at the centres of the controls, stepping back and
// forward again on two pages before answering them; every page reached as
// meant and the full score show that every click landed where it was meant to.
void TakeExamByMouse(WindowFixture& f)
{
    const pages::Choice backAndForthFirst = [&f](int q) {
        if (q == 2 || q == exam::kQuestionCount) {
            pages::MakeMove(f, pages::Move::Back);
            pages::MakeMove(f, pages::Move::Forward);
        }
        return pages::KeyedOption(q);
    };
    pages::TakeWholeExam(f, {"Иванов", "Пётр", "9Б"}, backAndForthFirst);
    QCOMPARE(f.resultText(names::kMark), QStringLiteral("5"));
    QCOMPARE(f.resultText(names::kScore), QString::number(exam::kQuestionCount));
}

// How many device pixels the label's text reaches from its left edge, drawn
// as the label draws it (left-aligned in its contents) but unclipped, at the
// window's scale. Ink, not advance: the designed "Вопрос 10:" labels are a
// pixel short of the advance in Liberation Serif, but the colon's ink fits;
// and fonts are hinted at the device size, so a fractional scale moves the
// ink by a device pixel either way from the advance.
int InkRight(const QLabel* label)
{
    const qreal scale = label->devicePixelRatioF();
    const QRect unclipped = label->contentsRect().adjusted(0, 0, 2 * label->width(), 0);
    QImage canvas((QSizeF(unclipped.right() + 1, label->height()) * scale).toSize(),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setFont(label->font());
        label->style()->drawItemText(&painter, unclipped, int(label->alignment()) | Qt::TextExpandTabs,
                                     label->palette(), true, label->text(), QPalette::WindowText);
    }
    for (int x = canvas.width() - 1; x >= 0; --x) {
        for (int y = 0; y < canvas.height(); ++y) {
            if (qAlpha(canvas.pixel(x, y)) != 0)
                return x + 1;
        }
    }
    return 0;
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT
private slots:
    void window_isDrawnAtTheScaleButLaidOutInDeviceIndependentPixels()
    {
        WindowFixture f;
        QCOMPARE(f.window->devicePixelRatio(), ExpectedScale());
        QCOMPARE(f.window->size(), QSize(1280, 730));
        QCOMPARE(f.find(layout::ForwardButtonName(2))->geometry(), QRect(248, 584, 130, 26));
    }

    void examByMouse_followsThePageFlow()
    {
        WindowFixture f;
        TakeExamByMouse(f);
    }

    void texts_fitTheirControls()
    {
        WindowFixture f;
        TakeExamByMouse(f);
        for (const QAbstractButton* button : f.window->findChildren<QAbstractButton*>()) {
            if (!button->text().isEmpty())
                QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->objectName()));
        }
        for (const QLabel* label : f.window->findChildren<QLabel*>()) {
            const int ink = InkRight(label);
            const int width = qRound(label->width() * label->devicePixelRatioF());
            QVERIFY2(ink <= width, qPrintable(QStringLiteral("%1 draws %2 device pixels wide, has %3")
                                                  .arg(label->objectName())
                                                  .arg(ink)
                                                  .arg(width)));
        }
    }
};

// The factor comes as EXAM_TEST_SCALE_FACTOR: Wine keeps the host's QT_
// variables from a Windows program, so the Windows build would run at 1.
int main(int argc, char** argv)
{
    const QByteArray scale = qgetenv("EXAM_TEST_SCALE_FACTOR");
    if (!scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", scale);
    QApplication app(argc, argv);
    HighDpiTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "high_dpi_test.moc"
