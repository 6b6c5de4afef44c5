/*
 * Draws a panel's border and inside straight in device pixels. The position and size are scaled by
 * the paint device's ratio; when all four come out whole and leave room for two rings, strips are
 * filled with the painter scaled back by that ratio. Otherwise qDrawWinPanel gets the rectangle as
 * it came.
 */
#include "raised_panel.h"

#include <qdrawutil.h>
#include <QPaintDevice>

#include <optional>

namespace {

// `value` scaled to device pixels, if it lands on a whole one.
std::optional<int> WholeDevicePixels(int value, qreal ratio)
{
    const qreal scaled = value * ratio;
    const int whole = qRound(scaled);
    // At a ratio of 1.5, 10 becomes 15 and is kept; 5 becomes 7.5, rounds to 8 and is refused.
    if (!qFuzzyIsNull(scaled - whole))
        return std::nullopt;
    return whole;
}

}  // namespace

void DrawRaisedPanel(QPainter& painter, const QRect& rect, const QPalette& palette, const QBrush* fill)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const auto x = WholeDevicePixels(rect.x(), ratio), y = WholeDevicePixels(rect.y(), ratio);
    const auto w = WholeDevicePixels(rect.width(), ratio), h = WholeDevicePixels(rect.height(), ratio);
    // Two rings take two pixels on each side, so a side of 4 or less has no inside.
    if (!x || !y || !w || !h || *w <= 4 || *h <= 4) {
        qDrawWinPanel(&painter, rect, palette, false, fill);
        return;
    }
    painter.save();
    // The rings are one device pixel wide on any screen.
    if (!qFuzzyCompare(ratio, qreal(1)))
        painter.scale(1 / ratio, 1 / ratio);
    const auto line = [&painter](int left, int top, int width, int height, const QColor& colour) {
        painter.fillRect(QRect(left, top, width, height), colour);
    };
    // The strips of a ring meet but never overlap: the light ones stop a pixel short, leaving the
    // top right and bottom left corners to the shadow.
    line(*x, *y, 1, *h - 1, palette.light().color());
    line(*x + 1, *y, *w - 2, 1, palette.light().color());
    line(*x, *y + *h - 1, *w, 1, palette.shadow().color());
    line(*x + *w - 1, *y, 1, *h - 1, palette.shadow().color());
    line(*x + 1, *y + 1, 1, *h - 3, palette.midlight().color());
    line(*x + 2, *y + 1, *w - 4, 1, palette.midlight().color());
    line(*x + 1, *y + *h - 2, *w - 2, 1, palette.dark().color());
    line(*x + *w - 2, *y + 1, 1, *h - 3, palette.dark().color());
    if (fill)
        painter.fillRect(QRect(*x + 2, *y + 2, *w - 4, *h - 4), *fill);
    painter.restore();
}
