#pragma once
// Pictures go into bundles in the smallest form found, lossless WebP or PNG, whose pixels, decoded
// the way the game decodes them, are the same bytes in the same format as the original's; otherwise
// as they came.
#include <string>

namespace ts::packer {

struct ShrunkPicture {
    std::string bytes;
    bool webp = false;  // stored as "<name>.webp" instead of "<name>.png"
};

// The smallest encoding of `png` that decodes to the same sprite: lossless WebP, a re-encoded PNG,
// or `png` itself when neither was smaller or the picture is not in a form the encoders handle
// (8-bit RGB or RGBA).
ShrunkPicture ShrinkPicture(const std::string& png);

}  // namespace ts::packer
