// What the page container's raised panel costs to paint, whole and under the
// clip of one progress bar's repaint, at each scale the tests use: by
// DrawRaisedPanel (rectangles where the panel lies on whole device pixels,
// qDrawWinPanel elsewhere) and by qDrawWinPanel alone.
#include <qdrawutil.h>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <benchmark/benchmark.h>

#include <array>

#include "raised_panel.h"

namespace {

// The container's panel, and a progress bar's area on it (what a tick repaints).
const QRect kPanel(0, 28, 1282, 638);
const QRect kBarClip(22, 600, 330, 17);
constexpr std::array kRatios{1.0, 1.25, 1.5, 2.0};

void PaintPanel(benchmark::State& state)
{
    const double ratio = kRatios[std::size_t(state.range(0))];
    const bool qtAlone = state.range(1) != 0;
    const bool clipped = state.range(2) != 0;
    QImage image(QSize(1290, 670) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    const QPalette palette;
    const QBrush fill(QColor(230, 220, 210));
    QPainter painter(&image);
    if (clipped)
        painter.setClipRect(kBarClip);
    for (auto _ : state) {
        if (qtAlone)
            qDrawWinPanel(&painter, kPanel, palette, false, &fill);
        else
            DrawRaisedPanel(painter, kPanel, palette, &fill);
    }
    state.SetLabel(QStringLiteral("scale %1, %2, %3")
                       .arg(ratio)
                       .arg(qtAlone ? "qDrawWinPanel" : "DrawRaisedPanel")
                       .arg(clipped ? "one bar's clip" : "whole")
                       .toStdString());
}
BENCHMARK(PaintPanel)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1}})
    ->ArgNames({"scale", "qt", "clip"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
