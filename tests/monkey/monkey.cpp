/*
 * Sends a random but repeatable stream of mouse, wheel, keyboard and clock events to the exam
 * window and checks the window rules after each one. run() splits the events into attempts, each
 * with a fresh window. step() draws an action, the action sends its input, and after() counts it,
 * logs it and has WindowRules check the result. An empty string means that all is well; any other
 * text describes the broken rule and travels up to run(), which stops and adds the seed and the
 * last events.
 */
#include "monkey.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <array>
#include <utility>

#include "component_names.h"
#include "exam_facts.h"
#include "layout/names.h"
#include "page_container.h"
#include "question_bank.h"
#include "window_fixture.h"
#include "window_rules.h"

namespace names = facts::names;

namespace {

// Caps the log kept for a failure report; the oldest entry is dropped first.
constexpr int kRecentEvents = 12;
constexpr int kMaxAttemptEvents = 12000;

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// The names serve only the event log. The modifiers go with the key because Qt expects Shift
// alongside Backtab, and Ctrl with the tab and page keys can ask for a tab change, which the rules
// must withstand.
const std::array<KeyStroke, 14> kKeys{{
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
    {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab"},
    {Qt::Key_PageDown, Qt::ControlModifier, "Ctrl+PageDown"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
}};

constexpr int kEventsPerRepaint = 4;

const QString kLetters = QStringLiteral("abcxyzABC019 .,-'&<>ёЁжЩщъЪ");

// Falls back to the class name for widgets without an object name, and accepts null, which childAt
// returns where no child lies under the point.
QString Describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

}  // namespace

// Mouse input as the platform delivers it to the window, which picks the
// widget under the point and keeps the one pressed on until the release.
// Unlike QTest's, it leaves painting to the monkey's own pace.
void Monkey::mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const bool press = type == QEvent::MouseButtonPress;
    const bool release = type == QEvent::MouseButtonRelease;
    // The set of held buttons is updated before the event is sent, since Qt expects the state
    // after the change: a left press carries Left, its release carries none. A move names no
    // changed button but still carries those held.
    if (press)
        buttons_ |= button;
    if (release)
        buttons_ &= ~button;
    QWindow* handle = f_->window->windowHandle();
    qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), buttons_, (press || release) ? button : Qt::NoButton, type,
                        modifiers, timestamp_);
}

void Monkey::mouseClick(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    timestamp_ += 1000;  // far from the previous click: no double click
    mouse(QEvent::MouseButtonPress, at, button, modifiers);
    mouse(QEvent::MouseButtonRelease, at, button, modifiers);
}

// Every random choice is drawn from this one generator, so the same seed and event count repeat
// the same choices with the same standard library. Adding or reordering a draw changes all the
// events that follow.
Monkey::Monkey(unsigned seed, int events) : seed_(seed), events_(events), random_(seed) {}

// Defined here, where WindowFixture and WindowRules are complete types, as deleting them requires.
Monkey::~Monkey() = default;

// Both ends are included, and low must not be above high.
int Monkey::uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

bool Monkey::chance(double p) { return std::bernoulli_distribution(p)(random_); }

// The event count is checked only between steps. Holding a button or key counts up to three
// events, so a run can end slightly past events_.
QString Monkey::run()
{
    while (event_ < events_) {
        if (!f_ || attemptOver())
            startAttempt();
        if (const QString broken = step(); !broken.isEmpty())
            return QStringLiteral("seed %1, event %2 (attempt %3): %4\nlast events:\n  %5")
                .arg(seed_)
                .arg(event_)
                .arg(attempts_)
                .arg(broken, recent_.join(QStringLiteral("\n  ")));
    }
    rules_.reset();
    f_.reset();
    return {};
}

// A fresh window, as a new run of the program; the old one is closed at
// whatever stage it stood.
void Monkey::startAttempt()
{
    // The rules were built on the fixture, so they go before it.
    rules_.reset();
    f_.reset();
    f_ = std::make_unique<WindowFixture>();
    f_->window->activateWindow();
    // Without an active window no widget has the focus, and every key would go to the window
    // itself.
    if (!QTest::qWaitForWindowActive(f_->window.get()))
        qFatal("The main window did not become active");
    rules_ = std::make_unique<WindowRules>(*f_);
    ++attempts_;
    // The drive is the chance that controlPoint() picks the control leading on through the exam.
    // With 0.0 an attempt wanders at random; with 0.6 it mostly heads for the results.
    const std::array<double, 4> drives{0.0, 0.05, 0.2, 0.6};
    drive_ = drives[static_cast<std::size_t>(uniform(0, 3))];
    // One attempt in four is cut short, leaving its window at an arbitrary stage. Started at event
    // 1000 with a draw of 200, it ends at event 1200; the others may go on for 12000 events.
    attemptEnd_ = event_ + (chance(0.25) ? uniform(50, 3000) : kMaxAttemptEvents);
    recent_.clear();
    recent_.append(QStringLiteral("new window, drive %1").arg(drive_));
}

bool Monkey::attemptOver() const { return event_ >= attemptEnd_; }

QString Monkey::step()
{
    // The limits are cumulative, so each share is the difference from the limit before: 32 in 100
    // click a control, 18 click anywhere, 3 hold the mouse, and the last 12 advance the clock.
    // Changing one limit also changes the share of the action after it.
    const int roll = uniform(0, 99);
    if (roll < 32)
        return clickControl();
    if (roll < 50)
        return clickAnywhere();
    if (roll < 53)
        return holdMouse();
    if (roll < 57)
        return otherMouse();
    if (roll < 60)
        return wheel();
    if (roll < 80)
        return key();
    if (roll < 82)
        return holdKey();
    if (roll < 88)
        return type();
    return advanceClock();
}

// Counts the event, checks every rule and notes a finish.
QString Monkey::after(const QString& action, int clicks)
{
    // Every action ends here. The clicks value handed to the rules is 0 for a clock step, 2 for a
    // double click and 1 for the rest.
    ++event_;
    // Posted events, painting among them, run between bursts of input.
    if (event_ % kEventsPerRepaint == 0)
        QCoreApplication::processEvents();
    recent_.append(QStringLiteral("#%1 %2").arg(event_).arg(action));
    if (recent_.size() > kRecentEvents)
        recent_.removeFirst();
    // Read before the check so that the change to finished is noticed just once per attempt.
    const bool wasFinished = rules_->finished();
    const QString broken = rules_->check(clicks);
    if (!wasFinished && rules_->finished()) {
        ++finishes_;
        // A finished exam gets only a few more events, and the minimum keeps this from prolonging
        // an attempt: at event 500 with a draw of 100, an end at 12000 moves to 600, but an end at
        // 550 stays.
        attemptEnd_ = std::min(attemptEnd_, event_ + uniform(20, 400));
    }
    return broken;
}

QPoint Monkey::randomPoint() { return {uniform(0, f_->window->width() - 1), uniform(0, f_->window->height() - 1)}; }

QWidget* Monkey::randomControl(QWidget* page)
{
    QList<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->isVisible())
            controls.append(w);
    }
    // The tab bar does not belong to the page, so it is added by hand. It also keeps the list from
    // being empty, which the draw below depends on.
    controls.append(f_->window->pages().tabBar());
    return controls[uniform(0, static_cast<int>(controls.size()) - 1)];
}

// A point on a control of the page on show; when this attempt heads for the
// finish, often the control that gets there.
QPoint Monkey::controlPoint()
{
    const int shown = f_->pageOnShow();
    QWidget* page = f_->window->pages().page(shown);
    QWidget* target = nullptr;
    if (chance(drive_)) {
        // Turns the page number into a question number. On pages without a question it falls
        // outside 1 to kQuestionCount, the target stays null and a random control is taken.
        const int q = shown - exam::QuestionPage(0);
        if (shown == exam::kTitlePage)
            target = f_->find(names::kOpenRegistrationButton);
        else if (shown == exam::kRegistrationPage)
            target = f_->find(names::kStartExamButton);
        else if (q >= 1 && q <= exam::kQuestionCount) {
            auto* forward = f_->find<QPushButton>(layout::ForwardButtonName(q));
            const int options = static_cast<int>(exam::GetQuestion(q).Options.size());
            // Steers in two moves: while the forward button is disabled a random option is
            // clicked, and once it is enabled the button itself is.
            target = forward->isEnabled() ? forward : f_->find(layout::RadioName(q, uniform(1, options)));
        }
    }
    if (!target)
        target = randomControl(page);
    // The lower bound of 0 keeps the range valid for a widget without width or height, where size
    // - 1 would be -1.
    const QPoint local{uniform(0, std::max(0, target->width() - 1)), uniform(0, std::max(0, target->height() - 1))};
    return target->mapTo(f_->window.get(), local);
}

QString Monkey::clickControl()
{
    const QPoint at = controlPoint();
    // Looked up before the click, which may turn the page and put another widget under the point.
    const QString on = Describe(f_->window->childAt(at));
    mouseClick(at, Qt::LeftButton, {});
    return after(QStringLiteral("click %1,%2 on %3").arg(at.x()).arg(at.y()).arg(on), 1);
}

QString Monkey::clickAnywhere()
{
    const QPoint at = randomPoint();
    const QString on = Describe(f_->window->childAt(at));
    mouseClick(at, Qt::LeftButton, {});
    return after(QStringLiteral("click %1,%2 on %3").arg(at.x()).arg(at.y()).arg(on), 1);
}

// The button is held down while the clock runs, then let go, perhaps elsewhere.
QString Monkey::holdMouse()
{
    // Press, clock step and release are each counted and checked on their own, so a report shows
    // which of them broke a rule. The time limit may turn the page while the button is down.
    const QPoint at = controlPoint();
    const QString on = Describe(f_->window->childAt(at));
    timestamp_ += 1000;
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, {});
    if (QString broken = after(QStringLiteral("press %1,%2 on %3").arg(at.x()).arg(at.y()).arg(on), 1);
        !broken.isEmpty())
        return broken;
    if (QString broken = advanceClock(); !broken.isEmpty())
        return broken;
    // Seven releases in ten happen where the press was. Otherwise the pointer is first moved, as a
    // real one would be, before the button is let go.
    const QPoint to = chance(0.7) ? at : randomPoint();
    if (to != at)
        mouse(QEvent::MouseMove, to, Qt::NoButton, {});
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, {});
    return after(QStringLiteral("release %1,%2 on %3").arg(to.x()).arg(to.y()).arg(Describe(f_->window->childAt(to))),
                 1);
}

// Double clicks, right clicks and clicks with a modifier held.
QString Monkey::otherMouse()
{
    const QPoint at = chance(0.5) ? controlPoint() : randomPoint();
    const QString on = Describe(f_->window->childAt(at));
    const int kind = uniform(0, 2);
    if (kind == 0) {
        mouseClick(at, Qt::LeftButton, {});
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, {});  // same moment and place: a double click
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, {});
    } else if (kind == 1) {
        mouseClick(at, Qt::RightButton, {});
    } else {
        mouseClick(at, Qt::LeftButton, chance(0.5) ? Qt::ControlModifier : Qt::ShiftModifier);
    }
    // Indexed by kind, so the order must match the branches above. The local name hides the names
    // namespace within this function.
    const std::array<const char*, 3> names{"double click", "right click", "modified click"};
    return after(QStringLiteral("%1 %2,%3 on %4").arg(QString::fromLatin1(names[kind])).arg(at.x()).arg(at.y()).arg(on),
                 kind == 0 ? 2 : 1);
}

// The wheel goes to the widget under the pointer and up its parents.
QString Monkey::wheel()
{
    // Half of the wheel events aim at the tab bar, which by default may change its current tab on
    // a wheel turn.
    const QPoint at =
        chance(0.5) ? f_->window->pages().tabBar()->mapTo(f_->window.get(), QPoint(20, 10)) : randomPoint();
    QWidget* under = f_->window->childAt(at);
    QWidget* receiver = under ? under : f_->window.get();
    const QPoint local = receiver->mapFrom(f_->window.get(), at);
    const int delta = chance(0.5) ? 120 : -120;
    QWheelEvent event(local, receiver->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(receiver, &event);
    return after(QStringLiteral("wheel %1 on %2").arg(delta).arg(Describe(under)), 1);
}

// Asked anew for each key event, since a click or a page turn can move the focus.
QWidget* Monkey::keyTarget() const
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : f_->window.get();
}

QString Monkey::key()
{
    const KeyStroke& stroke = kKeys[static_cast<std::size_t>(uniform(0, kKeys.size() - 1))];
    QWidget* target = keyTarget();
    const QString on = Describe(target);
    QTest::keyClick(target, stroke.key, stroke.modifiers);
    return after(QStringLiteral("%1 on %2").arg(QString::fromLatin1(stroke.name), on), 1);
}

// Space held down on the focused control while the clock runs.
QString Monkey::holdKey()
{
    const QString on = Describe(keyTarget());
    QTest::keyPress(keyTarget(), Qt::Key_Space);
    if (QString broken = after(QStringLiteral("Space down on %1").arg(on), 1); !broken.isEmpty())
        return broken;
    if (QString broken = advanceClock(); !broken.isEmpty())
        return broken;
    // The target is looked up again because the clock step may have turned the page. The release
    // goes to whatever has the focus now, as a keyboard would send it, and not to the control that
    // got the press.
    const QString upOn = Describe(keyTarget());
    QTest::keyRelease(keyTarget(), Qt::Key_Space);
    return after(QStringLiteral("Space up on %1").arg(upOn), 1);
}

// Letters, Cyrillic ones too, typed into whatever has the focus.
QString Monkey::type()
{
    QString text;
    for (int i = uniform(1, 6); i > 0; --i)
        text += kLetters.at(uniform(0, static_cast<int>(kLetters.size()) - 1));
    // The target is fixed for the whole text, and one to six characters count as a single event.
    // They are sent as text with Key_unknown, so a blank is something to type and not a press of
    // the Space key.
    QWidget* target = keyTarget();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    return after(QStringLiteral("type '%1' into %2").arg(text, Describe(target)), 1);
}

// Mostly short steps, sometimes to just before or exactly at the time limit,
// now and then several time limits at once. Every second of it is a progress tick
// that redraws the bar, so long steps are kept rare.
QString Monkey::advanceClock()
{
    // Of 20 rolls, 16 give up to 2.5 seconds, 2 land at or near the time limit, 1 gives up to 20
    // seconds and 1 spans one to five limits. Near the limit, a first draw of 0 hits it exactly,
    // while draws of 1 and 300 stop 300 ms short.
    const int roll = uniform(0, 19);
    const qint64 ms = roll < 16   ? uniform(0, 2500)
                      : roll < 18 ? facts::kTimeLimitMs - uniform(0, 1) * uniform(0, 1000)
                      : roll < 19 ? uniform(0, 20000)
                                  : uniform(facts::kTimeLimitMs, 5 * facts::kTimeLimitMs);
    f_->clock.advance(ms);
    return after(QStringLiteral("clock +%1 ms").arg(ms), 0);
}
