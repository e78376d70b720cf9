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
// Decodes PNG or lossless WebP bytes (told apart by their signature); null with `error` set when they
// are neither, announce a size over the caps, are damaged or cut short, or do not decode.
SpritePtr DecodePicture(std::string_view bytes, std::string name, std::string& error);
// Checks picture bytes as DecodePicture does (null with `error` when they fail) and gives a sprite of the
// picture's size whose pixels are decoded later: by a picture worker when they run, else when first
// needed (Sprite::Pixels). Bytes that pass the checks and still do not decode are logged then, and
// give a placeholder.
SpritePtr DecodePictureLater(std::string bytes, std::string name, std::string& error);

// Starts `count` worker threads that decode pictures loaded from then on, ahead of need; 0 stops
// them (a picture not decoded yet is decoded when needed). Without workers pictures are decoded on
// first use, on the thread that uses them: headless runs and tests stay single-threaded. Workers are
// for a window: the opaque pictures they decode are widened to 32 bits (RGB888), which its
// renderer uploads without converting them first.
void SetPictureWorkers(int count);
// A plain light grey square flagged `placeholder`, named after what is missing.
SpritePtr MakePlaceholderSprite(std::string name);

}  // namespace ts
