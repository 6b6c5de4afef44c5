#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "accessible_factory.h"

#ifdef Q_OS_WIN
#include "windows_notification.h"
#endif

namespace {

// A notification to assistive technology: Orca speaks one that starts
// showing, whatever has the focus, and lets every event from it through its
// filters, the announcement event too.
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

void Announcer::announce(const QString& text)
{
    if (!listening())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && !defined(Q_OS_WIN)
    // The event carries the words, so a screen reader that falls behind
    // still says every page with its own words. Orca 48 queues events and
    // drops one when a newer event of the same kind from the same object is
    // queued: the notification shown again (below) was dropped when the next
    // page hid it. Not on Windows, where newer Qt makes the event a
    // notification of its own and the words would come twice.
    QAccessibleAnnouncementEvent event(this, text);
    QAccessible::updateAccessibility(&event);
#else
    // No announcement event before Qt 6.8: showing again is what is heard,
    // as a screen reader ignores a notification that changes its name while
    // it shows.
    hide();
    setAccessibleName(text);
    show();
#endif
#ifdef Q_OS_WIN
    RaiseWindowsNotification(*this, text);
#endif
}
