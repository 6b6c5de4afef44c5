#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "accessible_factory.h"

#ifdef Q_OS_WIN
#include "windows_notification.h"
#endif

namespace {

// Orca, for one, speaks a notification when it starts showing, whatever has
// the focus; Qt 6.4 has no announcement event of its own to send instead.
QAccessibleInterface* AccessibleInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(Announcer::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<Announcer*>(object), QAccessible::Notification);
}

// Whether assistive technology listens: the platform's bridge switches
// accessibility on when a screen reader starts and off when it ends.
class Listening : public QAccessible::ActivationObserver {
public:
    Listening() { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { active_ = active; }
    bool active() const { return active_; }

private:
    bool active_ = QAccessible::isActive();
};

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    // Qt keeps the first interface it makes for an object: the factory must
    // be there before any announcer is named.
    InstallAccessibleFactoryOnce<AccessibleInterface>();
    listening();  // watches from now on
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

bool Announcer::listening()
{
    static Listening listening;
    return listening.active();
}

// Showing again is what is heard: a screen reader ignores a notification
// that changes its name while it shows.
void Announcer::announce(const QString& text)
{
    if (!listening())
        return;
    hide();
    setAccessibleName(text);
    show();
#ifdef Q_OS_WIN
    RaiseWindowsNotification(*this, text);
#endif
}
