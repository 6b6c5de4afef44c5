/*
 * Drives the exam window by keyboard, from single key presses to a whole exam, and checks page,
 * focus and chosen option after them. Keys go through Press() and Type(), which look up the
 * focused widget for each key, so a test follows the focus as a user would. Tests activate the
 * window first, because without an active window no widget has the focus. KeyboardPupil plugs
 * these helpers into the shared exam walk, and ReachButton() uses the mouse to bring the window to
 * the page a key test starts from.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "component_names.h"
#include "exam_facts.h"
#include "layout/names.h"
#include "page_container.h"
#include "window_controls.h"
#include "window_fixture.h"

namespace names = facts::names;

using exam::QuestionPage;
using layout::ForwardButtonName;
using layout::RadioName;

namespace {

// Limits TabTo(), so that a control the focus never reaches ends in a failed check and not in an
// endless loop.
constexpr int kMostTabStopsOnAPage = 8;

int OptionCount(int q) { return static_cast<int>(exam::GetQuestion(q).Options.size()); }

QString FocusName()
{
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

// Keys go where the keyboard sends them: to the focused control, or to the
// window while no control has the focus.
QWidget* KeyTarget(const WindowFixture& f)
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : f.window.get();
}

void Press(const WindowFixture& f, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(KeyTarget(f), key, modifiers);
}

void Type(const WindowFixture& f, const QString& text)
{
    // The text travels in the event itself with no key code, which is what an entry box inserts.
    // This way letters outside Latin, which a plain key click cannot express, can be typed.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, KeyTarget(f), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Presses Tab until the named control has the focus; false when it never gets it.
bool TabTo(const WindowFixture& f, const QString& name)
{
    // The focus is checked before each press, so nothing is pressed when the control already has
    // it.
    for (int press = 0; press < kMostTabStopsOnAPage && FocusName() != name; ++press)
        Press(f, Qt::Key_Tab);
    return FocusName() == name;
}

// The option of question q that has the focus, 0 for none.
int FocusedOption(int q)
{
    // Options are numbered from 1, which leaves 0 free to mean none.
    for (int j = 1; j <= OptionCount(q); ++j) {
        if (FocusName() == RadioName(q, j))
            return j;
    }
    return 0;
}

// The first option of the page in its focus order, as Tab walks it.
QWidget* FirstOptionInFocusOrder(QWidget* page)
{
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the page. Requiring the page as direct parent skips radio buttons of other pages that lie on
    // the same ring.
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (w->parentWidget() == page && qobject_cast<QRadioButton*>(w))
            return w;
    }
    return nullptr;
}

bool NoControlOfPageFocused(const WindowFixture& f)
{
    // Focus on a widget outside the current page also passes, and so does focus on the page widget
    // itself, as a widget is not its own ancestor.
    const QWidget* focused = QApplication::focusWidget();
    return !focused || !f.window->pages().page(f.pageOnShow())->isAncestorOf(focused);
}

bool Activate(const WindowFixture& f)
{
    f.window->activateWindow();
    // Activation is asynchronous: the window system grants it later, and until then focusWidget()
    // returns null.
    return QTest::qWaitForWindowActive(f.window.get());
}

struct EnterKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

constexpr EnterKey kReturn{Qt::Key_Return, Qt::NoModifier};
// The keypad's Enter arrives with the keypad modifier set, so a button that accepts Enter only
// without modifiers would miss it.
constexpr EnterKey kKeypadEnter{Qt::Key_Enter, Qt::KeypadModifier};

// A pupil at the keyboard alone, for the whole-exam walks: Tab to a control,
// Space, Enter or keypad Enter in turn to press it, the arrow keys to choose.
class KeyboardPupil final : public pages::Pupil {
public:
    // Keeps a reference, so the fixture must outlive the pupil.
    explicit KeyboardPupil(WindowFixture& f) : f_(f) {}

    int pageOnShow() const override { return f_.pageOnShow(); }

    // The registration page opens with the cursor in the surname box.
    void fillIn(const pages::Registration& registration) override
    {
        // Only Tab moves between the boxes, so the texts land correctly only if the tab order is
        // surname, given name, class. The focus is left in the last box, from where make() tabs on
        // to the button.
        Type(f_, QString::fromStdString(registration.surname));
        Press(f_, Qt::Key_Tab);
        Type(f_, QString::fromStdString(registration.givenName));
        Press(f_, Qt::Key_Tab);
        Type(f_, QString::fromStdString(registration.schoolClass));
    }

    // A question page opens with nothing focused; Tab reaches an option.
    void choose(int q, int option) override
    {
        // A failed check in this helper marks the test as failed but returns only from the helper,
        // not from the walk that called it.
        QVERIFY2(NoControlOfPageFocused(f_), qPrintable(FocusName()));
        Press(f_, Qt::Key_Tab);
        // Tab may stop on an option other than the first by number, so the way to the wanted one
        // is counted from where the focus landed.
        const int first = FocusedOption(q);
        QVERIFY2(first > 0, qPrintable(QStringLiteral("question %1: Tab reached '%2'").arg(q).arg(FocusName())));
        // Tab only moves the focus, so the option it lands on still has to be pressed. An arrow
        // key both moves and chooses, which is why the other cases need no Space.
        if (first == option)
            Press(f_, Qt::Key_Space);
        // At most one of the two loops runs. With the focus on 2, option 4 takes two presses of
        // Down, and option 1 takes one press of Up in the loop below.
        for (int j = first; j < option; ++j)
            Press(f_, Qt::Key_Down);
        for (int j = first; j > option; --j)
            Press(f_, Qt::Key_Up);
        QVERIFY(f_.find<QRadioButton>(RadioName(q, option))->isChecked());
    }

    void make(pages::Move move) override
    {
        const QString control = ControlFor(move, pageOnShow());
        QVERIFY2(TabTo(f_, control), qPrintable(control));
        // Presses 0, 1 and 2 use Space, Return and keypad Enter, and press 3 is Space again, so
        // one walk tries all three keys on buttons of different pages.
        const EnterKey& key = kPressKeys[presses_++ % std::size(kPressKeys)];
        Press(f_, key.key, key.modifiers);
    }

private:
    static constexpr EnterKey kPressKeys[] = {{Qt::Key_Space, Qt::NoModifier}, kReturn, kKeypadEnter};

    WindowFixture& f_;
    std::size_t presses_ = 0;
};

// Where each kind of button stands, reached with the mouse before the keys are tried.
enum class ButtonKind { Title, Start, Forward, Back, Finish };

// Expects a fixture still on the title page, and leaves the wanted button on show and, on question
// pages, enabled.
void ReachButton(WindowFixture& f, ButtonKind kind)
{
    switch (kind) {
    case ButtonKind::Title: break;
    case ButtonKind::Start: f.click(names::kOpenRegistrationButton); break;
    case ButtonKind::Forward:
        f.startExam();
        // The forward button is disabled until an option is chosen, and Tab skips disabled
        // controls.
        f.clickOption(1, 2);
        break;
    case ButtonKind::Back:
        f.startExam();
        f.clickOption(1, 2);
        // Question 2 is the first page where there is a question to go back to.
        f.clickForward(1);
        break;
    case ButtonKind::Finish:
        f.startExam();
        // the time limit carries the pupil to the last question
        f.clock.advance((facts::kQuestionCount - 1) * facts::kTimeLimitMs);
        // The last page arrives unanswered through the time limit, so its button too needs an
        // option chosen before Tab can reach it.
        f.clickOption(facts::kQuestionCount, 1);
        break;
    }
}

}  // namespace

// Lets the enum travel through the data tables. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ButtonKind)

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void wholeExam_byKeyboardAlone()
    {
        WindowFixture f;
        QVERIFY(Activate(f));
        KeyboardPupil pupil(f);
        pages::TakeWholeExam(pupil, {"Иванов", "Пётр", "9Б"}, pages::KeyedOption);
        // The best mark and a score equal to the number of questions show that each arrow or Space
        // press chose the intended option.
        QCOMPARE(f.resultText(names::kMark), QStringLiteral("5"));
        QCOMPARE(f.resultText(names::kScore), QString::number(exam::kQuestionCount));
        QCOMPARE(f.resultText(names::kResultsSurname), QStringLiteral("Иванов"));
        QCOMPARE(f.resultText(names::kResultsGivenName), QStringLiteral("Пётр"));
        QCOMPARE(f.resultText(names::kResultsSchoolClass), QStringLiteral("9Б"));
    }

    void registrationOpens_withTheCursorInTheSurnameBox_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Space on Button2") << "space";
        QTest::newRow("click on Button2") << "click";
        QTest::newRow("click on the title picture") << "picture";
    }

    void registrationOpens_withTheCursorInTheSurnameBox()
    {
        QFETCH(QString, how);
        WindowFixture f;
        QVERIFY(Activate(f));
        // Opening by Space leaves the keyboard focus on a button that is about to vanish, while a
        // click on the picture involves no button at all. The cursor must end up in the same box
        // either way.
        if (how == "space") {
            QVERIFY(TabTo(f, names::kOpenRegistrationButton));
            Press(f, Qt::Key_Space);
        } else if (how == "click") {
            f.click(names::kOpenRegistrationButton);
        } else {
            QTest::mouseClick(f.find(names::kTitlePicture), Qt::LeftButton, {}, QPoint(40, 600));
        }
        QCOMPARE(f.pageOnShow(), exam::kRegistrationPage);
        QCOMPARE(FocusName(), QString(names::kSurnameEntry));
        // Typing goes to whatever has the focus, so this proves the box takes input without a
        // click or a Tab first.
        Type(f, QStringLiteral("Щукин"));
        QCOMPARE(f.find<QLineEdit>(names::kSurnameEntry)->text(), QStringLiteral("Щукин"));
    }

    void enterOnAFocusedButton_pressesItAsSpaceDoes_data()
    {
        QTest::addColumn<ButtonKind>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("pageAfter");
        // Five buttons times three keys give 15 rows. The page in each entry is the one the button
        // stands on, and it must match the page ReachButton() leads to for that kind.
        const struct {
            const char* name;
            ButtonKind kind;
            int page;
            pages::Move move;
        } buttons[] = {
            {"title", ButtonKind::Title, facts::kTitlePage, pages::Move::OpenRegistration},
            {"start", ButtonKind::Start, facts::kRegistrationPage, pages::Move::StartExam},
            {"forward", ButtonKind::Forward, QuestionPage(1), pages::Move::Forward},
            {"back", ButtonKind::Back, QuestionPage(2), pages::Move::Back},
            {"finish", ButtonKind::Finish, facts::kLastQuestionPage, pages::Move::Finish},
        };
        const struct {
            const char* name;
            EnterKey key;
        } keys[] = {{"Return", kReturn}, {"keypad Enter", kKeypadEnter}, {"Space", {Qt::Key_Space, Qt::NoModifier}}};
        for (const auto& b : buttons) {
            for (const auto& k : keys) {
                // The result of PageAfter() is dereferenced unchecked, so a new entry must pair a
                // move with a page where that move leads somewhere.
                QTest::addRow("%s on the %s button", k.name, b.name)
                    << b.kind << ControlFor(b.move, b.page) << int(k.key.key) << int(k.key.modifiers)
                    << *pages::PageAfter(b.page, b.move);
            }
        }
    }

    // Down on the key press, clicked on its release: a key held across a
    // page change presses nothing on the new page.
    void enterOnAFocusedButton_pressesItAsSpaceDoes()
    {
        QFETCH(ButtonKind, kind);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, pageAfter);
        WindowFixture f;
        QVERIFY(Activate(f));
        ReachButton(f, kind);
        const int pageBefore = f.pageOnShow();
        QVERIFY(TabTo(f, button));
        auto* pressed = f.find<QPushButton>(button);

        // Press and release are sent apart, and straight to the button, so that the page can be
        // checked while the key is still down.
        QTest::keyPress(pressed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(pressed->isDown());
        QCOMPARE(f.pageOnShow(), pageBefore);
        QTest::keyRelease(pressed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.pageOnShow(), pageAfter);
    }

    void enterAwayFromButtons_andEscape_doNothing_data()
    {
        QTest::addColumn<ButtonKind>("kind");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The kind serves here only to choose the page: Start stands for registration, Forward for
        // question 1 with option 2 chosen.
        QTest::newRow("Return in Edit1") << ButtonKind::Start << names::kSurnameEntry << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter in Edit3")
            << ButtonKind::Start << names::kSchoolClassEntry << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Escape in Edit1") << ButtonKind::Start << names::kSurnameEntry << int(Qt::Key_Escape) << 0;
        QTest::newRow("Escape on Button1") << ButtonKind::Start << names::kStartExamButton << int(Qt::Key_Escape) << 0;
        QTest::newRow("Escape on Button2")
            << ButtonKind::Title << names::kOpenRegistrationButton << int(Qt::Key_Escape) << 0;
        // ReachButton() has already chosen option 2, which makes it the one option Tab stops on.
        // Another option could not be reached by TabTo().
        QTest::newRow("Return on an option") << ButtonKind::Forward << RadioName(1, 2) << int(Qt::Key_Return) << 0;
        QTest::newRow("Escape on an option") << ButtonKind::Forward << RadioName(1, 2) << int(Qt::Key_Escape) << 0;
        QTest::newRow("Escape on Button3") << ButtonKind::Forward << "Button3" << int(Qt::Key_Escape) << 0;
    }

    void enterAwayFromButtons_andEscape_doNothing()
    {
        QFETCH(ButtonKind, kind);
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        WindowFixture f;
        QVERIFY(Activate(f));
        ReachButton(f, kind);
        QVERIFY(TabTo(f, focused));
        const int page = f.pageOnShow();
        // Read before the key press and compared afterwards, because it is true on the Forward
        // rows, where option 2 was chosen on the way, and false on the others.
        const bool secondChosen = f.find<QRadioButton>(RadioName(1, 2))->isChecked();

        Press(f, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(f.pageOnShow(), page);
        QCOMPARE(FocusName(), focused);
        QCOMPARE(f.find<QRadioButton>(RadioName(1, 2))->isChecked(), secondChosen);
        QCOMPARE(f.state.Credit[1], 0.0f);
    }

    // Every question page, reached by the time limit: nothing has the focus
    // when it comes, Tab stops on the first option in the page's focus order
    // without choosing it, and Space then chooses it.
    void unansweredQuestion_tabReachesTheFirstOptionInFocusOrder()
    {
        WindowFixture f;
        QVERIFY(Activate(f));
        f.startExam();
        for (int q = 1; q <= exam::kQuestionCount; ++q) {
            QCOMPARE(f.pageOnShow(), QuestionPage(q));
            QVERIFY2(NoControlOfPageFocused(f), qPrintable(FocusName()));
            Press(f, Qt::Key_Space);  // a second Space after the page change presses nothing
            QCOMPARE(f.pageOnShow(), QuestionPage(q));

            // Taken from the live focus chain instead of assuming option 1, since the focus order
            // of a page need not follow the numbers.
            QWidget* first = FirstOptionInFocusOrder(f.window->pages().page(QuestionPage(q)));
            QVERIFY(first);
            Press(f, Qt::Key_Tab);
            QCOMPARE(FocusName(), first->objectName());
            // A disabled forward button and a credit of zero show that reaching the option did not
            // choose it.
            QVERIFY(!f.find<QPushButton>(ForwardButtonName(q))->isEnabled());
            QCOMPARE(f.state.Credit[q], 0.0f);
            Press(f, Qt::Key_Space);
            QVERIFY(static_cast<QRadioButton*>(first)->isChecked());
            QVERIFY(f.find<QPushButton>(ForwardButtonName(q))->isEnabled());
            // After the last question there is no further question page to carry on to, so the
            // clock is left alone.
            if (q < exam::kQuestionCount)
                f.clock.advance(facts::kTimeLimitMs);
        }
    }

    // Once an option is chosen, Tab stops on it and on no other option.
    void answeredQuestion_tabStopsOnlyOnTheChosenOption()
    {
        WindowFixture f;
        QVERIFY(Activate(f));
        f.startExam();
        Press(f, Qt::Key_Tab);
        const int first = FocusedOption(1);
        QVERIFY(first > 0);
        // Picks a neighbour that is sure to exist: with the focus on 1 it is 2, reached by Down,
        // and with the focus on 3 it is 2, reached by Up. An arrow is used because it chooses and
        // moves in one press.
        const int chosen = first > 1 ? first - 1 : first + 1;
        Press(f, first > 1 ? Qt::Key_Up : Qt::Key_Down);
        QVERIFY(f.find<QRadioButton>(RadioName(1, chosen))->isChecked());
        QStringList stops;
        // Four presses make two full rounds, forward button then chosen option, so a further
        // option joining the tab order would break the pattern.
        for (int press = 0; press < 4; ++press) {
            Press(f, Qt::Key_Tab);
            stops << FocusName();
        }
        QCOMPARE(stops, (QStringList{layout::ForwardButtonName(1), RadioName(1, chosen), layout::ForwardButtonName(1),
                                     RadioName(1, chosen)}));
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
