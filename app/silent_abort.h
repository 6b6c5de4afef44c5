#pragma once

#include <exception>

namespace app {

// Thrown to leave a handler quietly: the event loop drops it without a message.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace app
