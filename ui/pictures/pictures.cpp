/*
 * Serves the large pictures from function-local statics, so each is made on its first call and
 * later calls return the same object, a null image included if decoding failed. MainIcon instead
 * assembles a new icon on each call.
 */
#include "pictures.h"

#include <QPixmap>
#include <QResource>
#include <QString>

#include "embedded_pixels.h"
#include "pixel_blob.h"

namespace pictures {
namespace {

QImage DecodeJpegResource(const QString& path) { return DecodeJpeg(QResource(path).uncompressedData()); }

}  // namespace

const QImage& TitlePicture()
{
    // Wraps the embedded bytes without copying them; they last as long as the program.
    static const QImage picture = ImageInPlace(TitlePixels());
    return picture;
}

const QImage& PageBackground()
{
    static const QImage picture = DecodeJpegResource(QStringLiteral(":/page_background.jpg"));
    return picture;
}

const QImage& ResultsPicture()
{
    static const QImage picture = DecodeJpegResource(QStringLiteral(":/results.jpg"));
    return picture;
}

QIcon MainIcon()
{
    QIcon icon;
    for (const std::span<const unsigned char> blob : IconImages())
        icon.addPixmap(QPixmap::fromImage(ImageInPlace(blob)));
    return icon;
}

}  // namespace pictures
