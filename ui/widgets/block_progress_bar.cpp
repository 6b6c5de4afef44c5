#include "block_progress_bar.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace {

constexpr int kFrame = 1;  // sunken border
constexpr int kInset = 1;  // gap between the border and the blocks
constexpr int kGap = 2;    // gap between two blocks

}  // namespace

BlockProgressBar::BlockProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void BlockProgressBar::setPosition(int position)
{
    position_ = position;
    const int shown = std::clamp(position, minimum(), maximum());
    // Sixty bars get the same position at every tick; only a change repaints.
    if (value() != shown)
        setValue(shown);
}

void BlockProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, kFrame, &palette().brush(QPalette::Base));

    const QRect inner = rect().adjusted(kFrame + kInset, kFrame + kInset, -kFrame - kInset, -kFrame - kInset);
    const int range = maximum() - minimum();
    if (inner.isEmpty() || range <= 0)
        return;
    const int filled = static_cast<int>(qint64(inner.width()) * (value() - minimum()) / range);
    const int block = std::max(1, inner.height() * 2 / 3);
    painter.setClipRect(inner);
    for (int x = 0; x < filled; x += block + kGap)
        painter.fillRect(inner.left() + x, inner.top(), block, inner.height(), palette().brush(QPalette::Highlight));
}
