#pragma once

#include <QBrush>
#include <QPainter>
#include <QPalette>
#include <QRect>

// A classic raised panel, as qDrawWinPanel draws it: a border of two rings
// one device pixel wide each (light and midlight on the top and left, shadow
// and dark on the bottom and right) and, given `fill`, the inside filled.
// Where the panel's edges lie on whole device pixels and it has room for both
// rings, the border is laid as filled rectangles, so it costs the same
// whatever the painter's clip, where qDrawWinPanel's lines are walked whole
// however little of them the clip lets through. Elsewhere qDrawWinPanel draws
// it: where a scale puts an edge between device pixels, Qt versions round it
// differently (6.4 rounds a scaled size, 6.8 drops its fraction).
void DrawRaisedPanel(QPainter& painter, const QRect& rect, const QPalette& palette, const QBrush* fill = nullptr);
