// The title picture taken from the program's data and painted; decoding the
// JPEGs from their resource bytes and the title BMP (as the build does); the icon.
#include <QPainter>
#include <QResource>

#include <benchmark/benchmark.h>

#include "embedded_pixels.h"
#include "pictures.h"
#include "pixel_blob.h"

namespace {

QByteArray ResourceBytes(const QString& path) { return QResource(path).uncompressedData(); }

void TitleInPlace(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pictures::ImageInPlace(pictures::TitlePixels()).constBits());
}
BENCHMARK(TitleInPlace);

// What the title page's picture box does when painted: the page area of it.
void PaintTitle(benchmark::State& state)
{
    QImage page(1274, 634, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&page);
        painter.drawImage(0, 0, pictures::TitlePicture());
    }
}
BENCHMARK(PaintTitle)->Unit(benchmark::kMillisecond);

void DecodeTitleBmp(benchmark::State& state)
{
    const QByteArray bytes = ResourceBytes(QStringLiteral(":/title.bmp"));
    for (auto _ : state)
        benchmark::DoNotOptimize(pictures::DecodeBmp(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(DecodeTitleBmp)->Unit(benchmark::kMillisecond);

void DecodeJpeg(benchmark::State& state, const QString& path)
{
    const QByteArray bytes = ResourceBytes(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(pictures::DecodeJpeg(bytes));
}
BENCHMARK_CAPTURE(DecodeJpeg, PageBackground, QStringLiteral(":/page_background.jpg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeJpeg, Results, QStringLiteral(":/results.jpg"))->Unit(benchmark::kMillisecond);

// Building the icon and asking it for the window manager's sizes.
void MainIcon(benchmark::State& state)
{
    for (auto _ : state) {
        const QIcon icon = pictures::MainIcon();
        for (const int size : {16, 32, 48})
            benchmark::DoNotOptimize(icon.pixmap(size));
    }
}
BENCHMARK(MainIcon)->Unit(benchmark::kMillisecond);

}  // namespace
