// Decodes arbitrary bytes as a bundle picture: a bad or oversized one gives an error, never a
// crash or an allocation the header alone asked for.
#include <string>

#include "platform/assets/Pictures.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ts::fuzz::QuietLog();
    std::string error;
    ts::SpritePtr sprite = ts::DecodePicture(ts::fuzz::Text(data, size), "fuzz", error);
    if (sprite && (sprite->width > ts::kMaxPictureSide || sprite->height > ts::kMaxPictureSide))
        __builtin_trap();
    return 0;
}
