#include "decoders.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE without including it

#include <jpeglib.h>

namespace pictures {
namespace {

// libjpeg-turbo sets the X bytes to 0xFF, so these layouts are exactly
// QImage::Format_RGB32 in memory.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_XRGB;
#endif

// Far beyond any picture of ours; refuses absurd sizes in damaged headers.
constexpr JDIMENSION kMaxSide = 16384;

struct Decoding {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    QByteArrayView data;
    QImage image;
};

Decoding& DecodingOf(j_common_ptr info) { return *static_cast<Decoding*>(info->client_data); }

[[noreturn]] void Fail(j_common_ptr info) { std::longjmp(DecodingOf(info).failed, 1); }

// libjpeg only warns about damaged data, a file cut short included, and pads
// the missing part with grey; we refuse such a picture instead.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0)
        Fail(info);
}

// Runs libjpeg until the picture is complete. Every object that outlives a
// longjmp from libjpeg lives in `d`, outside this frame, so the jump skips no
// destructor and leaves no local in doubt.
bool Run(Decoding& d)
{
    if (setjmp(d.failed) != 0)
        return false;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(d.data.data()),
                 static_cast<unsigned long>(d.data.size()));
    jpeg_read_header(&d.info, TRUE);
    if (d.info.image_width > kMaxSide || d.info.image_height > kMaxSide)
        return false;
    d.info.out_color_space = kRgb32Layout;
    jpeg_start_decompress(&d.info);
    d.image =
        QImage(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height), QImage::Format_RGB32);
    if (d.image.isNull())
        return false;
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = d.image.scanLine(static_cast<int>(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

}  // namespace

QImage DecodeJpeg(QByteArrayView data)
{
    Decoding d;
    d.data = data;
    d.info.err = jpeg_std_error(&d.errors);
    d.info.client_data = &d;  // kept by jpeg_create_decompress
    d.errors.error_exit = Fail;
    d.errors.emit_message = OnMessage;
    const bool complete = Run(d);
    jpeg_destroy_decompress(&d.info);
    return complete ? d.image : QImage();
}

}  // namespace pictures
