#pragma once
// Decoding the first frame of a downloaded GIF. The game's own decoder rather than the picture
// library's: that one steps over damage into the frame data and reads any byte there as the start of
// another frame, of any size, so a hostile file could make it allocate gigabytes. This one reads the
// blocks in order, refuses anything out of place, and allocates only the frame its caller has
// already checked.
#include <SDL.h>

#include <string>
#include <string_view>

namespace ts {

// The first frame as an RGBA32 surface of the frame's size (palette colours; the transparent index of
// the frame's graphic control block, if any, has alpha 0). Frames larger than `maxSide` on a side are
// refused before anything is allocated. Null with `error` set on any damage.
SDL_Surface* DecodeGifFirstFrame(std::string_view bytes, int maxSide, std::string& error);

}  // namespace ts
