/*
 * Tests how a push button turns key and mouse presses into clicks. ButtonWindow builds a window, a
 * sheet filling it and the button on that sheet, with a spy counting the clicks. The key tests
 * call showFocused() first and give up if it fails, since key handling is checked on a button that
 * really holds the focus. The last test does the opposite and keeps its window inactive, with a
 * second window in front.
 */
#include "push_button.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A focused button in an active window, with a spy on its clicks.
struct ButtonWindow {
    ButtonWindow()
    {
        window.resize(300, 100);
        sheet = new QWidget(&window);
        sheet->setGeometry(window.rect());
        button = new PushButton("Далее", sheet);
        button->setGeometry(10, 10, 120, 30);
        clicks = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    }

    bool showFocused()
    {
        window.show();
        window.activateWindow();
        // hasFocus() is true only in an active window, so the focus asked for here takes effect
        // once the wait below succeeds.
        button->setFocus(Qt::TabFocusReason);
        return QTest::qWaitForWindowActive(&window) && button->hasFocus();
    }

    QWidget window;
    // Qt's parent chain owns both widgets: window deletes sheet, and sheet deletes button.
    QWidget* sheet;
    PushButton* button;
    // Held by pointer because the spy needs a button that exists only once the constructor body
    // runs. Being the last member, it is destroyed before the button it watches.
    std::unique_ptr<QSignalSpy> clicks;
};

}  // namespace

class PushButtonTest : public QObject {
    Q_OBJECT

private slots:
    void enterPressesLikeSpace_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    // Down while held, clicked once on release; auto-repeat clicks nothing
    // and Escape lets go without a click.
    void enterPressesLikeSpace()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const auto k = Qt::Key(key);
        const auto m = Qt::KeyboardModifiers(modifiers);
        ButtonWindow w;
        QVERIFY(w.showFocused());

        QTest::keyPress(w.button, k, m);
        QVERIFY(w.button->isDown());
        QCOMPARE(w.clicks->count(), 0);
        QTest::keyRelease(w.button, k, m);
        QVERIFY(!w.button->isDown());
        QCOMPARE(w.clicks->count(), 1);

        QTest::keyPress(w.button, k, m);
        // The final true marks the event as auto-repeat, so this release and the press after it
        // stand for a key still held. The count stays at the 1 left by the first press and
        // release.
        QKeyEvent repeatRelease(QEvent::KeyRelease, k, m, QString(), true);
        QApplication::sendEvent(w.button, &repeatRelease);
        QKeyEvent repeatPress(QEvent::KeyPress, k, m, QString(), true);
        QApplication::sendEvent(w.button, &repeatPress);
        QCOMPARE(w.clicks->count(), 1);
        QTest::keyClick(w.button, Qt::Key_Escape);
        QVERIFY(!w.button->isDown());
        // The key is physically still down after Escape, so its release arrives at a button that
        // is already up and must not count.
        QTest::keyRelease(w.button, k, m);
        QCOMPARE(w.clicks->count(), 1);
    }

    void enterWithAModifier_pressesNothing()
    {
        ButtonWindow w;
        QVERIFY(w.showFocused());
        for (const Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier})
            QTest::keyClick(w.button, Qt::Key_Return, m);
        QCOMPARE(w.clicks->count(), 0);
    }

    void neverADefaultButton()
    {
        ButtonWindow w;
        QVERIFY(!w.button->autoDefault());
        QVERIFY(!w.button->isDefault());
    }

    // The page goes away under a held press in an inactive window (another one
    // is active), where no focus change cancels the press.
    void pressHeldWhileThePageHides_clicksNothing()
    {
        ButtonWindow w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!w.window.isActiveWindow());

        QTest::mousePress(w.button, Qt::LeftButton);
        QVERIFY(w.button->isDown());
        // Hiding the sheet rather than the window takes the button away while its window stays on
        // screen.
        w.sheet->hide();
        QTest::mouseRelease(w.button, Qt::LeftButton);

        QCOMPARE(w.clicks->count(), 0);
        QVERIFY(!w.button->isDown());
    }
};

QTEST_MAIN(PushButtonTest)
#include "push_button_test.moc"
