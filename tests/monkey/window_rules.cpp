/*
 * Holds the window to its rules by comparing two snapshots, one from before an event and one from
 * after it. The constructor looks up the widgets once and takes the first snapshot; each check()
 * then takes a new one, puts it in place of the old and returns the text of the first broken rule.
 * Rules about moves and answers need both snapshots, while those about tabs, timers and results
 * read the present window. Reaching the results page is remembered, and from then on the score and
 * the registration texts must stay as they were.
 */
#include "window_rules.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <algorithm>
#include <utility>

#include "block_progress_bar.h"
#include "component_names.h"
#include "exam_facts.h"
#include "layout/names.h"
#include "page_container.h"
#include "page_graph.h"
#include "question_bank.h"
#include "rule_timer.h"
#include "scoring.h"
#include "window_fixture.h"

namespace names = facts::names;

namespace {

// Surname, given name, class: the same order as the last three of kResults, so the typed and the
// shown texts can be compared as whole arrays.
const std::array<const char*, 3> kEntries{names::kSurnameEntry, names::kGivenNameEntry, names::kSchoolClassEntry};
// resultText() takes an index into this list: 0 is the mark, 1 the score, 2 to 4 the registration
// texts.
const std::array<const char*, 5> kResults{names::kMark, names::kScore, names::kResultsSurname, names::kResultsGivenName,
                                          names::kResultsSchoolClass};

int OptionCount(int q) { return static_cast<int>(exam::GetQuestion(q).Options.size()); }

}  // namespace

// Keeps a reference to the fixture and bare pointers to its widgets, so the fixture and its window
// must outlive this object.
WindowRules::WindowRules(const WindowFixture& f)
    : f_(f),
      timer2_(f.window->findChild<RuleTimer*>(QString(names::kTimeLimitTimer))),
      timer4_(f.window->findChild<RuleTimer*>(QString(names::kProgressTimer))),
      bars_()
{
    for (BlockProgressBar* bar : f.window->findChildren<BlockProgressBar*>())
        bars_.push_back(bar);
    // Stops at once, because every check reads both timers through these pointers.
    if (!timer2_ || !timer4_)
        qFatal("The exam timers are not named Timer2 and Timer4");
    // Questions count from 1 and slot 0 stays unused, so a question number indexes the arrays
    // directly, while option j sits at j - 1.
    for (int q = 1; q <= exam::kQuestionCount; ++q) {
        for (int j = 1; j <= OptionCount(q); ++j)
            options_[q].push_back(f.find<QRadioButton>(layout::RadioName(q, j)));
        forward_[q] = f.find<QPushButton>(layout::ForwardButtonName(q));
    }
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        entries_[i] = f.find<QLineEdit>(QString::fromLatin1(kEntries[i]));
    for (std::size_t i = 0; i < kResults.size(); ++i)
        results_[i] = f.find<QLabel>(QString::fromLatin1(kResults[i]));
    // Must come last: snapshot() reads the widget arrays filled above. The first check() compares
    // against this state.
    last_ = snapshot();
}

QString WindowRules::resultText(int field) const { return results_[static_cast<std::size_t>(field)]->text(); }

WindowSnapshot WindowRules::snapshot() const
{
    WindowSnapshot s;
    s.pageOnShow = f_.pageOnShow();
    for (int q = 1; q <= exam::kQuestionCount; ++q) {
        for (std::size_t i = 0; i < options_[q].size(); ++i) {
            // With options 2 and 4 checked the value goes from 0 to 2 and then to -1; a third
            // checked option leaves it at -1.
            if (options_[q][i]->isChecked())
                s.checked[q] = s.checked[q] ? -1 : static_cast<int>(i) + 1;  // -1: more than one
        }
        s.forwardOn[q] = forward_[q]->isEnabled();
    }
    for (std::size_t i = 0; i < entries_.size(); ++i)
        s.entries[i] = entries_[i]->text();
    return s;
}

QString WindowRules::check(int clicks)
{
    WindowSnapshot now = snapshot();
    // The new state replaces the old one before any rule is judged, so the next check spans one
    // event even if this one fails.
    const WindowSnapshot before = std::exchange(last_, now);
    // The list is built in full before the loop starts, so all six checks run each time, in this
    // order, and checkTimersAndResults() records a finish even when an earlier rule is broken. The
    // order decides only which text is returned.
    for (const QString& broken : {checkPages(now), checkMove(before, now, clicks), checkAnswers(before, now),
                                  checkFocus(before, now, clicks), checkTabStops(now), checkTimersAndResults(now)}) {
        if (!broken.isEmpty())
            return broken;
    }
    return {};
}

QString WindowRules::checkPages(const WindowSnapshot& now) const
{
    const PageContainer& pages = f_.window->pages();
    const int shown = now.pageOnShow;
    // The page number is used below to ask for a caption, so it must be in range first.
    if (shown < 1 || shown > exam::kPageCount)
        return QStringLiteral("no page on show");
    if (pages.tabBar()->count() != 1)
        return QStringLiteral("%1 tabs in the strip").arg(pages.tabBar()->count());
    if (pages.tabBar()->tabText(0) != pages.tabCaption(shown))
        return QStringLiteral("the tab reads '%1' on page %2").arg(pages.tabBar()->tabText(0)).arg(shown);
    for (int p = 1; p <= exam::kPageCount; ++p) {
        // The tab's flag and the page widget's real visibility are tested separately, since either
        // could go wrong alone. isVisible() is true only while the window itself is shown.
        if (pages.isTabVisible(p) != (p == shown))
            return QStringLiteral("page %1 has TabVisible %2 while page %3 is on show")
                .arg(p)
                .arg(pages.isTabVisible(p))
                .arg(shown);
        if (pages.page(p)->isVisible() != (p == shown))
            return QStringLiteral("page %1 visible %2 while page %3 is on show")
                .arg(p)
                .arg(pages.page(p)->isVisible())
                .arg(shown);
    }
    if (f_.state.CurrentQuestion != static_cast<float>(pages::CurrentQuestionOn(shown)))
        return QStringLiteral("CurrentQuestion %1 on page %2").arg(f_.state.CurrentQuestion).arg(shown);
    return {};
}

namespace {

// One click or key moves the pupil at most one page, and only along the
// exam's ways: a pupil's move whose button was usable.
bool OneStepAllowed(int from, int to, const WindowSnapshot& before)
{
    // A click or key that leads nowhere is always allowed.
    if (to == from)
        return true;
    const int q = facts::QuestionOnPage(from);
    for (const pages::Step& step : pages::MovesFrom(from)) {
        // A time limit is the clock's move, so input may not claim it. A move that needs an answer
        // counts only if the forward button was enabled before the event; afterwards would be too
        // late, as the event itself may have changed it.
        const bool usable =
            step.move != pages::Move::TimeLimit && (!pages::NeedsAnswer(step.move) || before.forwardOn[q]);
        if (step.to == to && usable)
            return true;
    }
    return false;
}

}  // namespace

// Input moves as many steps as it has clicks; the clock only moves forward
// through the questions, never onto the results page.
QString WindowRules::checkMove(const WindowSnapshot& before, const WindowSnapshot& now, int clicks) const
{
    const int from = before.pageOnShow;
    const int to = now.pageOnShow;
    if (to == from)
        return {};
    const QString move = QStringLiteral("moved from page %1 to page %2 by %3")
                             .arg(from)
                             .arg(to)
                             .arg(clicks ? QStringLiteral("input") : QStringLiteral("the clock"));
    if (clicks == 0) {
        // As many time limits as the clock ran through.
        for (auto page = pages::PageAfter(from, pages::Move::TimeLimit); page;
             page = pages::PageAfter(*page, pages::Move::TimeLimit)) {
            // One jump of the clock may pass several limits, so any page along the chain of
            // time-limit moves will do, not just the first.
            if (*page == to)
                return {};
        }
        return move;
    }
    // Pages left on the way were hidden before the event, so their buttons
    // had the state the snapshot holds.
    std::vector<int> reach{from};
    // Each pass replaces the set of possible pages by those one more click can reach. From page 5
    // that is at most 4 to 6 after one click and 3 to 7 after two. A page stays in its own set,
    // because a click may do nothing. Repeated pages in the list do no harm, as only membership
    // counts.
    for (int click = 0; click < clicks; ++click) {
        std::vector<int> next;
        for (const int p : reach) {
            for (const int step : {p - 1, p, p + 1}) {
                if (step >= 1 && step <= exam::kPageCount && OneStepAllowed(p, step, before))
                    next.push_back(step);
            }
        }
        reach = next;
    }
    return std::find(reach.begin(), reach.end(), to) != reach.end() ? QString() : move;
}

// Only the page on show takes answers; every forward button and Credit follow
// the checked option of their page.
QString WindowRules::checkAnswers(const WindowSnapshot& before, const WindowSnapshot& now) const
{
    for (int q = 1; q <= exam::kQuestionCount; ++q) {
        const int j = now.checked[q];
        // Tested first, so that below j is either 0 or one option's number.
        if (j < 0)
            return QStringLiteral("question %1 has more than one option checked").arg(q);
        // The page from before the event decides, since that is where the input landed, even if
        // the event then moved on.
        if (j != before.checked[q] && before.pageOnShow != exam::QuestionPage(q))
            return QStringLiteral("question %1 changed its answer from %2 to %3 while hidden")
                .arg(q)
                .arg(before.checked[q])
                .arg(j);
        if (before.checked[q] != 0 && j == 0)
            return QStringLiteral("question %1 lost its answer").arg(q);
        if (now.forwardOn[q] != (j != 0))
            return QStringLiteral("forward button of question %1 enabled %2 with option %3 checked")
                .arg(q)
                .arg(now.forwardOn[q])
                .arg(j);
        // An unanswered question must have credit 0, just like a wrongly answered one. Both values
        // are exact as floats, so plain comparison works.
        const float credit = j != 0 && exam::IsKeyed(q, j) ? 1.0f : 0.0f;
        if (f_.state.Credit[q] != credit)
            return QStringLiteral("Credit[%1] is %2 with option %3 checked").arg(q).arg(f_.state.Credit[q]).arg(j);
    }
    if (now.entries != before.entries && before.pageOnShow != exam::kRegistrationPage)
        return QStringLiteral("a registration box changed on page %1").arg(before.pageOnShow);
    return {};
}

// The focus stays on the page on show. A page reached by one click, key or
// expiry opens with the cursor in the surname box (registration) or with no
// control focused (any other page), so a second key press does nothing there.
QString WindowRules::checkFocus(const WindowSnapshot& before, const WindowSnapshot& now, int clicks) const
{
    // The window's own focus child: it holds also while the window is inactive.
    const QWidget* opened = f_.window->focusWidget();
    // With two or more clicks a later one may land on the newly opened page and rightly move the
    // focus there, so the opening rule covers only single clicks, keys and the clock.
    const bool moved = now.pageOnShow != before.pageOnShow && clicks <= 1;
    if (moved && now.pageOnShow == exam::kRegistrationPage && opened != entries_[0])
        return QStringLiteral("the registration page opened with the focus on '%1'")
            .arg(opened ? opened->objectName() : QString());
    // Focus on a widget outside the page is no breach here.
    if (moved && now.pageOnShow != exam::kRegistrationPage && opened &&
        f_.window->pages().page(now.pageOnShow)->isAncestorOf(opened))
        return QStringLiteral("page %1 opened with %2 focused").arg(now.pageOnShow).arg(opened->objectName());
    QWidget* focused = QApplication::focusWidget();
    // No widget has the application's focus, for example while the window is inactive, so the
    // remaining rules have nothing to judge.
    if (!focused)
        return {};
    if (!focused->isVisible())
        return QStringLiteral("the invisible %1 has the focus").arg(focused->objectName());
    const PageContainer& pages = f_.window->pages();
    for (int p = 1; p <= exam::kPageCount; ++p) {
        if (p != now.pageOnShow && pages.page(p)->isAncestorOf(focused))
            return QStringLiteral("%1 of hidden page %2 has the focus").arg(focused->objectName()).arg(p);
    }
    return {};
}

// On the question page on show exactly one option is a Tab stop: the checked
// one, or while none is checked the first in the page's focus order.
QString WindowRules::checkTabStops(const WindowSnapshot& now) const
{
    const int q = facts::QuestionOnPage(now.pageOnShow);
    if (q < 1)
        return {};
    const std::vector<QRadioButton*>& options = options_[q];
    // A checked option settles the stop at once and the walk below is skipped.
    const QRadioButton* stop = now.checked[q] > 0 ? options[static_cast<std::size_t>(now.checked[q] - 1)] : nullptr;
    QWidget* page = f_.window->pages().page(now.pageOnShow);
    // The focus chain is a ring that also passes through widgets other than the options, so the
    // walk takes the first option it meets and ends when it is back at the page.
    for (QWidget* w = page->nextInFocusChain(); !stop && w != page; w = w->nextInFocusChain()) {
        if (std::find(options.begin(), options.end(), w) != options.end())
            stop = static_cast<QRadioButton*>(w);
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Only the Tab bit matters; an option that is no Tab stop may still take focus by a click.
        const bool tabStop = options[i]->focusPolicy() & Qt::TabFocus;
        if (tabStop != (options[i] == stop))
            return QStringLiteral("option %1 of question %2 is %3 Tab stop")
                .arg(i + 1)
                .arg(q)
                .arg(tabStop ? QStringLiteral("a") : QStringLiteral("no"));
    }
    return {};
}

QString WindowRules::checkTimersAndResults(const WindowSnapshot& now)
{
    const bool examRunning = pages::TimersRunOn(now.pageOnShow);
    if (timer2_->isEnabled() != examRunning || timer4_->isEnabled() != examRunning)
        return QStringLiteral("Timer2 on %1, Timer4 on %2 on page %3")
            .arg(timer2_->isEnabled())
            .arg(timer4_->isEnabled())
            .arg(now.pageOnShow);

    // -1 means no bar seen yet. Each bar is compared with the one before it, which is enough to
    // make them all agree.
    int bar = -1;
    for (const BlockProgressBar* b : bars_) {
        if (bar >= 0 && b->position() != bar)
            return QStringLiteral("the progress bars disagree: %1 and %2").arg(bar).arg(b->position());
        bar = b->position();
    }

    // Once the results page has been seen, any other page is a breach: a finished attempt has no
    // way back.
    if (now.pageOnShow != exam::kResultsPage)
        return finished_ ? QStringLiteral("left the results page") : QString();
    // The first check on the results page fixes the score and the entries that later checks there
    // must find again.
    if (!finished_) {
        finished_ = true;
        finalScore_ = f_.state.Score;
        finalEntries_ = now.entries;
    }
    // Adds up whole credits, which floats hold exactly at this size, so the comparisons below need
    // no tolerance.
    float sum = 0;
    for (int q = 1; q <= exam::kQuestionCount; ++q)
        sum += f_.state.Credit[q];
    const QString score = resultText(1);
    // Three sources must agree: the stored score, the sum of credits and the label. A sum of 3
    // must read "3", without decimals.
    if (f_.state.Score != finalScore_ || f_.state.Score != sum || score != QString::number(sum))
        return QStringLiteral("score shown %1, Score %2, sum of credits %3").arg(score).arg(f_.state.Score).arg(sum);
    if (resultText(0) != QString::fromStdString(exam::NumberText(exam::MarkForScore(sum))))
        return QStringLiteral("mark shown %1 for score %2").arg(resultText(0)).arg(sum);
    // Compared with the entries kept at the finish, not with the boxes as they are now.
    const std::array<QString, 3> shown{resultText(2), resultText(3), resultText(4)};
    if (shown != finalEntries_)
        return QStringLiteral("the results page shows '%1' '%2' '%3'").arg(shown[0], shown[1], shown[2]);
    return {};
}
