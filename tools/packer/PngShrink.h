#pragma once
// Pictures go into bundles in the smallest PNG form found whose pixels, decoded the way the game
// decodes them, are the same bytes in the same format as the original's; otherwise as they came.
#include <string>

namespace ts::packer {

// The smaller encoding of `png`, or `png` itself when none was smaller or the picture is not in a
// form the re-encoder handles (8-bit RGB or RGBA).
std::string ShrinkPng(const std::string& png);

}  // namespace ts::packer
