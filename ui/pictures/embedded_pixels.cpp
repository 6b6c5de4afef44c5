#include "embedded_pixels.h"

#include <array>

// Each blob goes whole into a read-only section of its own, 64-byte aligned,
// between a start and an end symbol. EXAM_PIXELS_DIR is the build's folder of
// blobs, made by picture_pixels from the assets.
// clang-format off
#define EXAM_EMBED_PIXELS(symbol, file)                                 \
    asm(".pushsection .rodata." #symbol ",\"a\",%progbits\n"            \
        ".balign 64\n"                                                  \
        ".globl " #symbol "\n"                                          \
        ".hidden " #symbol "\n"                                         \
        #symbol ":\n"                                                   \
        ".incbin \"" EXAM_PIXELS_DIR "/" file "\"\n"                    \
        ".globl " #symbol "_end\n"                                      \
        ".hidden " #symbol "_end\n"                                     \
        #symbol "_end:\n"                                               \
        ".popsection\n");                                               \
    extern "C" const unsigned char symbol[];                            \
    extern "C" const unsigned char symbol##_end[];
// clang-format on

EXAM_EMBED_PIXELS(exam_title_pixels, "title.pixels")
EXAM_EMBED_PIXELS(exam_icon16_pixels, "mainicon-16.pixels")
EXAM_EMBED_PIXELS(exam_icon32_pixels, "mainicon-32.pixels")
EXAM_EMBED_PIXELS(exam_icon48_pixels, "mainicon-48.pixels")
EXAM_EMBED_PIXELS(exam_icon64_pixels, "mainicon-64.pixels")
EXAM_EMBED_PIXELS(exam_icon72_pixels, "mainicon-72.pixels")
EXAM_EMBED_PIXELS(exam_icon96_pixels, "mainicon-96.pixels")
EXAM_EMBED_PIXELS(exam_icon128_pixels, "mainicon-128.pixels")

namespace pictures {

std::span<const unsigned char> TitlePixels() { return {exam_title_pixels, exam_title_pixels_end}; }

std::span<const std::span<const unsigned char>> IconImages()
{
    using Blob = std::span<const unsigned char>;
    static const std::array images{
        Blob(exam_icon16_pixels, exam_icon16_pixels_end),   Blob(exam_icon32_pixels, exam_icon32_pixels_end),
        Blob(exam_icon48_pixels, exam_icon48_pixels_end),   Blob(exam_icon64_pixels, exam_icon64_pixels_end),
        Blob(exam_icon72_pixels, exam_icon72_pixels_end),   Blob(exam_icon96_pixels, exam_icon96_pixels_end),
        Blob(exam_icon128_pixels, exam_icon128_pixels_end),
    };
    return images;
}

}  // namespace pictures
