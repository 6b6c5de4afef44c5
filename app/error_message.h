#pragma once

#include <QString>

namespace app {

// The text of the error box: a message whose last character's code is above
// that of "." gets a full stop; "...", "!", ")", a blank or an empty message
// stay as they are.
QString MessageWithFullStop(const QString& message);

}  // namespace app
