#pragma once

#include <span>

namespace pictures {

// The pixel blobs (pixel_blob.h) built into the program's read-only data.
std::span<const unsigned char> TitlePixels();

// The icon's images, 16 to 128 pixels square, smallest first.
std::span<const std::span<const unsigned char>> IconImages();

}  // namespace pictures
