#include "accessible_interfaces.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "accessible_factory.h"

namespace accessibility {

namespace {

// Asked with "QWidget" only for classes that have no interface of their own;
// the name comes from the window title.
QAccessibleInterface* WindowInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

}  // namespace

void InstallInterfaces() { InstallAccessibleFactoryOnce<WindowInterface>(); }

}  // namespace accessibility
