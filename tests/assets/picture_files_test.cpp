// The pictures and the icon as stored: formats, sizes and colours, read with
// Qt's own image readers and our header readers, not with our decoders.
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include "icon_sizes.h"
#include "image_formats.h"

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString IconFile(int size) { return QStringLiteral(":/icon/mainicon-%1.png").arg(size); }

// Average of each channel over the rows first .. first + count - 1.
QList<double> AverageColour(const QImage& picture, int first, int count)
{
    // The cast of the scan lines to QRgb below needs 32 bits per pixel, whatever format the file
    // was loaded in.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    double r = 0, g = 0, b = 0;
    for (int y = first; y < first + count; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            r += qRed(row[x]);
            g += qGreen(row[x]);
            b += qBlue(row[x]);
        }
    }
    // The sums cover count whole rows, so they are divided by count times width; count must be
    // above zero.
    const double n = double(count) * image.width();
    return {r / n, g / n, b / n};
}

bool IsWhite(const QImage& image, const QRect& area)
{
    // QRect's bottom() and right() are the last row and column inside the area, hence <=. An area
    // of height 1 at row 659 has its bottom at 659.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

}  // namespace

// A failed QCOMPARE or QVERIFY returns from its slot at once, so the checks on size and count also
// guard the reads that come after them.
class PictureFilesTest : public QObject {
    Q_OBJECT

private slots:
    void jpegIsBaseline420Jfif11_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("density");
        QTest::addColumn<int>("targetBytes");
        // Units 0 means the densities give only the pixel's aspect ratio, here 1 to 1. Units 1 in
        // the next row means dots per inch, here 96.
        QTest::newRow("page background") << ":/page_background.jpg" << QSize(1280, 652) << 0 << 1 << 20048;
        QTest::newRow("results picture") << ":/results.jpg" << QSize(1279, 714) << 1 << 96 << 21946;
    }

    void jpegIsBaseline420Jfif11()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(int, units);
        QFETCH(int, density);
        QFETCH(int, targetBytes);
        const QByteArray data = ReadAll(path);
        const JpegHeaders headers = ReadJpegHeaders(data);
        // Baseline only: a progressive file would have 0xC2 here.
        QCOMPARE(headers.frameMarker, 0xC0);
        QCOMPARE(headers.precision, 8);
        QCOMPARE(QSize(headers.width, headers.height), size);
        // The first component is sampled 2 x 2 and the two colour components 1 x 1, so colour is
        // kept at half the resolution both ways, which is 4:2:0.
        QCOMPARE(headers.sampling, (QList<int>{0x22, 0x11, 0x11}));
        QVERIFY(headers.jfif);
        QCOMPARE(headers.jfifMajor, 1);
        QCOMPARE(headers.jfifMinor, 1);
        QCOMPARE(headers.densityUnits, units);
        QCOMPARE(headers.xDensity, density);
        QCOMPARE(headers.yDensity, density);
        // The file size may differ by a tenth, in whole bytes: for 20048 the margin is 2004, so
        // 18044 to 22052 bytes pass.
        QVERIFY2(qAbs(data.size() - targetBytes) <= targetBytes / 10,
                 qPrintable(QStringLiteral("%1 bytes").arg(data.size())));
    }

    void averageColour_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("title picture") << ":/title.bmp" << 0 << 660 << QList<double>{155, 177, 202};
        // The picture has 652 rows, so row 0 here and row 651 in the next entry are its outermost
        // ones, each averaged alone.
        QTest::newRow("page background, top edge") << ":/page_background.jpg" << 0 << 1 << QList<double>{218, 221, 224};
        QTest::newRow("page background, bottom edge")
            << ":/page_background.jpg" << 651 << 1 << QList<double>{249, 250, 253};
        QTest::newRow("results picture") << ":/results.jpg" << 0 << 714 << QList<double>{195, 208, 231};
    }

    void averageColour()
    {
        QFETCH(QString, path);
        QFETCH(int, firstRow);
        QFETCH(int, rowCount);
        QFETCH(QList<double>, expected);
        // The Windows build's Qt has no JPEG reader: one libjpeg, the program's own.
        if (path.endsWith(QLatin1String(".jpg")) && !QImageReader::supportedImageFormats().contains("jpeg"))
            QSKIP("this Qt reads no JPEG to average");
        const QImage image(path);
        QVERIFY(!image.isNull());
        // Returns red, green and blue in that order, matching the expected lists. Each channel may
        // be off by 3 levels, which leaves room for small differences between decoders.
        const QList<double> average = AverageColour(image, firstRow, rowCount);
        for (int c = 0; c < 3; ++c)
            QVERIFY2(qAbs(average[c] - expected[c]) <= 3.0,
                     qPrintable(QStringLiteral("channel %1: %2").arg(c).arg(average[c])));
    }

    void titleIsPlain24BitBottomUpBmp()
    {
        const QByteArray data = ReadAll(QStringLiteral(":/title.bmp"));
        // The header fields are not all aligned to their size, so they are read through
        // qFromLittleEndian and not by casting the pointer. It also makes the byte order of the
        // machine irrelevant.
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(data.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(data.constData() + at); };
        const auto i32 = [&](int at) { return qFromLittleEndian<qint32>(data.constData() + at); };
        // 1281 pixels take 3843 bytes, padded to 3844, so each row ends in one byte that belongs
        // to no pixel.
        const int stride = (1281 * 3 + 3) / 4 * 4;
        QCOMPARE(data.left(2), QByteArray("BM"));
        QCOMPARE(qsizetype(u32(2)), data.size());
        QCOMPARE(u32(14), 40u);  // BITMAPINFOHEADER
        QCOMPARE(i32(18), 1281);
        QCOMPARE(i32(22), 660);  // positive: bottom-up
        QCOMPARE(u16(26), 1);
        QCOMPARE(u16(28), 24);
        QCOMPARE(u32(30), 0u);  // BI_RGB, uncompressed
        // The pixel offset plus 3844 * 660 = 2537040 bytes must reach the end of the file exactly:
        // nothing is missing and nothing follows.
        QCOMPARE(qsizetype(u32(10)) + qsizetype(stride) * 660, data.size());
        // The first stored row is the bottom one, which is white; the top one is not.
        const QByteArray first = data.mid(u32(10), 1281 * 3);
        // Stored row 659 is the last in the file and so the top of the picture. Only 3843 bytes
        // are taken, which leaves the padding byte out of the comparison.
        const QByteArray last = data.mid(u32(10) + qsizetype(stride) * 659, 1281 * 3);
        QCOMPARE(first, QByteArray(1281 * 3, char(0xFF)));
        QVERIFY(last != QByteArray(1281 * 3, char(0xFF)));
    }

    void titleHasWhiteRightColumnsAndBottomRow()
    {
        const QImage image = QImage(QStringLiteral(":/title.bmp")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(1281, 660));
        // Columns 1275 to 1280, over the full height.
        QVERIFY(IsWhite(image, QRect(1275, 0, 6, 660)));
        QVERIFY(IsWhite(image, QRect(0, 659, 1281, 1)));
        // The white edges must be exactly this wide. Column 1274 is tested without the bottom row,
        // and row 658 without the right columns, so the known white parts stay out of both areas.
        QVERIFY(!IsWhite(image, QRect(1274, 0, 1, 659)));
        QVERIFY(!IsWhite(image, QRect(0, 658, 1275, 1)));
    }

    void iconHasSixImagesOf32BitsWithAlpha()
    {
        // The path is joined at compile time from the assets folder and names a file on disk,
        // unlike the ":/" resources used elsewhere in this class.
        const QList<IconImage> images = ReadIco(ReadAll(QStringLiteral(EXAM_ASSETS_DIR "/icon/mainicon.ico")));
        const QList<int> sizes{128, 96, 72, 64, 48, 32};
        // ReadIco returns an empty list for malformed data, so the test ends here in that case and
        // the indexing below stays in range. The order of the sizes matters too, as images come in
        // directory order.
        QCOMPARE(images.size(), sizes.size());
        for (int i = 0; i < sizes.size(); ++i) {
            const IconImage& icon = images[i];
            QCOMPARE(icon.width, sizes[i]);
            QCOMPARE(icon.height, sizes[i]);
            QCOMPARE(icon.bitCount, 32);
            QCOMPARE(icon.headerWidth, sizes[i]);
            // The header counts the colour rows and the mask rows together, so a 32-pixel image
            // says 64.
            QCOMPARE(icon.headerHeight, 2 * sizes[i]);
            QCOMPARE(icon.compression, 0);
            QVERIFY(icon.maskMatchesAlpha);
            // Transparent ground, an opaque monitor and soft edges between.
            QList<int> alphas(3);
            for (int y = 0; y < icon.height; ++y)
                for (int x = 0; x < icon.width; ++x) {
                    const int a = qAlpha(icon.image.pixel(x, y));
                    // Counts pixels by alpha: slot 0 for fully transparent, slot 2 for fully
                    // opaque and slot 1 for anything between, so alpha 128 goes to slot 1.
                    ++alphas[a == 0 ? 0 : a == 255 ? 2 : 1];
                }
            QVERIFY(alphas[0] > 0 && alphas[1] > 0 && alphas[2] > 0);
            // The ICO and the PNG of the same size are the same picture.
            QCOMPARE(icon.image, QImage(IconFile(sizes[i])).convertToFormat(QImage::Format_ARGB32));
        }
    }

    void pngIconHasItsSizeAndAlpha_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : pictures::kIconSizes)
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    void pngIconHasItsSizeAndAlpha()
    {
        QFETCH(int, size);
        const QImage image(IconFile(size));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
        // Both top corners must be fully transparent, since an alpha channel may be present and
        // still be opaque throughout.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size - 1, 0)), 0);
        // The middle of the screen glows golden-orange.
        const QRgb glow = image.pixel(int(size * 0.506), int(size * 0.369));
        // The point is given as a share of the side, so it marks the same spot at every size: (16,
        // 11) for 32 and (64, 47) for 128.
        QCOMPARE(qAlpha(glow), 255);
        QVERIFY2(qRed(glow) > 150 && qRed(glow) >= qGreen(glow) && qGreen(glow) > qBlue(glow),
                 qPrintable(QString::number(glow, 16)));
    }
};

QTEST_MAIN(PictureFilesTest)
#include "picture_files_test.moc"
