#include "platform/net/PictureDecoder.h"

#include <algorithm>

#include <SDL_image.h>

#include "platform/assets/Pictures.h"
#include "platform/net/GifDecoder.h"

#include <cstdint>

namespace ts {
namespace {
uint32_t Be16(std::string_view b, size_t at) {
    return (uint32_t{static_cast<uint8_t>(b[at])} << 8) | static_cast<uint8_t>(b[at + 1]);
}
uint32_t Be32(std::string_view b, size_t at) {
    return (Be16(b, at) << 16) | Be16(b, at + 2);
}
uint32_t Le16(std::string_view b, size_t at) {
    return (uint32_t{static_cast<uint8_t>(b[at + 1])} << 8) | static_cast<uint8_t>(b[at]);
}
uint32_t Le32(std::string_view b, size_t at) {
    return (Le16(b, at + 2) << 16) | Le16(b, at);
}

int Clip(int64_t v) {
    return v > 1 << 30 ? 1 << 30 : static_cast<int>(v);
}

// Walks the JPEG segments up to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
bool JpegSize(std::string_view b, int& width, int& height) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF) return false;
        const auto marker = static_cast<uint8_t>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const uint32_t length = Be16(b, at + 2);
        if (length < 2) return false;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return false;
            height = static_cast<int>(Be16(b, at + 5));
            width = static_cast<int>(Be16(b, at + 7));
            return true;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // scan or end before any frame header
        at += 2 + length;
    }
    return false;
}
// A GIF's size is taken as the union of its frames with its screen, so a frame larger than the
// screen its header names counts. The walk stops at the first damage; the decode then refuses it.
void GifFramesExtent(std::string_view b, int& width, int& height) {
    size_t at = 13;
    if (b.size() < at) return;
    const auto flags = static_cast<uint8_t>(b[10]);
    if (flags & 0x80) at += 3u * (2u << (flags & 7));
    auto skipSubBlocks = [&] {
        while (at < b.size()) {
            const size_t n = static_cast<uint8_t>(b[at]);
            at += 1 + n;
            if (n == 0) return true;
        }
        return false;
    };
    while (at < b.size()) {
        const auto kind = static_cast<uint8_t>(b[at]);
        if (kind == 0x21) {  // extension: label, then sub-blocks
            at += 2;
            if (!skipSubBlocks()) return;
        } else if (kind == 0x2C && at + 11 <= b.size()) {  // image descriptor
            const int right = static_cast<int>(Le16(b, at + 1)) + static_cast<int>(Le16(b, at + 5));
            const int bottom = static_cast<int>(Le16(b, at + 3)) + static_cast<int>(Le16(b, at + 7));
            width = std::max(width, right);
            height = std::max(height, bottom);
            const auto local = static_cast<uint8_t>(b[at + 9]);
            at += 10;
            if (local & 0x80) at += 3u * (2u << (local & 7));
            at += 1;  // the LZW code size
            if (!skipSubBlocks()) return;
        } else {
            return;  // the trailer, or damage
        }
    }
}

SDL_Surface* DecodeAs(const std::string& format, SDL_RWops* rw) {
    if (format == "PNG") return IMG_LoadPNG_RW(rw);
    if (format == "JPG") return IMG_LoadJPG_RW(rw);
    if (format == "BMP") return IMG_LoadBMP_RW(rw);
    IMG_SetError("no decoder for %s", format.c_str());
    return nullptr;
}

}  // namespace

bool ReadPictureHeader(std::string_view b, int& width, int& height, std::string& format) {
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1A\n", 8) &&
        b.substr(12, 4) == "IHDR") {
        format = "PNG";
        width = Clip(Be32(b, 16));
        height = Clip(Be32(b, 20));
        return true;
    }
    if (b.size() >= 4 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8) {
        format = "JPG";
        return JpegSize(b, width, height);
    }
    if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
        format = "GIF";
        width = static_cast<int>(Le16(b, 6));
        height = static_cast<int>(Le16(b, 8));
        GifFramesExtent(b, width, height);
        return true;
    }
    if (b.size() >= 26 && b.substr(0, 2) == "BM") {
        format = "BMP";
        const auto w = static_cast<int32_t>(Le32(b, 18));
        const auto h = static_cast<int32_t>(Le32(b, 22));  // negative: stored top-down
        width = w < 0 ? 0 : w;
        height = h == INT32_MIN ? 1 << 30 : Clip(h < 0 ? -int64_t{h} : h);
        return true;
    }
    return false;
}

DecodedPicture DecodePicture(std::string_view bytes, int maxSide) {
    DecodedPicture out;
    auto fail = [&](HttpError error, std::string reason) {
        out.error = error;
        out.reason = std::move(reason);
        return std::move(out);
    };
    auto oversize = [&](int w, int h) {
        return "picture of " + std::to_string(w) + "x" + std::to_string(h) + " is over " +
               std::to_string(maxSide) + "x" + std::to_string(maxSide);
    };

    int width = 0, height = 0;
    std::string format;
    if (!ReadPictureHeader(bytes, width, height, format)) {
        return fail(HttpError::BadPicture, "not a PNG, JPEG, GIF or BMP picture");
    }
    if (width <= 0 || height <= 0) return fail(HttpError::BadPicture, format + " picture with no pixels");
    if (width > maxSide || height > maxSide) return fail(HttpError::TooLarge, oversize(width, height));

    if (std::string damage; format == "PNG" && !PngChunksSound(bytes, damage))
        return fail(HttpError::BadPicture, "PNG does not decode: " + damage);

    if (format == "GIF") {
        std::string damage;
        out.surface.reset(DecodeGifFirstFrame(bytes, maxSide, damage));
        if (!out.surface) return fail(HttpError::BadPicture, "GIF does not decode: " + damage);
        return out;
    }

    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(HttpError::BadPicture, SDL_GetError());
    // The decoder of the format the header showed, called by name: a typed load would still try every
    // format whose signature it finds in the bytes (a JPEG it does not take, with "<svg" inside, went
    // to the vector decoder), and no other decoder may look at a downloaded picture.
    SurfacePtr decoded(DecodeAs(format, rw));
    SDL_RWclose(rw);
    if (!decoded) return fail(HttpError::BadPicture, format + " does not decode: " + IMG_GetError());
    if (decoded->w > maxSide || decoded->h > maxSide)
        return fail(HttpError::TooLarge, oversize(decoded->w, decoded->h));

    out.surface.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!out.surface)
        return fail(HttpError::BadPicture, std::string("cannot convert the picture: ") + SDL_GetError());
    return out;
}

}  // namespace ts
