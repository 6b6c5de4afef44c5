#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "layout/names.h"
#include "window_fixture.h"

using exam::QuestionPage;
using layout::BackButtonName;
using layout::ForwardButtonName;
using layout::RadioName;

namespace {

// Where a double-click starts.
enum class Scene {
    Title,
    Registration,    // names typed in
    SecondQuestion,  // questions 1 to 3 answered, back on question 2
    FourthQuestion,  // questions 1 to 3 answered
};

void SetUp(WindowFixture& f, Scene scene)
{
    if (scene == Scene::Title)
        return;
    f.click(QStringLiteral("Button2"));
    f.find<QLineEdit>(QStringLiteral("Edit1"))->setText(QStringLiteral("Иванов"));
    f.find<QLineEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("Пётр"));
    f.find<QLineEdit>(QStringLiteral("Edit3"))->setText(QStringLiteral("9Б"));
    if (scene == Scene::Registration)
        return;
    f.click(QStringLiteral("Button1"));
    for (int q = 1; q <= 3; ++q) {
        f.clickOption(q, 1);
        f.clickForward(q);
    }
    if (scene == Scene::SecondQuestion) {
        f.clickBack(4);
        f.clickBack(3);
    }
}

// A point of the window given in the coordinates of a page (every page
// fills the same area).
QPoint OnPage(const WindowFixture& f, const QString& pageWidget, QPoint at)
{
    return f.find(pageWidget)->parentWidget()->mapTo(f.window.get(), at);
}

// Two presses as one double-click, or three as a triple-click: the third
// press comes within the double-click interval, as a real one does (the test
// library otherwise spaces clicks apart so that they never pair up).
void ClickRepeatedly(QWindow* window, QPoint at, int presses)
{
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    if (presses == 3) {
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    }
}

QString NameAt(const WindowFixture& f, QPoint at)
{
    const QWidget* w = f.window->childAt(at);
    return w ? w->objectName() : QString();
}

}  // namespace

Q_DECLARE_METATYPE(Scene)

// A clumsy pupil double-clicks where one click was meant. The toolkit turns
// the second press into a double-click event for whatever control stands
// under the pointer by then; a click that turned the page must not have that
// press act on the page it opened.
class DoubleClickTest : public QObject {
    Q_OBJECT
private slots:
    void onAControlThatTurnsThePage_actsOnce_data()
    {
        QTest::addColumn<Scene>("scene");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("spot");     // the control whose centre is clicked; empty: the control's own
        QTest::addColumn<QString>("beneath");  // what stands there on the page the click opens
        QTest::addColumn<int>("page");
        QTest::addColumn<float>("question");

        // Nothing that acts stands under the title button or the start button
        // on the page each opens; their rows keep it so.
        QTest::newRow("title picture") << Scene::Title << 2 << "Image2"
                                       << "Button1"
                                       << "Button1" << exam::kRegistrationPage << 0.0f;
        QTest::newRow("title button") << Scene::Title << 2 << "Button2" << QString() << "Image3"
                                      << exam::kRegistrationPage << 0.0f;
        QTest::newRow("start button") << Scene::Registration << 2 << "Button1" << QString() << layout::PictureBoxName(1)
                                      << QuestionPage(1) << 1.0f;
        QTest::newRow("forward button") << Scene::SecondQuestion << 2 << ForwardButtonName(2) << QString()
                                        << ForwardButtonName(3) << QuestionPage(3) << 3.0f;
        QTest::newRow("back button") << Scene::FourthQuestion << 2 << BackButtonName(4) << QString()
                                     << BackButtonName(3) << QuestionPage(3) << 3.0f;
        // A third press of the same burst is no click either.
        QTest::newRow("title picture, triple") << Scene::Title << 3 << "Image2"
                                               << "Button1"
                                               << "Button1" << exam::kRegistrationPage << 0.0f;
        QTest::newRow("forward button, triple") << Scene::SecondQuestion << 3 << ForwardButtonName(2) << QString()
                                                << ForwardButtonName(3) << QuestionPage(3) << 3.0f;
    }

    void onAControlThatTurnsThePage_actsOnce()
    {
        QFETCH(Scene, scene);
        QFETCH(int, presses);
        QFETCH(QString, control);
        QFETCH(QString, spot);
        QFETCH(QString, beneath);
        QFETCH(int, page);
        QFETCH(float, question);
        WindowFixture f;
        SetUp(f, scene);
        const QWidget* target = f.find(spot.isEmpty() ? control : spot);
        const QPoint at = OnPage(f, control, target->geometry().center());
        QCOMPARE(NameAt(f, at), control);

        // On the native window: presses and releases as the window system
        // reports them; the toolkit itself makes the second press a
        // double-click.
        ClickRepeatedly(f.window->windowHandle(), at, presses);

        QCOMPARE(f.pageOnShow(), page);
        QCOMPARE(f.state.CurrentQuestion, question);
        QCOMPARE(f.visibleTabCount(), 1);
        // What the second press would have landed on.
        QCOMPARE(NameAt(f, at), beneath);
    }

    // The burst is over once the double-click interval has passed: the next
    // click on the page that opened acts as any click.
    void afterADroppedDoubleClick_aLaterClickActs()
    {
        WindowFixture f;
        const QPoint at = OnPage(f, QStringLiteral("Image2"), f.find(QStringLiteral("Button1"))->geometry().center());
        QTest::mouseDClick(f.window->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(f.pageOnShow(), exam::kRegistrationPage);

        QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, {}, at);

        QCOMPARE(f.pageOnShow(), QuestionPage(1));
    }

    // Where the page stays, the double-click reaches the control as it always
    // did: a radio takes it as a second press, an entry box selects a word.
    void onAnOption_pressesItTwice()
    {
        WindowFixture f;
        SetUp(f, Scene::FourthQuestion);
        auto* option = f.find<QRadioButton>(RadioName(4, 2));
        QSignalSpy clicks(option, &QRadioButton::clicked);

        QTest::mouseDClick(f.window->windowHandle(), Qt::LeftButton, {}, option->mapTo(f.window.get(), QPoint(8, 8)));

        QCOMPARE(clicks.count(), 2);
        QVERIFY(option->isChecked());
        QVERIFY(f.find<QPushButton>(ForwardButtonName(4))->isEnabled());
        QCOMPARE(f.pageOnShow(), QuestionPage(4));
    }

    void inTheSurnameBox_selectsTheWord()
    {
        WindowFixture f;
        SetUp(f, Scene::Registration);
        auto* surname = f.find<QLineEdit>(QStringLiteral("Edit1"));
        surname->setText(QStringLiteral("Иванов Пётр"));

        QTest::mouseDClick(f.window->windowHandle(), Qt::LeftButton, {},
                           surname->mapTo(f.window.get(), QPoint(12, 14)));

        QCOMPARE(surname->selectedText(), QStringLiteral("Иванов"));
        QCOMPARE(f.pageOnShow(), exam::kRegistrationPage);
    }
};

QTEST_MAIN(DoubleClickTest)
#include "double_click_test.moc"
