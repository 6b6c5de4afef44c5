#pragma once

// The component names of the window's fixed pages, timers and footer as the
// window's tests use them: the product's own (ui/layout/fixed_names.h), so a
// test names a control from here. Not for the engine's tests, which see no
// header of the window.

#include "layout/fixed_names.h"
#include "rules/time_out_lockout.h"

namespace facts {

namespace names = layout::names;

using ::kTimeOutLockoutMs;

}  // namespace facts
