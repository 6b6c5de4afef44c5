#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "layout/bank_text.h"
#include "layout/fixed_names.h"
#include "layout/fixed_pages.h"
#include "layout/names.h"
#include "layout/window_pages.h"
#include "page_container.h"
#include "scoring.h"
#include "window_fixture.h"

namespace {

// What only assistive technology sees (the desktop tests check that it paints
// nothing at all).
bool DrawsNothing(const QWidget& widget)
{
    return widget.objectName() == QLatin1String(layout::names::kAnnouncer) ||
           widget.objectName() == QLatin1String(layout::names::kStatusBar);
}

// A control as built, with what its row declares about overlapping others.
struct Control {
    QWidget* widget = nullptr;
    bool backdrop = false;
    QString drawnOver{};

    QString name() const { return widget->objectName(); }
};

// What a control paints apart from its background inside `area` (in its
// parent's coordinates): a label's text, a radio's dot and caption. Found in
// the pixels of the control drawn alone, so it is the ink of the real font.
// Empty when the area holds none.
QRect InkWithin(QWidget* widget, const QRect& area)
{
    const QImage image = widget->grab().toImage();
    const QColor background = widget->palette().color(widget->backgroundRole());
    constexpr int kInk = 48;  // a pixel this far from the background in any channel
    const auto isInk = [&](QColor pixel) {
        return std::abs(pixel.red() - background.red()) >= kInk ||
               std::abs(pixel.green() - background.green()) >= kInk ||
               std::abs(pixel.blue() - background.blue()) >= kInk;
    };
    const QRect local = area.translated(-widget->pos()) & image.rect();
    QRect ink;
    for (int y = local.top(); y <= local.bottom(); ++y) {
        for (int x = local.left(); x <= local.right(); ++x) {
            if (isInk(image.pixelColor(x, y)))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(widget->pos());
}

QString Describe(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A control is drawn over another only if that one is made before it on
// the same page; anything else is a declaration that no longer holds.
QStringList MisplacedDeclarations(const std::vector<Control>& controls)
{
    QStringList faults;
    for (auto at = controls.begin(); at != controls.end(); ++at) {
        const QString& over = at->drawnOver;
        const auto isOver = [&over](const Control& other) { return other.name() == over; };
        if (!over.isEmpty() && std::none_of(controls.begin(), at, isOver)) {
            faults
                << QStringLiteral("%1 is drawn over %2, which is not made before it on its page").arg(at->name(), over);
        }
    }
    return faults;
}

// Every control fills its rectangle: labels and radios are opaque bands, the
// rest draw their face over the whole of it. So two controls overlap where
// their rectangles meet, and the one made later covers the earlier one
// there. A control declared to be drawn over another's band may cover that
// band, but not what the other paints on it. A backdrop is made first, so it
// lies under every other control.
QStringList Overlaps(const std::vector<Control>& controls)
{
    QStringList faults = MisplacedDeclarations(controls);
    for (std::size_t below = 0; below < controls.size(); ++below) {
        const Control& under = controls[below];
        if (under.backdrop) {
            if (below != 0)
                faults << QStringLiteral("%1 is a backdrop but not under every control").arg(under.name());
            continue;
        }
        for (std::size_t above = below + 1; above < controls.size(); ++above) {
            const Control& over = controls[above];
            const QRect shared = under.widget->geometry() & over.widget->geometry();
            if (shared.isEmpty())
                continue;
            if (over.drawnOver != under.name()) {
                faults << QStringLiteral("%1 overlaps %2: %3 and %4 share %5")
                              .arg(under.name(), over.name(), Describe(under.widget->geometry()),
                                   Describe(over.widget->geometry()), Describe(shared));
                continue;
            }
            const QRect covered = InkWithin(under.widget, shared);
            if (!covered.isEmpty()) {
                faults << QStringLiteral("%1 covers the ink of %2 at %3")
                              .arg(over.name(), under.name(), Describe(covered));
            }
        }
    }
    return faults;
}

}  // namespace

// Guards against what an edit of the window's tables can break: controls of a
// page running into each other, and question text leaving the page. Checked
// on the built window, in the real fonts.
class OverlapTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixture_ = std::make_unique<WindowFixture>();
        pages_ = layout::WindowPages();
        const QFontInfo face(widget(layout::StemLabelName(1))->font());
        QVERIFY2(face.family() == SerifFace(), qPrintable(face.family()));
    }
    void cleanupTestCase() { fixture_.reset(); }

    // The pages not on show are drawn for the ink check as well: a blind
    // check would pass every page.
    void inkWithin_seesTheTextOfAPageNotOnShow()
    {
        QWidget* stem = widget(layout::StemLabelName(13));
        QVERIFY(!stem->isVisible());
        const QRect ink = InkWithin(stem, stem->geometry());
        const QRect text = stem->fontMetrics().tightBoundingRect(qobject_cast<QLabel*>(stem)->text());
        QVERIFY2(std::abs(ink.width() - text.width()) <= 2 && std::abs(ink.height() - text.height()) <= 2,
                 qPrintable(Describe(ink) + QStringLiteral(" for text ") + Describe(text)));
    }

    void pageControls_doNotOverlap_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("title") << exam::kTitlePage;
        QTest::newRow("registration") << exam::kRegistrationPage;
        for (int q = 1; q <= exam::kQuestionCount; ++q)
            QTest::newRow(qPrintable(QStringLiteral("question %1").arg(q))) << exam::QuestionPage(q);
        QTest::newRow("results") << exam::kResultsPage;
    }

    void pageControls_doNotOverlap()
    {
        QFETCH(int, page);
        const std::vector<Control> controls = pageControls(page);
        const QStringList faults = Overlaps(controls);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The values of the results page take the width of their text.
    void resultsPage_doesNotOverlapWithAnyScore()
    {
        const std::vector<Control> controls = pageControls(exam::kResultsPage);
        for (int score = 0; score <= exam::kQuestionCount; ++score) {
            fixture_->window->showResult(exam::ResultField::Mark, exam::NumberText(exam::MarkForScore(score)));
            fixture_->window->showResult(exam::ResultField::Score, exam::NumberText(score));
            const QStringList faults = Overlaps(controls);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("score %1: %2").arg(score).arg(faults.join(QLatin1Char('\n')))));
        }
    }

    // The clock and the date line stand on the window beside the page container.
    void footer_doesNotOverlap()
    {
        fixture_->clock.advance(exam::kClockIntervalMs);  // the clock shows its first time
        std::vector<Control> controls;
        const layout::Rows rows = layout::FooterRows();
        for (QWidget* child : fixture_->window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (DrawsNothing(*child))
                continue;
            Control control{.widget = child};
            for (const layout::Row& row : rows) {
                if (row.name == child->objectName())
                    control = {.widget = child, .backdrop = row.backdrop, .drawnOver = row.drawnOver};
            }
            controls.push_back(control);
        }
        QCOMPARE(controls.size(), rows.size() + 1);  // and the page container
        QVERIFY(!fixture_->window->findChild<QLabel*>(QStringLiteral("Label1"))->text().isEmpty());
        const QStringList faults = Overlaps(controls);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Each line of each question's text is a label of its own, whole and
    // inside the page area.
    void stemLines_stayInsideThePage()
    {
        const QRect area(QPoint(0, 0), PageContainer::kPageArea);
        QStringList faults;
        for (int q = 1; q <= exam::kQuestionCount; ++q) {
            const QList<QLabel*> labels =
                page(exam::QuestionPage(q))->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            const auto& lines = exam::GetQuestion(q).StemLines;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const QString where = QStringLiteral("question %1, line %2").arg(q).arg(i + 1);
                QList<QLabel*> showing;
                for (QLabel* label : labels) {
                    if (label->text() == layout::Text(lines[i].Text))
                        showing << label;
                }
                if (showing.size() != 1) {
                    faults << QStringLiteral("%1: %2 labels show it").arg(where).arg(showing.size());
                    continue;
                }
                const QLabel* label = showing.front();
                if (!area.contains(label->geometry())) {
                    faults << QStringLiteral("%1 (%2): %3 leaves the page area %4")
                                  .arg(where, label->objectName(), Describe(label->geometry()), Describe(area));
                }
                const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
                if (textWidth > label->contentsRect().width()) {
                    faults << QStringLiteral("%1 (%2): the text is %3 wide, the label %4")
                                  .arg(where, label->objectName())
                                  .arg(textWidth)
                                  .arg(label->contentsRect().width());
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private:
    QWidget* widget(const QString& name) const
    {
        QWidget* found = fixture_->window->findChild<QWidget*>(name);
        if (!found)
            qFatal("No widget named %s", qPrintable(name));
        return found;
    }

    QWidget* page(int number) const { return widget(layout::TabSheetName(number)); }

    // The page's controls in the order they are made, which is the order they
    // are drawn in, each with its row's declarations.
    std::vector<Control> pageControls(int number) const
    {
        const layout::Rows& rows = pages_.at(static_cast<std::size_t>(number - 1)).rows;
        const QList<QWidget*> children = page(number)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (children.size() != static_cast<qsizetype>(rows.size()))
            qFatal("Page %d has %lld controls for %zu rows", number, static_cast<long long>(children.size()),
                   rows.size());
        std::vector<Control> controls;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QWidget* child = children[static_cast<qsizetype>(i)];
            if (child->objectName() != rows[i].name)
                qFatal("Page %d: control %s where the rows have %s", number, qPrintable(child->objectName()),
                       qPrintable(rows[i].name));
            controls.push_back({.widget = child, .backdrop = rows[i].backdrop, .drawnOver = rows[i].drawnOver});
        }
        return controls;
    }

    std::unique_ptr<WindowFixture> fixture_;
    std::vector<layout::Page> pages_;
};

QTEST_MAIN(OverlapTest)
#include "overlap_test.moc"
