#include "pictures.h"

#include <QByteArray>
#include <QResource>
#include <QString>

#include <vector>

namespace pictures {
namespace {

constexpr int kIconSizes[] = {16, 32, 48, 64, 72, 96, 128};

QImage Decode(const QString& path, QImage (*decode)(QByteArrayView))
{
    const QResource resource(path);
    return decode(resource.uncompressedData());
}

QImage DecodeTitle() { return Decode(QStringLiteral(":/title.bmp"), DecodeBmp); }

// Qt's own PNG reader, named outright, and QIcon::addPixmap: QIcon::addFile
// would also look for icon-engine plugins and sniff each file's format.
std::vector<QImage> DecodeIconImages()
{
    std::vector<QImage> images;
    for (const int size : kIconSizes) {
        images.push_back(Decode(QStringLiteral(":/icon/mainicon-%1.png").arg(size),
                                [](QByteArrayView data) { return QImage::fromData(data, "PNG"); }));
    }
    return images;
}

}  // namespace

const QPixmap& TitlePicture()
{
    static const QPixmap picture = QPixmap::fromImage(DecodeTitle());
    return picture;
}

const QPixmap& PageBackground()
{
    static const QPixmap picture = QPixmap::fromImage(Decode(QStringLiteral(":/page_background.jpg"), DecodeJpeg));
    return picture;
}

const QPixmap& ResultsPicture()
{
    static const QPixmap picture = QPixmap::fromImage(Decode(QStringLiteral(":/results.jpg"), DecodeJpeg));
    return picture;
}

QIcon MainIcon()
{
    QIcon icon;
    for (const QImage& image : DecodeIconImages())
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

}  // namespace pictures
