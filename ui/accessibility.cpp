/*
 * Passes the call on to InstallInterfaces; the window itself is not read.
 */
#include "accessibility.h"

#include "accessible_interfaces.h"

namespace accessibility {

void DescribeWindow(QWidget& /*window*/) { InstallInterfaces(); }

}  // namespace accessibility
