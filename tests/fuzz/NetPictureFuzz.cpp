// The downloaded-picture path: the hand-written PNG, JPEG, GIF and BMP header readers, then the
// checked decode. A picture over the side limit must never come back.
#include <string>

#include "platform/net/PictureDecoder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ts::fuzz::QuietLog();
    const std::string_view bytes = ts::fuzz::Text(data, size);
    int width = 0, height = 0;
    std::string format;
    (void)ts::ReadPictureHeader(bytes, width, height, format);
    constexpr int kSide = 512;
    ts::DecodedPicture picture = ts::DecodePicture(bytes, kSide);
    if (picture.surface && (picture.surface->w > kSide || picture.surface->h > kSide)) __builtin_trap();
    return 0;
}
