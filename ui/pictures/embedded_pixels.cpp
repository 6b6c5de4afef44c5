#include "embedded_pixels.h"

#include <array>

#include "icon_sizes.h"

// Each blob goes whole into a read-only section of its own, 64-byte aligned,
// between a start and an end symbol. EXAM_PIXELS_DIR is the build's folder of
// blobs, made by picture_pixels from the assets. ELF names the section's kind,
// hides the symbols from other modules and returns to the compiler's section.
// PE/COFF (Windows) has no section stack and no symbol visibility: it marks the
// section data, read-only, and goes back to .text, where the compiler stands
// when it puts a file's top-level assembly first.
#if defined(_WIN32)
#define EXAM_PIXELS_SECTION(symbol) ".section .rdata$" #symbol ",\"dr\"\n"
#define EXAM_PIXELS_HIDDEN(symbol) ""
#define EXAM_PIXELS_SECTION_END ".text\n"
#else
#define EXAM_PIXELS_SECTION(symbol) ".pushsection .rodata." #symbol ",\"a\",%progbits\n"
#define EXAM_PIXELS_HIDDEN(symbol) ".hidden " #symbol "\n"
#define EXAM_PIXELS_SECTION_END ".popsection\n"
#endif
// clang-format off
#define EXAM_EMBED_PIXELS(symbol, file)                                 \
    asm(EXAM_PIXELS_SECTION(symbol)                                     \
        ".balign 64\n"                                                  \
        ".globl " #symbol "\n"                                          \
        EXAM_PIXELS_HIDDEN(symbol)                                      \
        #symbol ":\n"                                                   \
        ".incbin \"" EXAM_PIXELS_DIR "/" file "\"\n"                    \
        ".globl " #symbol "_end\n"                                      \
        EXAM_PIXELS_HIDDEN(symbol##_end)                                \
        #symbol "_end:\n"                                               \
        EXAM_PIXELS_SECTION_END);                                       \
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
