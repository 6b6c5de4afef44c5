#pragma once

#include <QByteArray>
#include <QImage>

#include <span>

namespace pictures {

// A picture laid out as the screen takes it: a 16-byte header (the tag
// "PXL1", then width, height and QImage::Format as little-endian 32-bit
// numbers) and the rows top to bottom, 4 bytes a pixel, with no padding.
// The program carries its pictures this way and paints them in place.

// The blob of a 32-bit image (RGB32 or premultiplied ARGB32); empty for
// any other image.
QByteArray ToPixelBlob(const QImage& image);

// A read-only image over the blob's own bytes, which must outlive it and be
// 4-byte aligned; a null image when the blob is malformed.
QImage ImageInPlace(std::span<const unsigned char> blob);

}  // namespace pictures
