#pragma once

#include <span>

namespace pictures {

// The pixel blobs (pixel_blob.h) built into the program's read-only data.
std::span<const unsigned char> TitlePixels();

// The icon's images, one for each of kIconSizes (icon_sizes.h), smallest first.
std::span<const std::span<const unsigned char>> IconImages();

}  // namespace pictures
