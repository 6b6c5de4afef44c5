/*
 * Picks header fields out of JPEG files and whole images out of ICO files by reading their bytes
 * at fixed offsets. Each public reader checks the signature, walks the segments or directory
 * entries and passes each piece of interest to a helper that fills the result struct. They end
 * differently on bad data: the JPEG walk stops and returns what it has gathered so far, while one
 * bad icon entry empties the whole list.
 */
#include "image_formats.h"

#include <QtEndian>

namespace {

// The cast matters where plain char is signed: 0xFF would otherwise read as -1 and no marker would
// match.
int Byte(QByteArrayView data, qsizetype at) { return static_cast<unsigned char>(data[at]); }

int BigEndian16(QByteArrayView data, qsizetype at) { return Byte(data, at) << 8 | Byte(data, at + 1); }

template <typename T>
T Little(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<T>(data.data() + at);
}

void ReadApp0(QByteArrayView segment, JpegHeaders& headers)
{
    if (segment.size() < 14 || segment.first(5) != QByteArrayView("JFIF\0", 5))
        return;
    headers.jfif = true;
    headers.jfifMajor = Byte(segment, 5);
    headers.jfifMinor = Byte(segment, 6);
    headers.densityUnits = Byte(segment, 7);
    headers.xDensity = BigEndian16(segment, 8);
    headers.yDensity = BigEndian16(segment, 10);
}

void ReadFrame(int marker, QByteArrayView segment, JpegHeaders& headers)
{
    headers.frameMarker = marker;
    headers.precision = Byte(segment, 0);
    headers.height = BigEndian16(segment, 1);
    headers.width = BigEndian16(segment, 3);
    const int components = Byte(segment, 5);
    // Each component takes three bytes from offset 6 and the middle one holds its sampling
    // factors. The loop also ends with the segment, whatever the component count says.
    for (int i = 0; i < components && 6 + 3 * i + 2 < segment.size(); ++i)
        headers.sampling.append(Byte(segment, 6 + 3 * i + 1));
}

bool ReadIconImage(QByteArrayView data, qsizetype entry, IconImage& icon)
{
    // The directory keeps each side in one byte, so 256 is stored as 0.
    icon.width = Byte(data, entry) == 0 ? 256 : Byte(data, entry);
    icon.height = Byte(data, entry + 1) == 0 ? 256 : Byte(data, entry + 1);
    icon.bitCount = Little<quint16>(data, entry + 6);
    const qsizetype size = Little<quint32>(data, entry + 8);
    const qsizetype offset = Little<quint32>(data, entry + 12);
    if (offset + size > data.size() || size < 40)
        return false;
    const QByteArrayView body = data.sliced(offset, size);
    icon.headerWidth = Little<qint32>(body, 4);
    icon.headerHeight = Little<qint32>(body, 8);
    icon.compression = static_cast<int>(Little<quint32>(body, 16));
    const int w = icon.width;
    const int h = icon.height;
    // The mask has one bit per pixel, with rows padded to four bytes: width 72 gives 103 / 32 * 4
    // = 12.
    const qsizetype maskStride = (w + 31) / 32 * 4;
    // The size must match exactly: a 32 x 32 image takes 40 + 4096 + 128 = 4264 bytes.
    if (icon.bitCount != 32 || size != 40 + qsizetype(w) * h * 4 + maskStride * h)
        return false;
    icon.image = QImage(w, h, QImage::Format_ARGB32);
    icon.maskMatchesAlpha = true;
    for (int row = 0; row < h; ++row) {
        const int y = h - 1 - row;  // rows are stored bottom-up
        const qsizetype colour = 40 + qsizetype(row) * w * 4;
        const qsizetype mask = 40 + qsizetype(w) * h * 4 + row * maskStride;
        for (int x = 0; x < w; ++x) {
            const qsizetype p = colour + x * 4;
            const int alpha = Byte(body, p + 3);
            icon.image.setPixel(x, y, qRgba(Byte(body, p + 2), Byte(body, p + 1), Byte(body, p), alpha));
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
            const bool masked = (Byte(body, mask + x / 8) >> (7 - x % 8)) & 1;
            icon.maskMatchesAlpha = icon.maskMatchesAlpha && masked == (alpha == 0);
        }
    }
    return true;
}

}  // namespace

JpegHeaders ReadJpegHeaders(QByteArrayView data)
{
    JpegHeaders headers;
    if (data.size() < 4 || BigEndian16(data, 0) != 0xFFD8)
        return headers;
    qsizetype at = 2;
    while (at + 4 <= data.size() && Byte(data, at) == 0xFF) {
        const int marker = Byte(data, at + 1);
        const int length = BigEndian16(data, at + 2);
        if (marker == 0xDA || at + 2 + length > data.size())
            break;
        const QByteArrayView segment = data.sliced(at + 4, length - 2);
        // 0xC4, 0xC8 and 0xCC lie in the range of frame markers but start no frame, so they are
        // passed over.
        if (marker == 0xE0)
            ReadApp0(segment, headers);
        else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            ReadFrame(marker, segment, headers);
        // The length counts its own two bytes but not the marker's two, hence + 2 here and - 2 for
        // the payload.
        at += 2 + length;
    }
    return headers;
}

QList<IconImage> ReadIco(QByteArrayView data)
{
    if (data.size() < 6 || Little<quint16>(data, 0) != 0 || Little<quint16>(data, 2) != 1)
        return {};
    const int count = Little<quint16>(data, 4);
    if (6 + 16 * count > data.size())
        return {};
    QList<IconImage> images;
    for (int i = 0; i < count; ++i) {
        IconImage icon;
        if (!ReadIconImage(data, 6 + 16 * i, icon))
            return {};
        images.append(icon);
    }
    return images;
}
