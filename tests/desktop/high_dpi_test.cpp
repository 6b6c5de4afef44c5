// Run once per scale factor: the factor must be set before the application
// starts, so CTest starts this program at 1.25, 1.5 and 2.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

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

// The width the label's longest line needs: its advance, or the pixels its
// glyphs cover where that is less. (The designed "Вопрос 10:" labels are a
// pixel short of the advance in Liberation Serif, but the colon's ink fits;
// the ink of "16" in the subscript font rounds out a pixel past its advance.)
int TextWidth(const QLabel* label)
{
    const QFontMetrics metrics = label->fontMetrics();
    int width = 0;
    for (const QString& line : label->text().split(QRegularExpression(QStringLiteral("\r?\n"))))
        width = std::max(width, std::min(metrics.horizontalAdvance(line), metrics.tightBoundingRect(line).right() + 1));
    return width;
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
            QVERIFY2(TextWidth(label) <= label->width(), qPrintable(QStringLiteral("%1 needs %2, has %3")
                                                                        .arg(label->objectName())
                                                                        .arg(TextWidth(label))
                                                                        .arg(label->width())));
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
