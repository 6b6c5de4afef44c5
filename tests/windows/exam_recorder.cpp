#include "exam_recorder.h"

#include <QApplication>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

#include "control_listing.h"

namespace {

// The X key names that xdotool sends.
QString KeyName(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_Space: return QStringLiteral("space");
    case Qt::Key_Up: return QStringLiteral("Up");
    case Qt::Key_Down: return QStringLiteral("Down");
    case Qt::Key_Return: return QStringLiteral("Return");
    case Qt::Key_Enter: return modifiers & Qt::KeypadModifier ? QStringLiteral("KP_Enter") : QStringLiteral("Return");
    default: qFatal("No X name for key %d", key);
    }
}

constexpr int kMostTabStopsOnAPage = 8;

// The window as the screen shows it. Under Wine, QWidget::grab() draws text
// lighter than the window's own surface does (some 500 pixels of a page's
// tab differ), so the real program would never match a grabbed reference;
// read back from the screen, the two are drawn alike.
QImage ShownPixels(QWidget& window)
{
    window.repaint();
    return window.screen()->grabWindow(window.winId()).toImage();
}

}  // namespace

ExamRecorder::ExamRecorder(WindowFixture& fixture, const QDir& dir, QJsonObject& regions)
    : f_(fixture), dir_(dir), regions_(regions)
{}

QRect ExamRecorder::rectOf(const QString& control) const { return RectInWindow(*f_.window, *f_.find(control)); }

void ExamRecorder::expect(const QString& region, const QRect& logical, const QJsonObject& how)
{
    if (!regions_.contains(region)) {
        const QRect device = DeviceRect(logical, f_.window->devicePixelRatioF());
        const QString file = region + QStringLiteral(".png");
        if (!ShownPixels(*f_.window).copy(device).save(dir_.filePath(file)))
            qFatal("Could not write %s", qPrintable(dir_.filePath(file)));
        regions_.insert(region, QJsonObject{{"file", file}, {"rect", RectJson(device)}});
    }
    QJsonObject step = how;
    step.insert("expect", region);
    add(step);
}

// A radio button is clicked on its dot, where a subscript or a second line
// never stands; anything else in its middle.
QPoint ExamRecorder::clickPoint(const QWidget& control) const
{
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio).center();
    }
    return control.rect().center();
}

void ExamRecorder::click(const QString& control)
{
    const QWidget* widget = f_.find(control);
    const QPoint local = clickPoint(*widget);
    QTest::mouseClick(f_.find(control), Qt::LeftButton, {}, local);
    const QPointF device = QPointF(widget->mapTo(f_.window.get(), local)) * f_.window->devicePixelRatioF();
    add({{"click", control}, {"at", QJsonArray{std::round(device.x()), std::round(device.y())}}});
}

void ExamRecorder::doubleClick(const QString& control, const QString& under)
{
    QWidget* widget = f_.find(control);
    const QPoint inWindow = rectOf(under).center();
    if (!rectOf(control).contains(inWindow))
        qFatal("%s does not stand over %s", qPrintable(control), qPrintable(under));
    // The first click turns the page; the window drops the second one.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->mapFrom(f_.window.get(), inWindow));
    const QPointF device = QPointF(inWindow) * f_.window->devicePixelRatioF();
    add({{"doubleClick", control}, {"at", QJsonArray{std::round(device.x()), std::round(device.y())}}});
}

QString ExamRecorder::focusName() const
{
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

void ExamRecorder::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : f_.window.get(), key, modifiers);
    add({{"key", KeyName(key, modifiers)}});
}

void ExamRecorder::type(const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    add({{"type", text}});
}

void ExamRecorder::tabTo(const QString& control)
{
    for (int press = 0; press < kMostTabStopsOnAPage && focusName() != control; ++press)
        this->press(Qt::Key_Tab);
    if (focusName() != control)
        qFatal("Tab never reaches %s", qPrintable(control));
}

void ExamRecorder::timeLimit()
{
    f_.clock.advance(facts::kTimeLimitMs);
    add({{"timeLimit", facts::kTimeLimitMs}});
}

void ExamRecorder::add(const QJsonObject& step) { steps_.append(step); }
