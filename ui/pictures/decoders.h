#pragma once

#include <QByteArrayView>
#include <QImage>

namespace pictures {

// A JPEG as QImage::Format_RGB32; a null image when the data are damaged,
// cut short or not a JPEG at all.
QImage DecodeJpeg(QByteArrayView data);

// A 24-bit uncompressed BMP, rows bottom-up or top-down, as
// QImage::Format_RGB32; a null image for anything else or anything malformed.
QImage DecodeBmp(QByteArrayView data);

}  // namespace pictures
