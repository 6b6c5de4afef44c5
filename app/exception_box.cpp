/*
 * Sorts the exception in flight by rethrowing it, so catch-all handlers share one mapping to a
 * box.
 */
#include "exception_box.h"

#include "silent_abort.h"

#include <exception>

namespace app {

std::optional<ErrorBox> ErrorBoxForCurrentException()
{
    try {
        throw;
    } catch (const SilentAbort&) {
        // This clause precedes std::exception, SilentAbort's base, which would otherwise take it.
        return std::nullopt;
    } catch (const std::exception& e) {
        return ExceptionBox(QString::fromUtf8(e.what()));
    } catch (...) {
        // Intended: see docs/rules.md, "The error box".
        return ApplicationErrorBox(QString::fromLatin1(kUnknownExceptionText));
    }
}

}  // namespace app
