#include "pictures/pictures.h"

#include <QByteArray>
#include <QResource>
#include <QString>

#include <future>
#include <system_error>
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

// Work handed to StartDecoding's threads. Only the GUI thread touches these.
struct EarlyDecoding {
    std::future<QImage> title;
    std::future<std::vector<QImage>> icon;
    bool titleTaken = false;
};

EarlyDecoding& Early()
{
    static EarlyDecoding early;
    return early;
}

QImage TakeTitleImage()
{
    EarlyDecoding& early = Early();
    early.titleTaken = true;
    return early.title.valid() ? early.title.get() : DecodeTitle();
}

std::vector<QImage> TakeIconImages()
{
    std::future<std::vector<QImage>>& icon = Early().icon;
    return icon.valid() ? icon.get() : DecodeIconImages();
}

}  // namespace

void StartDecoding()
{
    EarlyDecoding& early = Early();
    try {
        if (!early.title.valid() && !early.titleTaken)
            early.title = std::async(std::launch::async, DecodeTitle);
        if (!early.icon.valid())
            early.icon = std::async(std::launch::async, DecodeIconImages);
    } catch (const std::system_error&) {
        // No thread to be had: each picture is decoded where it is first used.
    }
}

const QPixmap& TitlePicture()
{
    static const QPixmap picture = QPixmap::fromImage(TakeTitleImage());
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
    for (const QImage& image : TakeIconImages())
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

}  // namespace pictures
