/*
 * Builds one window and compares its widgets with literal tables and with the exam's question
 * data: positions, sizes, fonts, colours, Tab order, reading order and page placement. Qt Test
 * calls each slot ending in _data first and then runs the slot of the same name once per row,
 * handing over the values through QFETCH. The other slots run once, and several of them loop over
 * every question or page themselves. All of them look at the same window and only read from it, so
 * no test depends on another having run, only on initTestCase.
 */
#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "layout/bank_text.h"
#include "layout/names.h"
#include "option_radio.h"
#include "page_container.h"
#include "window_builder.h"
#include "window_fixture.h"

namespace {

// Radios stand at their designed top; the lowest are raised to the height that
// keeps the dots of "Ё" whole.
constexpr int kMinimumRadioHeight = WindowBuilder::kMinimumRadioHeight;

// Pages are numbered from 1, as the loop in everyPageFillsThePageArea shows. The returned widget
// belongs to the window and lives only as long as the fixture.
QWidget* PageOf(const WindowFixture& f, int page) { return f.window->pages().page(page); }

// The focusable controls of a page in Tab order.
QStringList FocusChain(QWidget* page)
{
    // Qt's focus chain is a ring through the whole window, not just this page. The walk therefore
    // starts after the page, goes on until it comes back to it, and keeps only what lies inside
    // the page. Labels and other widgets with Qt::NoFocus are in the ring too, so the policy check
    // leaves them out. Hidden widgets stay in the ring, which lets pages that are not on show be
    // tested.
    QStringList names;
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            names << w->objectName();
    }
    return names;
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test. Building the window here rather than in an init() slot
    // means that the many data rows share a single window.
    void initTestCase() { fixture_ = std::make_unique<WindowFixture>(); }
    void cleanupTestCase() { fixture_.reset(); }

    void geometry_data()
    {
        // The columns have to be declared in the order the rows stream their values, and with the
        // same types, or Qt Test aborts the run. The names given here are those QFETCH looks up.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");  // zero width or height: not checked (the text decides)
        const auto row = [](const char* name, QRect rect) { QTest::newRow(name) << QString::fromLatin1(name) << rect; };
        row("PageControl1", {0, 0, 1282, 666});
        // The footer labels stand on the window, most other rows on a page. Each position is
        // relative to the widget's own parent, so the two kinds of row do not share an origin.
        row("Label1", {992, 672, 5, 21});  // empty until the first tick
        row("Label2", {1102, 672, 0, 0});
        row("Image2", {0, 0, 1330, 650});
        row("StaticText1", {344, 272, 622, 49});  // the text measures smaller
        row("Button2", {520, 416, 242, 42});
        row("Image3", {0, 0, 1274, 634});
        row("Label3", {160, 128, 0, 21});
        row("Label4", {160, 166, 0, 21});
        row("Label5", {160, 202, 48, 21});
        row("Edit1", {256, 128, 210, 29});
        row("Edit2", {256, 166, 210, 29});
        row("Edit3", {256, 202, 66, 29});
        row("Button1", {352, 304, 274, 42});
        // Question pages: the template and its deviations.
        row("Image8", {0, -4, 1274, 634});
        // A negative top is intended: the image begins 4 pixels above the upper edge of its page.
        row("Image63", {0, -4, 1274, 634});
        row("Label6", {138, 76, 79, 21});
        row("Label22", {138, 76, 79, 21});
        row("Label24", {138, 76, 88, 21});
        row("Label9", {138, 76, 79, 21});
        row("Label8", {136, 120, 0, 23});
        // 21 high where the neighbouring rows have 23: fonts_data gives this label a 19 pixel
        // font, the same as Label6, which is also 21 high.
        row("Label33", {136, 120, 0, 21});
        row("Label125", {136, 120, 0, 23});
        row("RadioButton5", {128, 280, 0, 18});
        row("RadioButton1", {128, 328, 0, 18});
        row("RadioButton2", {128, 376, 0, kMinimumRadioHeight});
        row("RadioButton4", {128, 488, 0, kMinimumRadioHeight});
        row("RadioButton35", {128, 488, 0, kMinimumRadioHeight});
        row("RadioButton182", {128, 328, 0, 18});
        row("RadioButton203", {128, 376, 0, kMinimumRadioHeight});
        row("Button3", {248, 584, 122, 26});
        row("Button4", {112, 584, 130, 26});
        row("Button5", {248, 584, 130, 26});
        row("Button26", {112, 584, 130, 26});
        row("Button27", {248, 584, 130, 26});
        row("Button28", {112, 584, 129, 25});
        row("Button119", {248, 584, 129, 25});
        row("Button120", {112, 584, 129, 25});
        row("Button121", {800, 176, 313, 81});
        row("ProgressBar1", {648, 592, 618, 16});
        row("ProgressBar21", {648, 592, 618, 16});
        row("Label126", {136, 144, 0, 23});
        row("Label147", {168, 392, 0, 21});
        row("Label148", {136, 144, 0, 23});
        row("Label109", {136, 120, 0, 23});
        row("Label149", {136, 160, 0, 23});
        row("Label150", {135, 186, 0, 23});
        row("Label151", {136, 224, 0, 23});
        row("Label152", {137, 146, 0, 23});
        // Results page.
        row("Image1", {0, 0, 1274, 634});
        row("Label153", {168, 88, 0, 21});
        row("Label154", {168, 120, 0, 21});
        row("Label155", {168, 152, 48, 21});
        row("Label156", {280, 88, 0, 21});
        row("Label157", {280, 120, 0, 21});
        row("Label158", {280, 152, 0, 21});
        row("Label159", {160, 264, 139, 27});
        row("Label160", {320, 264, 0, 27});
        row("Label161", {488, 264, 310, 27});
        row("Label162", {808, 264, 0, 27});
    }

    void geometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        // For Label3, {160, 128, 0, 21}, the position must be exactly (160, 128) and the height
        // 21, while the width is free. For Label2, with both sizes zero, only the position counts.
        const QWidget* widget = fixture_->find(name);
        QCOMPARE(widget->pos(), rect.topLeft());
        if (rect.width() > 0)
            QCOMPARE(widget->width(), rect.width());
        if (rect.height() > 0)
            QCOMPARE(widget->height(), rect.height());
    }

    void subscripts_standRightAfterTheirText_data()
    {
        QTest::addColumn<QString>("name");
        // Only the x of this point is a target with a tolerance; the y must match exactly.
        QTest::addColumn<QPoint>("designed");
        const auto row = [](const char* name, QPoint at) { QTest::newRow(name) << QString::fromLatin1(name) << at; };
        row("Label132", {336, 140});
        row("Label127", {184, 296});
        row("Label131", {208, 504});
        row("Label133", {205, 138});
        row("Label134", {208, 294});
        row("Label138", {183, 500});
        row("Label139", {184, 295});
        row("Label142", {235, 446});
        row("Label143", {192, 293});
        row("Label146", {192, 445});
    }

    void subscripts_standRightAfterTheirText()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, designed);
        const auto* label = fixture_->find<QLabel>(name);
        // The line a subscript stands on does not depend on text measurement, so its top and
        // height allow no deviation. Only x follows the width of the text before it.
        QCOMPARE(label->y(), designed.y());
        QCOMPARE(label->height(), 14);
        // The face differs a little from the designer's, so the measured place
        // lies within a few pixels of the designed one. Windows' font engine
        // rounds each glyph's advance to whole pixels, which adds up over a
        // line (9 pixels on question 13's fifth option under Wine);
        // window_subscript_pixels_test checks the subscript against the ink.
#ifdef Q_OS_WIN
        constexpr int kTolerance = 12;
#else
        // The limit is inclusive: Label132, designed at 336, passes from 328 to 344 here, and from
        // 324 to 348 with the Windows tolerance.
        constexpr int kTolerance = 8;
#endif
        QVERIFY2(std::abs(label->x() - designed.x()) <= kTolerance, qPrintable(QString::number(label->x())));
        QCOMPARE(QFontInfo(label->font()).pixelSize(), 11);
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("page control") << "PageControl1" << 19 << false;
        QTest::newRow("clock") << "Label1" << 19 << false;
        QTest::newRow("date") << "Label2" << 19 << false;
        QTest::newRow("title") << "StaticText1" << 40 << true;
        QTest::newRow("registration button") << "Button1" << 19 << false;
        QTest::newRow("question number") << "Label6" << 19 << false;
        QTest::newRow("stem") << "Label7" << 21 << false;
        QTest::newRow("stem of question 14") << "Label33" << 19 << false;
        QTest::newRow("option") << "RadioButton5" << 19 << false;
        QTest::newRow("finish button") << "Button121" << 25 << true;
        QTest::newRow("result caption") << "Label159" << 24 << false;
        QTest::newRow("score") << "Label162" << 24 << false;
    }

    void fonts()
    {
        QFETCH(QString, name);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        const QWidget* widget = fixture_->find(name);
        // QFontInfo describes the font that was really matched, whereas QFont would only repeat
        // the request. A missing face replaced by a fallback thus shows up in the family
        // comparison.
        const QFontInfo info(widget->font());
        QCOMPARE(info.pixelSize(), pixelSize);
        QCOMPARE(info.bold(), bold);
        QCOMPARE(info.family(), SerifFace());
    }

    void colours()
    {
        // The palette roles are compared, not painted pixels: the text role for the two result
        // values, the background role for the title.
        const QColor red(255, 0, 0);
        QCOMPARE(fixture_->find(QStringLiteral("Label160"))->palette().color(QPalette::WindowText), red);
        QCOMPARE(fixture_->find(QStringLiteral("Label162"))->palette().color(QPalette::WindowText), red);
        QCOMPARE(fixture_->find(QStringLiteral("StaticText1"))->palette().color(QPalette::Window),
                 QColor(255, 251, 240));
    }

    void radios_holdTheirCaptionOnOneLine()
    {
        for (int q = 1; q <= exam::kQuestionCount; ++q) {
            // Questions and options both count from 1, and the number of options varies, so it is
            // taken from the question itself. A failed check leaves the whole function, so only
            // the first bad radio is reported.
            for (int j = 1; j <= static_cast<int>(exam::GetQuestion(q).Options.size()); ++j) {
                const auto* radio = fixture_->find<OptionRadio>(layout::RadioName(q, j));
                // Exactly as wide as Qt measures the caption: the band ends where it does.
                QCOMPARE(radio->fittedSize(), radio->sizeHint());
                QVERIFY2(radio->width() == radio->sizeHint().width(),
                         qPrintable(QStringLiteral("%1: %2, Qt measures %3")
                                        .arg(radio->objectName())
                                        .arg(radio->width())
                                        .arg(radio->sizeHint().width())));
                // QRect::right() is the last column inside the rectangle, left + width - 1, which
                // is why the comparison is strict. A radio at x 128 that is 100 wide ends at
                // column 227 and needs a page at least 228 wide.
                QVERIFY2(radio->geometry().right() < PageContainer::kPageArea.width(), qPrintable(radio->objectName()));
            }
        }
    }

    void stems_fitInsideThePage()
    {
        for (int q = 1; q <= exam::kQuestionCount; ++q) {
            // Only the first line of each question is looked at here. The expected string goes
            // through layout::Text because the label shows the converted text, not the raw one
            // from the question data.
            const auto* stem = fixture_->find<QLabel>(layout::StemLabelName(q));
            QVERIFY2(stem->geometry().right() < PageContainer::kPageArea.width(), qPrintable(stem->objectName()));
            QCOMPARE(stem->text(), layout::Text(exam::GetQuestion(q).StemLines[0].Text));
        }
    }

    void focusOrder_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("question 1") << 1 << QStringList{"RadioButton1", "RadioButton2", "RadioButton3",
                                                        "RadioButton4", "RadioButton5", "Button3"};
        QTest::newRow("question 2") << 2 << QStringList{"RadioButton6",  "RadioButton7", "RadioButton8", "RadioButton9",
                                                        "RadioButton10", "Button4",      "Button5"};
        QTest::newRow("question 37") << 37 << QStringList{"RadioButton181", "RadioButton182", "Button74", "Button75"};
        // The last option comes after both buttons in this chain, so the Tab order cannot be
        // derived from the option numbers and has to be spelled out.
        QTest::newRow("question 47") << 47 << QStringList{"RadioButton231", "RadioButton232", "RadioButton233",
                                                          "RadioButton234", "Button94",       "Button95",
                                                          "RadioButton35"};
        QTest::newRow("question 60") << 60 << QStringList{"RadioButton296", "RadioButton297", "RadioButton298",
                                                          "RadioButton299", "RadioButton300", "Button120",
                                                          "Button121"};
    }

    void focusOrder()
    {
        QFETCH(int, question);
        QFETCH(QStringList, order);
        QCOMPARE(FocusChain(PageOf(*fixture_, exam::QuestionPage(question))), order);
    }

    // A screen reader reads a page in the order of its controls in the
    // widget tree; on every page the options stand there as on the screen,
    // whatever their focus order (question 1's option 1 is focused last).
    void readingOrder_followsTheScreen()
    {
        for (int q = 1; q <= exam::kQuestionCount; ++q) {
            QWidget* page = PageOf(*fixture_, exam::QuestionPage(q));
            QStringList inTree;
            // children() holds direct children in the order they were added, unless raise() or
            // lower() moved one. Restacking a radio would therefore change this list as well.
            for (QObject* child : page->children()) {
                if (qobject_cast<QRadioButton*>(child))
                    inTree << child->objectName();
            }
            QStringList onScreen;
            for (int j = 1; j <= static_cast<int>(exam::GetQuestion(q).Options.size()); ++j)
                onScreen << layout::RadioName(q, j);
            QCOMPARE(inTree, onScreen);

            // The accessible tree is queried separately because it is what a screen reader gets,
            // and it need not match children(). Qt's accessibility cache owns the interface, so it
            // must not be deleted here.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(page);
            QStringList accessible;
            for (int i = 0; i < face->childCount(); ++i) {
                // An accessible child need not have a QObject behind it. qobject_cast turns a null
                // pointer into null, so such a child is skipped.
                if (QObject* object = face->child(i)->object(); qobject_cast<QRadioButton*>(object))
                    accessible << object->objectName();
            }
            QCOMPARE(accessible, onScreen);
        }
        // Top to bottom on question 1: option 1 is RadioButton5.
        QVERIFY(fixture_->find(QStringLiteral("RadioButton5"))->y() <
                fixture_->find(QStringLiteral("RadioButton1"))->y());
    }

    void registrationFocusOrder()
    {
        // The parentheses around the expected list are needed: the preprocessor does not treat
        // braces as grouping, and the commas would otherwise split it into extra macro arguments.
        QCOMPARE(FocusChain(PageOf(*fixture_, exam::kRegistrationPage)),
                 (QStringList{"Edit1", "Edit2", "Edit3", "Button1"}));
    }

    void window_captionAndIcon()
    {
        const TZentu& window = *fixture_->window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Экзамен по информатике"));
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.width(), 1280);
        // The footer labels start at y 672, so the window must be at least 716 high to leave 44
        // pixels from there down. The width is fixed, but the height may be larger.
        QVERIFY(window.height() >= 672 + 2 * 22);
    }

    void everyPageFillsThePageArea()
    {
        for (int page = 1; page <= exam::kPageCount; ++page) {
            QWidget* sheet = PageOf(*fixture_, page);
            QCOMPARE(sheet->objectName(), layout::TabSheetName(page));
            QCOMPARE(sheet->parentWidget()->size(), PageContainer::kPageArea);
            // The same offset must hold on every page, or controls would jump when the page
            // changes. It also converts page coordinates to window coordinates: a radio at (128,
            // 280) on its page stands at (132, 308) in the window.
            QCOMPARE(sheet->mapTo(fixture_->window.get(), QPoint(0, 0)), QPoint(4, 28));
        }
    }

private:
    std::unique_ptr<WindowFixture> fixture_;
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
