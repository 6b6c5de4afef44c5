#include "block_progress_bar.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

#include "accessible_factory.h"

namespace {

constexpr int kFrame = 1;  // sunken border
constexpr int kInset = 1;  // gap between the border and the blocks
constexpr int kGap = 2;    // gap between two blocks

// A progress bar to assistive technology, whose value is read on demand only:
// the bar raises no event when it moves.
class AccessibleBlockProgressBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleBlockProgressBar(BlockProgressBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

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

QAccessibleInterface* AccessibleInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(BlockProgressBar::staticMetaObject.className()))
        return nullptr;
    return new AccessibleBlockProgressBar(static_cast<BlockProgressBar*>(object));
}

}  // namespace

BlockProgressBar::BlockProgressBar(QWidget* parent) : QWidget(parent)
{
    // Qt keeps the first interface it makes for an object, and giving the bar
    // a name already makes one: the factory must be there before any bar is.
    InstallAccessibleFactoryOnce<AccessibleInterface>();
}

void BlockProgressBar::setPosition(int position)
{
    // Intended: kept as given, shown clamped; see docs/rules.md, "The bar above 100".
    position_ = position;
    const int shown = std::clamp(position, minimum(), maximum());
    // Sixty bars get the same position at every tick; only a change repaints.
    if (shown_ == shown)
        return;
    shown_ = shown;
    update();
}

void BlockProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, kFrame, &palette().brush(QPalette::Base));

    const QRect inner = rect().adjusted(kFrame + kInset, kFrame + kInset, -kFrame - kInset, -kFrame - kInset);
    if (inner.isEmpty())
        return;
    const int filled = static_cast<int>(qint64(inner.width()) * (shown_ - minimum()) / (maximum() - minimum()));
    const int block = std::max(1, inner.height() * 2 / 3);
    painter.setClipRect(inner);
    for (int x = 0; x < filled; x += block + kGap)
        painter.fillRect(inner.left() + x, inner.top(), block, inner.height(), palette().brush(QPalette::Highlight));
}
