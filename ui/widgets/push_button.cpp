/*
 * Key presses and releases go through one translation, so QPushButton sees both halves of an Enter
 * keystroke as Space; a mouse release reaches it only if DropReleaseOffPage lets it.
 */
#include "push_button.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "held_press.h"

namespace {

bool IsEnter(const QKeyEvent& event)
{
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter still fails
    // the test.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
}

// The same key event, as Space.
QKeyEvent AsSpace(const QKeyEvent& event)
{
    // Keeps the auto-repeat flag: without it a held Enter would click repeatedly.
    return QKeyEvent(event.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), event.isAutoRepeat(),
                     static_cast<quint16>(event.count()));
}

// Hands Enter to the button's own handling as Space, every other key as it came.
template <typename Handler>
void HandleEnterAsSpace(QKeyEvent& event, const Handler& handle)
{
    if (!IsEnter(event)) {
        handle(&event);
        return;
    }
    QKeyEvent space = AsSpace(event);
    handle(&space);
    // The handler marks only the copy, but Qt reads the original to decide whether the parent
    // widget gets the key.
    event.setAccepted(space.isAccepted());
}

}  // namespace

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    // Inside a QDialog a push button is auto-default unless told otherwise.
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    HandleEnterAsSpace(*event, [this](QKeyEvent* key) { QPushButton::keyPressEvent(key); });
}

void PushButton::keyReleaseEvent(QKeyEvent* event)
{
    HandleEnterAsSpace(*event, [this](QKeyEvent* key) { QPushButton::keyReleaseEvent(key); });
}

void PushButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!DropReleaseOffPage(*this, *event))
        QPushButton::mouseReleaseEvent(event);
}
