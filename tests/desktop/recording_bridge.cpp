/*
 * Keeps a list of the accessibility events Qt sends, for tests to collect. Qt creates the bridge
 * through the statically imported plugin and passes it the updates; the bridge appends them to one
 * process-wide list, which TakeRecordedEvents swaps for an empty one.
 */
#include "recording_bridge.h"

#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QtPlugin>

#include <utility>

namespace {

std::optional<QString> Told(QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        return static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    QAccessibleInterface* face = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && face && face->role() == QAccessible::Notification)
        return face->text(QAccessible::Name);
    return std::nullopt;
}

std::vector<RecordedEvent>& Recorded()
{
    static std::vector<RecordedEvent> events;
    return events;
}

class RecordingBridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}

    void notifyAccessibilityUpdate(QAccessibleEvent* event) override
    {
        // The text is taken now because the event need not outlive this call. The object is kept
        // as a bare pointer, so it may outlast what it points to.
        Recorded().push_back({event->object(), event->type(), Told(event)});
    }
};

}  // namespace

class RecordingBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "recording_bridge.json")
public:
    QAccessibleBridge* create(const QString&) override { return new RecordingBridge; }
};

Q_IMPORT_PLUGIN(RecordingBridgePlugin)

std::vector<RecordedEvent> TakeRecordedEvents() { return std::exchange(Recorded(), {}); }

#include "recording_bridge.moc"
