// Decoding each built-in picture from its resource bytes, and the icon.
#include <QResource>

#include <benchmark/benchmark.h>

#include "pictures.h"

namespace {

QByteArray ResourceBytes(const QString& path) { return QResource(path).uncompressedData(); }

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
