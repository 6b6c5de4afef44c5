#pragma once

#include "error_display.h"

#include <optional>

namespace app {

// The box for the exception now being handled: none for a SilentAbort, the
// message of a std::exception, the "Application Error" box for anything else.
// Call it only from inside a catch block.
std::optional<ErrorBox> ErrorBoxForCurrentException();

}  // namespace app
