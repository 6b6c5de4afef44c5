#include "raised_panel.h"

#include <QPaintDevice>

void DrawRaisedPanel(QPainter& painter, const QRect& rect, const QPalette& palette, const QBrush* fill)
{
    int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    if (w < 2 || h < 2)
        return;
    painter.save();
    // The rings are one device pixel wide on any screen.
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (!qFuzzyCompare(ratio, qreal(1))) {
        painter.scale(1 / ratio, 1 / ratio);
        x = qRound(ratio * x);
        y = qRound(ratio * y);
        w = qRound(ratio * w);
        h = qRound(ratio * h);
    }
    const auto line = [&painter](int left, int top, int width, int height, const QColor& colour) {
        if (width > 0 && height > 0)
            painter.fillRect(QRect(left, top, width, height), colour);
    };
    line(x, y, 1, h - 1, palette.light().color());
    line(x + 1, y, w - 2, 1, palette.light().color());
    line(x, y + h - 1, w, 1, palette.shadow().color());
    line(x + w - 1, y, 1, h - 1, palette.shadow().color());
    if (w > 4 && h > 4) {
        line(x + 1, y + 1, 1, h - 3, palette.midlight().color());
        line(x + 2, y + 1, w - 4, 1, palette.midlight().color());
        line(x + 1, y + h - 2, w - 2, 1, palette.dark().color());
        line(x + w - 2, y + 1, 1, h - 3, palette.dark().color());
        if (fill)
            painter.fillRect(QRect(x + 2, y + 2, w - 4, h - 4), *fill);
    }
    painter.restore();
}
