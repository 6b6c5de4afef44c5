/*
 * Writes and reads one format: ToPixelBlob serialises an image, and ImageInPlace checks such a
 * blob and wraps its pixels without copying. Both use the same header layout and the same
 * Supported test, so a change to either side must be matched on the other.
 */
#include "pixel_blob.h"

#include <QtEndian>

#include <cstdint>

namespace pictures {
namespace {

constexpr char kTag[4] = {'P', 'X', 'L', '1'};
constexpr std::size_t kHeaderSize = 16;
constexpr int kMaxSide = 16384;

bool Supported(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// Counts in 4-byte units from the start of the blob: index 0 is the tag, 1 to 3 are the numbers.
quint32 Field(std::span<const unsigned char> blob, std::size_t index)
{
    return qFromLittleEndian<quint32>(blob.data() + 4 * index);
}

}  // namespace

QByteArray ToPixelBlob(const QImage& image)
{
    if (image.isNull() || !Supported(image.format()))
        return {};
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    // May start uninitialised because the header and rows below fill every byte: a 2 by 3 image
    // takes 16 + 24 = 40.
    QByteArray blob(kHeaderSize + rowBytes * image.height(), Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(blob.data());
    std::copy(std::begin(kTag), std::end(kTag), out);
    qToLittleEndian<quint32>(quint32(image.width()), out + 4);
    qToLittleEndian<quint32>(quint32(image.height()), out + 8);
    qToLittleEndian<quint32>(quint32(image.format()), out + 12);
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), rowBytes, out + kHeaderSize + rowBytes * y);
    return blob;
}

QImage ImageInPlace(std::span<const unsigned char> blob)
{
    // The size test must come first, as the tag comparison and the field reads rely on a whole
    // header.
    if (blob.size() < kHeaderSize || !std::equal(std::begin(kTag), std::end(kTag), blob.begin()) ||
        reinterpret_cast<std::uintptr_t>(blob.data()) % 4 != 0)
        return {};
    const quint32 width = Field(blob, 1);
    const quint32 height = Field(blob, 2);
    const auto format = static_cast<QImage::Format>(Field(blob, 3));
    // The side limits keep the product at 2^30 bytes at most, so it cannot wrap; a blob too long
    // is refused as well as one too short.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || !Supported(format) ||
        blob.size() != kHeaderSize + std::size_t(width) * height * 4)
        return {};
    return QImage(blob.data() + kHeaderSize, int(width), int(height), int(width) * 4, format);
}

}  // namespace pictures
