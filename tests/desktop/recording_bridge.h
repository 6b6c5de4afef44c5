#pragma once

#include <QAccessible>
#include <QString>

#include <optional>
#include <vector>

// Records every accessibility event Qt hands to the platform layer, the point
// where the AT-SPI bridge would pass it on to a screen reader. It is a static
// accessibility bridge plugin, so it sees events whether or not a screen
// reader is running.
struct RecordedEvent {
    const QObject* object;
    QAccessible::Event type;
    // What a screen reader is told unasked, whatever has the focus: the words
    // of an announcement event, or the name of a notification that starts
    // showing, as it is when the event is sent.
    std::optional<QString> told;
};

// Returns the events recorded since the last call, and forgets them.
std::vector<RecordedEvent> TakeRecordedEvents();
