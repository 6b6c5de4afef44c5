#include "accessible_interfaces.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "widgets/block_progress_bar.h"

namespace accessibility {

namespace {

// The value is read on demand only: the bar raises no event when it moves.
class AccessibleProgressBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleProgressBar(BlockProgressBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return bar().value(); }
    void setCurrentValue(const QVariant&) override {}  // the time left is not the pupil's to set
    QVariant maximumValue() const override { return BlockProgressBar::maximum(); }
    QVariant minimumValue() const override { return BlockProgressBar::minimum(); }
    QVariant minimumStepSize() const override { return 0; }  // as Qt's own progress bar: any value may come

private:
    const BlockProgressBar& bar() const { return *static_cast<const BlockProgressBar*>(object()); }
};

QAccessibleInterface* ProgressBarInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(BlockProgressBar::staticMetaObject.className()))
        return nullptr;
    return new AccessibleProgressBar(static_cast<BlockProgressBar*>(object));
}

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

void InstallInterfaces()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(ProgressBarInterface);
        QAccessible::installFactory(WindowInterface);
        return true;
    }();
}

}  // namespace accessibility
