#pragma once
// Decoding pictures into shared sprites, and the stand-in for a picture that is missing.
#include <string>
#include <string_view>

#include "platform/scene/Sprite.h"

namespace ts {

// Caps on a bundle picture, checked in its header before decoding: far above the largest picture
// the game ships (1080 x 1920), far below what would exhaust memory.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr long long kMaxPicturePixels = 4096LL * 4096;

// Every chunk of PNG bytes whole, with its checksum right, up to IEND; `error` says what is not. The
// decoder can spin for minutes on a damaged or cut chunk (it reads on past the end, and a bad
// checksum in an ancillary chunk is only a warning to it), so such bytes are refused before it sees
// them.
bool PngChunksSound(std::string_view bytes, std::string& error);
// Decodes PNG bytes; null with `error` set when they are not a PNG, announce a size over the caps,
// or do not decode.
SpritePtr DecodePicture(std::string_view bytes, std::string name, std::string& error);
// A plain light grey square flagged `placeholder`, named after what is missing.
SpritePtr MakePlaceholderSprite(std::string name);

}  // namespace ts
