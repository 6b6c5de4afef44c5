/*
 * Decodes in two steps: ReadLayout turns the headers into a BmpLayout and accepts it only if the
 * rows fit the data, then DecodeBmp copies pixels with no bounds checks of its own. The copy is
 * therefore valid only after ReadLayout has returned true. Sizes stay 64-bit until they are
 * checked, so hostile or damaged headers cannot overflow the sums.
 */
#include "decoders.h"

#include <QtEndian>

#include <cstdint>

namespace pictures {
namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr qsizetype kInfoHeaderSize = 40;
constexpr std::int64_t kMaxSide = 16384;

struct BmpLayout {
    std::int64_t pixelOffset = 0;
    std::int64_t width = 0;
    std::int64_t rows = 0;
    std::int64_t stride = 0;
    bool bottomUp = true;
};

// The caller must know that the bytes lie inside the data; the offset need not be aligned.
template <typename T>
T Read(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<T>(data.data() + at);
}

// Checks the headers and that every row lies inside the data.
bool ReadLayout(QByteArrayView data, BmpLayout& layout)
{
    if (data.size() < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::int64_t infoSize = Read<quint32>(data, 14);
    const std::int64_t height = Read<qint32>(data, 22);
    const bool plain24 = Read<quint16>(data, 26) == 1 && Read<quint16>(data, 28) == 24 && Read<quint32>(data, 30) == 0;
    layout.pixelOffset = Read<quint32>(data, 10);
    layout.width = Read<qint32>(data, 18);
    // A negative height means rows stored top-down. In 64 bits even the lowest 32-bit value can be
    // negated.
    layout.rows = height < 0 ? -height : height;
    layout.bottomUp = height > 0;
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, stored as 16.
    layout.stride = (layout.width * 3 + 3) / 4 * 4;
    return plain24 && infoSize >= kInfoHeaderSize && layout.width > 0 && layout.width <= kMaxSide && layout.rows > 0 &&
           layout.rows <= kMaxSide && layout.pixelOffset >= kFileHeaderSize + infoSize &&
           layout.pixelOffset + layout.stride * layout.rows <= data.size();
}

}  // namespace

QImage DecodeBmp(QByteArrayView data)
{
    BmpLayout layout;
    if (!ReadLayout(data, layout))
        return {};
    const int width = static_cast<int>(layout.width);
    const int rows = static_cast<int>(layout.rows);
    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const auto* pixels = reinterpret_cast<const uchar*>(data.data()) + layout.pixelOffset;
    for (int y = 0; y < rows; ++y) {
        // With 3 rows bottom-up, y = 0 reads stored row 2.
        const uchar* bgr = pixels + layout.stride * (layout.bottomUp ? rows - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, bgr += 3)
            out[x] = qRgb(bgr[2], bgr[1], bgr[0]);
    }
    return image;
}

}  // namespace pictures
