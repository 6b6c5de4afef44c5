#include "pictures/pictures.h"

#include <QByteArray>
#include <QResource>
#include <QString>

namespace pictures {
namespace {

QPixmap Load(const QString& path, QImage (*decode)(QByteArrayView))
{
    const QResource resource(path);
    const QByteArray bytes = resource.uncompressedData();
    return QPixmap::fromImage(decode(bytes));
}

}  // namespace

const QPixmap& TitlePicture()
{
    static const QPixmap picture = Load(QStringLiteral(":/title.bmp"), DecodeBmp);
    return picture;
}

const QPixmap& PageBackground()
{
    static const QPixmap picture = Load(QStringLiteral(":/page_background.jpg"), DecodeJpeg);
    return picture;
}

const QPixmap& ResultsPicture()
{
    static const QPixmap picture = Load(QStringLiteral(":/results.jpg"), DecodeJpeg);
    return picture;
}

QIcon MainIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 72, 96, 128})
        icon.addFile(QStringLiteral(":/icon/mainicon-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace pictures
