#pragma once
// Decoding downloaded pictures, which are untrusted: only PNG, JPEG, GIF and BMP, and the dimensions are
// checked from the header before any decoding and again on the decoded picture.
#include <string>
#include <string_view>

#include "platform/net/HttpClient.h"

namespace ts {

struct DecodedPicture {
    SurfacePtr surface;  // RGBA32; null on failure
    HttpError error = HttpError::None;
    std::string reason;
};

// Width and height as the file's header announces them; false when the format is not one we take or
// the header is cut short.
bool ReadPictureHeader(std::string_view bytes, int& width, int& height, std::string& format);

DecodedPicture DecodePicture(std::string_view bytes, int maxSide);

}  // namespace ts
