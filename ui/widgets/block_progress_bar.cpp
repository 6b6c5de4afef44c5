#include "block_progress_bar.h"

#include <qdrawutil.h>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kFrame = 1;  // sunken border
constexpr int kInset = 1;  // gap between the border and the blocks
constexpr int kGap = 2;    // gap between two blocks

}  // namespace

BlockProgressBar::BlockProgressBar(QWidget* parent) : QWidget(parent) {}

void BlockProgressBar::setPosition(int position)
{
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
