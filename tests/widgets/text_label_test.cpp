/*
 * Tests a label that sizes itself to its text, using a plain QLabel with the same font as the
 * measure. Short texts are compared by size hint, and a huge one by the pixels of its visible
 * start. PageFont() gives both labels the same font, and it is set before setTextAndFit() because
 * the fitted size depends on it.
 */
#include <QImage>
#include <QTest>

#include "text_label.h"

namespace {

QFont PageFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    // A size in pixels keeps the font's height independent of the screen's resolution.
    font.setPixelSize(19);
    return font;
}

}  // namespace

class TextLabelTest : public QObject {
    Q_OBJECT
private slots:
    // Short texts take exactly the width a plain QLabel asks for.
    void shortText_fitsLikeAPlainLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("word") << QStringLiteral("Фамилия");
        QTest::newRow("blank") << QStringLiteral(" ");
        QTest::newRow("tab") << QStringLiteral("a\tb");
        // The tags must be measured as literal characters, as the plain text format shows them.
        QTest::newRow("markup") << QStringLiteral("<b>x</b>");
        QTest::newRow("right to left") << QStringLiteral("שלום עולם");
        QTest::newRow("lone carriage return") << QStringLiteral("a\rb");
        QTest::newRow("two lines") << QStringLiteral("Сегодня  05.03.2025\r\nсреда");
    }

    void shortText_fitsLikeAPlainLabel()
    {
        QFETCH(QString, text);
        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setFont(PageFont());
        plain.setText(text);
        TextLabel label;
        label.setFont(PageFont());
        label.setTextAndFit(text);
        QCOMPARE(label.width(), plain.sizeHint().width());
        // Only a line feed counts as a second line here, so the lone carriage return row asks for
        // the height of one line.
        const int lines = text.contains(QLatin1Char('\n')) ? 2 : 1;
        QCOMPARE(label.height() >= lines * label.fontMetrics().height(), true);
        QCOMPARE(label.textFormat(), Qt::PlainText);
    }

    void designedHeight_isKeptForOneLine()
    {
        TextLabel label;
        label.setFont(PageFont());
        // One line of the 19 pixel font would need less than this, so the result shows the minimum
        // height winning.
        label.setMinimumHeight(23);
        label.setTextAndFit(QStringLiteral("x"));
        QCOMPARE(label.height(), 23);
    }

    // A megabyte is kept whole but measured and drawn only past any screen's
    // edge; what can be seen is what a plain label draws.
    void hugeText_isKeptWholeAndDrawnLikeAPlainLabel()
    {
        // 14 characters repeated 80000 times make 1120000.
        const QString text = QStringLiteral("Иванов-Петров ").repeated(80000);
        TextLabel label;
        label.setFont(PageFont());
        label.setTextAndFit(text);
        QCOMPARE(label.text(), text);
        QVERIFY(label.width() >= TextLabel::kFarEnough);
        QCOMPARE(label.height(), label.fontMetrics().height());

        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setAutoFillBackground(true);
        plain.setFont(PageFont());
        // The reference needs only enough text to run past 1200 pixels, and 400 characters of this
        // font do.
        plain.setText(text.left(400));
        plain.resize(1200, label.height());
        const QRect seen(0, 0, 1200, label.height());
        QCOMPARE(label.grab(seen).toImage(), plain.grab(seen).toImage());
    }

    void zeroWidthRun_doesNotHideTheTextAfterIt()
    {
        // The 5000 leading characters take no width, so a cut made after a fixed number of
        // characters could lose the name behind them.
        const QString text = QString(5000, QChar(0x200B)) + QStringLiteral("Иванов");
        TextLabel label;
        label.setFont(PageFont());
        label.setTextAndFit(text);
        QVERIFY(label.width() >= label.fontMetrics().horizontalAdvance(QStringLiteral("Иванов")));
    }
};

QTEST_MAIN(TextLabelTest)
#include "text_label_test.moc"
