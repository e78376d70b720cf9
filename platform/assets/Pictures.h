#pragma once
// Decoding pictures into shared sprites, and the stand-in for a picture that is missing.
#include <string>
#include <string_view>

#include "platform/scene/Sprite.h"

namespace ts {

// Decodes PNG (or any format SDL2_image reads) bytes; null with `error` set when they are not a picture.
SpritePtr DecodePicture(std::string_view bytes, std::string name, std::string& error);
// A plain light grey square flagged `placeholder`, named after what is missing.
SpritePtr MakePlaceholderSprite(std::string name);

}  // namespace ts
