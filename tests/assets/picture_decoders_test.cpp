// Our JPEG and BMP decoders, the shared pictures and the program icon.
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <span>
#include <vector>

#include "icon_sizes.h"
#include "pictures.h"
#include "pixel_blob.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put32(QByteArray& data, int at, quint32 value) { qToLittleEndian(value, data.data() + at); }

// A 24-bit BMP of the given pixels, listed row by row from the top.
QByteArray MakeBmp(int width, const QList<QRgb>& pixels, bool topDown)
{
    // The height follows from the pixel count, so the list must hold whole rows.
    const int height = int(pixels.size()) / width;
    // BMP rows are padded to a multiple of four bytes: width 3 needs 9 bytes and takes 12, width 5
    // needs 15 and takes 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. The zero fill also supplies the
    // row padding and the fields not set below, among them compression 0 (none).
    QByteArray data(54 + stride * height, '\0');
    data[0] = 'B';
    data[1] = 'M';
    Put32(data, 2, quint32(data.size()));
    Put32(data, 10, 54);
    Put32(data, 14, 40);
    Put32(data, 18, quint32(width));
    // A negative height marks rows stored from the top. The cast to quint32 keeps the two's
    // complement bits.
    Put32(data, 22, quint32(topDown ? -height : height));
    qToLittleEndian<quint16>(1, data.data() + 26);
    qToLittleEndian<quint16>(24, data.data() + 28);
    for (int y = 0; y < height; ++y) {
        // In a bottom-up file of height 2, picture row 0 is stored as row 1.
        const int stored = topDown ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels[y * width + x];
            char* bgr = data.data() + 54 + stored * stride + x * 3;
            // The file keeps the channels in the order blue, green, red.
            bgr[0] = char(qBlue(p));
            bgr[1] = char(qGreen(p));
            bgr[2] = char(qRed(p));
        }
    }
    return data;
}

QByteArray SmallBmp()
{
    // 3 x 2 pixels, bottom-up: two rows of 12 bytes after the headers, 78 bytes in all. The rows
    // of malformed data start from this valid file and spoil one thing or another.
    return MakeBmp(3, {0xff102030, 0xff405060, 0xff708090, 0xffa0b0c0, 0xffd0e0f0, 0xff010203}, false);
}

// Takes its own copy of the data, so the caller's good file stays intact and can be patched again
// for the next row.
QByteArray Patched(QByteArray data, int at, quint32 value)
{
    Put32(data, at, value);
    return data;
}

// A blob in 4-byte aligned storage, as the program's read-only data holds it.
class AlignedBlob {
public:
    // The word count is rounded up, so 17 bytes take 5 words. size_ keeps the exact length, so
    // that a blob one byte short or long still looks that way to the reader.
    explicit AlignedBlob(const QByteArray& blob) : words_((blob.size() + 3) / 4), size_(std::size_t(blob.size()))
    {
        // An empty vector may return a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (size_ > 0)
            std::memcpy(words_.data(), blob.constData(), size_);
    }
    // The span points into words_, so it is valid only while this object lives.
    std::span<const unsigned char> bytes() const
    {
        return {reinterpret_cast<const unsigned char*>(words_.data()), size_};
    }

private:
    std::vector<quint32> words_;
    std::size_t size_;
};

// The file mapped at `address` and the mapping's permissions as Linux writes
// them ("r--p": read-only, private), from /proc/self/maps: "[heap]" or ""
// (anonymous) for memory the program made. On Windows the module that holds
// the address and its pages' protection, in the same form.
#ifdef Q_OS_WIN
QPair<QString, QString> MappingOf(const void* address)
{
    MEMORY_BASIC_INFORMATION region{};
    // MEM_IMAGE means pages mapped from an executable or DLL. Heap memory fails this test and
    // gives an empty pair.
    if (!VirtualQuery(address, &region, sizeof region) || region.Type != MEM_IMAGE)
        return {};
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH];
    // The first flag makes the call take the second argument as an address inside a module, not as
    // a name. The second leaves the module's reference count alone, so there is nothing to free
    // afterwards.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module) ||
        !GetModuleFileNameW(module, path, MAX_PATH))
        return {};
    const QString file = QString::fromWCharArray(path);
    switch (region.Protect) {
    case PAGE_READONLY: return {file, QStringLiteral("r--p")};
    // Copy-on-write pages count as writable: a write succeeds and gives the process its own copy
    // of the page.
    case PAGE_READWRITE:
    case PAGE_WRITECOPY: return {file, QStringLiteral("rw-p")};
    case PAGE_EXECUTE_READ: return {file, QStringLiteral("r-xp")};
    default: return {file, QStringLiteral("?")};
    }
}
#else
QPair<QString, QString> MappingOf(const void* address)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const auto at = reinterpret_cast<quintptr>(address);
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // The columns are padded with blanks, so they are squeezed before the split. Field 0 is
        // the address range, field 1 the permissions and field 5 the path; value() gives an empty
        // array where an anonymous mapping has no path.
        const QList<QByteArray> fields = line.simplified().split(' ');
        const QList<QByteArray> range = fields.value(0).split('-');
        // The bounds are hexadecimal and the end address is exclusive, so an address on the border
        // belongs to the next mapping. The size test skips the empty piece after the last newline.
        if (range.size() == 2 && range[0].toULongLong(nullptr, 16) <= at && at < range[1].toULongLong(nullptr, 16))
            return {QString::fromLocal8Bit(fields.value(5)), QString::fromLatin1(fields.value(1))};
    }
    return {};
}
#endif

// Largest and mean difference of any channel between two pictures of one size.
QPair<int, double> Difference(const QImage& a, const QImage& b)
{
    // One common 32-bit format lets the loops read whole QRgb values; alpha is left out of the
    // comparison. The loops take their bounds from the first picture, so callers compare the sizes
    // beforehand.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    double total = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            for (const int shift : {0, 8, 16}) {
                // Shifts 0, 8 and 16 pick blue, green and red. The int casts come before the
                // subtraction because an unsigned difference would wrap round when the second
                // value is larger.
                const int d = qAbs(int((p[col] >> shift) & 0xff) - int((q[col] >> shift) & 0xff));
                largest = qMax(largest, d);
                total += d;
            }
    }
    return {largest, total / (3.0 * x.width() * x.height())};
}

using Picture = const QImage& (*)();
// The rows of picturesAreDecodedOnceAndShared_data refer to these by index, so the order here must
// match the numbers there.
const Picture kPictures[] = {pictures::TitlePicture, pictures::PageBackground, pictures::ResultsPicture};

}  // namespace

// Qt Test runs each slot on its own and stops it at the first failed QCOMPARE or QVERIFY. Checks
// on size or format therefore stand before the checks that rely on them.
class PictureDecodersTest : public QObject {
    Q_OBJECT

private slots:
    void jpegDecoderAgreesWithQt_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("page background") << ":/page_background.jpg";
        QTest::newRow("results picture") << ":/results.jpg";
    }

    void jpegDecoderAgreesWithQt()
    {
        // The Windows build's Qt has no JPEG reader: one libjpeg, the program's own.
        if (!QImageReader::supportedImageFormats().contains("jpeg"))
            QSKIP("this Qt reads no JPEG to compare with");
        QFETCH(QString, path);
        const QImage ours = pictures::DecodeJpeg(ReadAll(path));
        const QImage qts(path);
        QCOMPARE(ours.format(), QImage::Format_RGB32);
        QCOMPARE(ours.size(), qts.size());
        const auto [largest, mean] = Difference(ours, qts);
        // JPEG decoders may round differently, so equality is not asked for. No channel of any
        // pixel may be off by more than 4 of 255, and the mean must stay under 0.5, which rules
        // out a slight shift over the whole picture.
        QVERIFY2(largest <= 4 && mean < 0.5, qPrintable(QStringLiteral("%1 / %2").arg(largest).arg(mean)));
    }

    void jpegDecoderRefusesDamagedData_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray background = ReadAll(QStringLiteral(":/page_background.jpg"));
        const QByteArray results = ReadAll(QStringLiteral(":/results.jpg"));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray(5000, '\x5a');
        QTest::newRow("start marker only") << QByteArray("\xff\xd8");
        // This row and the two cut ones begin as real JPEG files and end too early. libjpeg itself
        // only warns about missing data and fills in the rest, so the decoder has to turn that
        // into a null image and not return a partly filled picture.
        QTest::newRow("headers only") << background.left(700);
        QTest::newRow("cut in half") << background.left(background.size() / 2);
        QTest::newRow("cut at nine tenths") << results.left(results.size() * 9 / 10);
        QTest::newRow("a bitmap") << SmallBmp();
    }

    void jpegDecoderRefusesDamagedData()
    {
        QFETCH(QByteArray, data);
        QVERIFY(pictures::DecodeJpeg(data).isNull());
    }

    void bmpDecoderAgreesWithQtOnTitle()
    {
        const QImage ours = pictures::DecodeBmp(ReadAll(QStringLiteral(":/title.bmp")));
        QCOMPARE(ours.format(), QImage::Format_RGB32);
        // Uncompressed pixels leave no room for rounding, so the match must be exact. Qt's picture
        // is converted first because images of different formats do not compare as equal.
        QCOMPARE(ours, QImage(QStringLiteral(":/title.bmp")).convertToFormat(QImage::Format_RGB32));
    }

    void bmpDecoderReadsRowOrderAndPadding_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("topDown");
        // Widths 1 to 5 need 1, 2, 3, 0 and 1 padding bytes, so every possible padding occurs in
        // both row orders.
        for (const int width : {1, 2, 3, 4, 5})
            for (const bool topDown : {false, true})
                QTest::addRow("width %d, %s", width, topDown ? "top-down" : "bottom-up") << width << topDown;
    }

    void bmpDecoderReadsRowOrderAndPadding()
    {
        QFETCH(int, width);
        QFETCH(bool, topDown);
        // Red grows by 11 from pixel to pixel, up to 154 for the largest width, so no two pixels
        // are alike and a swapped row or column shows. The other channels follow different
        // formulas, which exposes swapped channels.
        QList<QRgb> pixels;
        for (int i = 0; i < width * 3; ++i)
            pixels.append(qRgb(i * 11, 255 - i * 7, (i * 53) % 256));
        const QImage image = pictures::DecodeBmp(MakeBmp(width, pixels, topDown));
        QCOMPARE(image.size(), QSize(width, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                QCOMPARE(image.pixel(x, y), pixels[y * width + x]);
    }

    void bmpDecoderRefusesMalformedData_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = SmallBmp();
        const QByteArray title = ReadAll(QStringLiteral(":/title.bmp"));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a bitmap") << QByteArray(200, 'x');
        QTest::newRow("headers only") << good.left(54);
        // The missing byte is only padding: a row of three pixels ends in three such bytes. The
        // decoder must ask for complete rows all the same.
        QTest::newRow("one byte short") << good.chopped(1);
        QTest::newRow("title cut short") << title.chopped(1000);
        QTest::newRow("32 bits per pixel") << Patched(good, 28, 0x00010020);
        // Offset 30 holds the compression; 1 stands for 8-bit run-length encoding.
        QTest::newRow("run-length encoded") << Patched(good, 30, 1);
        QTest::newRow("zero width") << Patched(good, 18, 0);
        QTest::newRow("zero height") << Patched(good, 22, 0);
        // Three bytes per pixel at this width no longer fit in 32 bits, so the row size must be
        // bounded or computed in a wider type.
        QTest::newRow("huge width") << Patched(good, 18, 0x7fffffff);
        QTest::newRow("negative width") << Patched(good, 18, quint32(-3));
        // In 32 bits this offset plus the 24 bytes of pixels would wrap round to 8 and seem to lie
        // inside the file.
        QTest::newRow("pixels past the end") << Patched(good, 10, 0xfffffff0);
        // Enough bytes follow offset 20 to fill the picture, so only a check against the end of
        // the headers refuses this one.
        QTest::newRow("pixels inside the headers") << Patched(good, 10, 20);
        // 12 is the size of the older BITMAPCOREHEADER, which lays out its fields differently.
        QTest::newRow("info header too short") << Patched(good, 14, 12);
        QTest::newRow("a JPEG") << ReadAll(QStringLiteral(":/results.jpg"));
    }

    void bmpDecoderRefusesMalformedData()
    {
        QFETCH(QByteArray, data);
        QVERIFY(pictures::DecodeBmp(data).isNull());
    }

    void picturesAreDecodedOnceAndShared_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("title picture") << 0 << QSize(1281, 660);
        QTest::newRow("page background") << 1 << QSize(1280, 652);
        QTest::newRow("results picture") << 2 << QSize(1279, 714);
    }

    void picturesAreDecodedOnceAndShared()
    {
        QFETCH(int, picture);
        QFETCH(QSize, size);
        const QImage& first = kPictures[picture]();
        const QImage& second = kPictures[picture]();
        // The addresses are compared, not the pixels: both calls must return the very same QImage
        // object.
        QCOMPARE(&first, &second);
        QCOMPARE(first.size(), size);
        const QImage copy = kPictures[picture]();  // what a painter is handed
        // A QImage copy shares its pixels until one side is written to. constBits() is needed
        // here, since bits() would detach the copy and give it a new address.
        QCOMPARE(copy.constBits(), first.constBits());
    }

    // The title picture the program carries is the asset's pixels exactly,
    // painted from the program's read-only data: no decoded copy on the heap.
    void titlePictureIsTheBitmapInPlace()
    {
        const QImage& title = pictures::TitlePicture();
        QCOMPARE(title, pictures::DecodeBmp(ReadAll(QStringLiteral(":/title.bmp"))));
        QCOMPARE(title.format(), QImage::Format_RGB32);
        // Four bytes per pixel leave no padding: each row is 5124 bytes.
        QCOMPARE(title.bytesPerLine(), 1281 * 4);
        // A picture decoded at run time would lie in heap memory, for which this gives no path to
        // the program's file.
        const auto [file, permissions] = MappingOf(title.constBits());
        // Canonical paths resolve symbolic links, so the same program reached by two paths still
        // compares as equal.
        QCOMPARE(QFileInfo(file).canonicalFilePath(),
                 QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        // Neither writable nor executable: the pixels must sit in constant data.
        QCOMPARE(permissions, QStringLiteral("r--p"));
    }

    void mainIconHasItsSizes()
    {
        const QIcon icon = pictures::MainIcon();
        QVERIFY(!icon.isNull());
        for (const int size : pictures::kIconSizes) {
            // The size is looked up first because QIcon can scale a larger picture down, which
            // would hide a missing one from the size check below.
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            const QImage png = QImage(QStringLiteral(":/icon/mainicon-%1.png").arg(size));
            // Both sides are brought to one format, as QImage equality also compares formats.
            QCOMPARE(image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }

    // What the program carries its pictures in: a blob read back is the image
    // written, over the blob's own bytes; anything malformed is refused.
    void pixelBlobRoundTrips_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("RGB32") << int(QImage::Format_RGB32);
        QTest::newRow("premultiplied ARGB32") << int(QImage::Format_ARGB32_Premultiplied);
    }

    void pixelBlobRoundTrips()
    {
        QFETCH(int, format);
        QImage image(3, 2, QImage::Format(format));
        // Column 1 is half transparent, so the premultiplied format has a real alpha to carry. For
        // RGB32, setPixel stores every pixel as opaque.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                image.setPixel(x, y, qPremultiply(qRgba(40 * x, 90 * y, 200, x == 1 ? 128 : 255)));
        const QByteArray blob = pictures::ToPixelBlob(image);
        // A 16-byte header and 24 bytes of pixels make 40, with no padding between rows.
        QCOMPARE(blob.size(), 16 + 3 * 2 * 4);
        // Must outlive the image read back below, which uses these bytes without copying them.
        const AlignedBlob aligned(blob);
        const QImage back = pictures::ImageInPlace(aligned.bytes());
        QCOMPARE(back, image);
        QCOMPARE(back.constBits(), aligned.bytes().data() + 16);
    }

    void pixelBlobRefusesMalformedData_data()
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // 4 x 3 pixels give 16 + 48 = 64 bytes. The patches below hit the header fields: width at
        // 4, height at 8, format at 12.
        const QByteArray good = pictures::ToPixelBlob(image);
        QTest::addColumn<QByteArray>("blob");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << good.left(16);
        QTest::newRow("one byte short") << good.chopped(1);
        QTest::newRow("one byte long") << good + 'x';
        // The tag is replaced by one of the same length, so the size still fits and the tag alone
        // must cause the refusal.
        QTest::newRow("wrong tag") << QByteArray("PXL2") + good.mid(4);
        QTest::newRow("zero width") << Patched(good, 4, 0);
        // Four rows would need 64 bytes of pixels, but only 48 follow the header.
        QTest::newRow("height past the data") << Patched(good, 8, 4);
        // 0x40000001 * 4 wraps round to 4 in 32 bits, so a row size computed that way would look
        // harmlessly small.
        QTest::newRow("huge width") << Patched(good, 4, 0x40000001);
        QTest::newRow("24-bit format") << Patched(good, 12, quint32(QImage::Format_RGB888));
        QTest::newRow("a bitmap") << SmallBmp();
    }

    void pixelBlobRefusesMalformedData()
    {
        QFETCH(QByteArray, blob);
        // The temporary blob lives until the end of the whole expression, so its bytes are still
        // there when isNull() is called.
        QVERIFY(pictures::ImageInPlace(AlignedBlob(blob).bytes()).isNull());
    }

    void pixelBlobIsOnlyMadeOf32BitImages()
    {
        // Refusal shows as an empty blob. The last case has 32 bits per pixel too, so a check of
        // the depth alone is not enough.
        QVERIFY(pictures::ToPixelBlob(QImage()).isEmpty());
        QVERIFY(pictures::ToPixelBlob(QImage(2, 2, QImage::Format_RGB888)).isEmpty());
        QVERIFY(pictures::ToPixelBlob(QImage(2, 2, QImage::Format_ARGB32)).isEmpty());  // not premultiplied
    }
};

// Creates the application object that pixmaps and applicationFilePath() depend on.
QTEST_MAIN(PictureDecodersTest)
#include "picture_decoders_test.moc"
