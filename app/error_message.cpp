#include "error_message.h"

#include <QList>

namespace app {

QString MessageWithFullStop(const QString& message)
{
    // Intended: see docs/rules.md, "The error box" (by code: "a:" gets one too).
    if (message.isEmpty())
        return message;
    // Compare the last code point, so an emoji at the end counts as one character.
    const char32_t last = message.toUcs4().back();
    return last > U'.' ? message + u'.' : message;
}

}  // namespace app
