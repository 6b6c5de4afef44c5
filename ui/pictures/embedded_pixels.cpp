#include "embedded_pixels.h"

#include <array>

#include "icon_sizes.h"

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

// One blob for each of the icon's sizes, named by its size.
#define EXAM_EMBED_ICON_PIXELS(size) EXAM_EMBED_PIXELS(exam_icon##size##_pixels, "mainicon-" #size ".pixels")
EXAM_ICON_SIZES(EXAM_EMBED_ICON_PIXELS)

namespace pictures {

std::span<const unsigned char> TitlePixels() { return {exam_title_pixels, exam_title_pixels_end}; }

std::span<const std::span<const unsigned char>> IconImages()
{
    using Blob = std::span<const unsigned char>;
#define EXAM_ICON_BLOB(size) Blob(exam_icon##size##_pixels, exam_icon##size##_pixels_end),
    static const std::array<Blob, kIconSizes.size()> images{EXAM_ICON_SIZES(EXAM_ICON_BLOB)};
#undef EXAM_ICON_BLOB
    return images;
}

}  // namespace pictures
