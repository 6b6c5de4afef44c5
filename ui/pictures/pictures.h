#pragma once

#include <QByteArrayView>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace pictures {

// The pictures built into the program. Each is decoded on first use and the
// one copy is shared by every box that shows it. A QGuiApplication must exist.
const QPixmap& TitlePicture();
const QPixmap& PageBackground();
const QPixmap& ResultsPicture();

// A JPEG as QImage::Format_RGB32; a null image when the data are damaged,
// cut short or not a JPEG at all.
QImage DecodeJpeg(QByteArrayView data);

// A 24-bit uncompressed BMP, rows bottom-up or top-down, as
// QImage::Format_RGB32; a null image for anything else or anything malformed.
QImage DecodeBmp(QByteArrayView data);

// The program icon, from its images of 16 to 128 pixels.
QIcon MainIcon();

}  // namespace pictures
