// Build-time tool: lays out one of the program's pictures as the pixels the
// screen takes (see pixel_blob.h), so that the program shows it from its own
// read-only pages with no decoding and no copy.
//
//   picture_pixels bmp|png <input> <output>
#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <cstdio>
#include <cstring>

#include "decoders.h"
#include "pixel_blob.h"

namespace {

QImage Read(const char* kind, const QByteArray& data)
{
    if (std::strcmp(kind, "bmp") == 0)
        return pictures::DecodeBmp(data);
    if (std::strcmp(kind, "png") == 0)
        return QImage::fromData(data, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return {};
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: picture_pixels bmp|png <input> <output>\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[2]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "picture_pixels: cannot read %s\n", argv[2]);
        return 1;
    }
    const QByteArray blob = pictures::ToPixelBlob(Read(argv[1], input.readAll()));
    if (blob.isEmpty()) {
        std::fprintf(stderr, "picture_pixels: %s is not a picture of kind %s\n", argv[2], argv[1]);
        return 1;
    }
    // All or nothing: a blob cut short must not look up to date to the build.
    QSaveFile output(QString::fromLocal8Bit(argv[3]));
    if (!output.open(QIODevice::WriteOnly) || output.write(blob) != blob.size() || !output.commit()) {
        std::fprintf(stderr, "picture_pixels: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
