#include "platform/assets/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>

namespace ts {
namespace {

uint32_t Be32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

uint32_t Crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

}  // namespace

bool PngChunksSound(std::string_view b, std::string& error) {
    size_t at = 8;
    while (at + 12 <= b.size()) {
        const uint32_t length = Be32(b, at);
        if (length > b.size() - at - 12) break;
        const std::string_view type = b.substr(at + 4, 4);
        if (Crc32(b.substr(at + 4, 4 + length)) != Be32(b, at + 8 + length)) {
            error = "PNG chunk " + std::string(type) + " at byte " + std::to_string(at) +
                    " is damaged (bad checksum)";
            return false;
        }
        if (type == "IEND") return true;
        at += 12 + length;
    }
    error = "PNG picture is cut short (no IEND chunk)";
    return false;
}

namespace {

// The decoder would allocate the whole picture the header announces before reading a single row.
bool SizeWithinCaps(std::string_view b, std::string& error) {
    if (b.size() < 24 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1A\n", 8) ||
        b.substr(12, 4) != "IHDR") {
        error = "not a PNG picture";
        return false;
    }
    const uint32_t w = Be32(b, 16), h = Be32(b, 20);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w == 0 || h == 0) {
        error = "PNG picture of " + size + " has no pixels";
        return false;
    }
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
        error = "PNG picture of " + size + " is over the side cap of " + std::to_string(kMaxPictureSide);
        return false;
    }
    if (static_cast<long long>(w) * h > kMaxPicturePixels) {
        error =
            "PNG picture of " + size + " is over the cap of " + std::to_string(kMaxPicturePixels) + " pixels";
        return false;
    }
    return true;
}

}  // namespace

SpritePtr DecodePicture(std::string_view bytes, std::string name, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty file" : "file too large";
        return nullptr;
    }
    if (!SizeWithinCaps(bytes, error) || !PngChunksSound(bytes, error)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // The PNG decoder by name: a typed load would try other formats whose signatures it finds.
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    SpritePtr sprite = MakeSprite(std::move(name), surface);
    if (!sprite) error = SDL_GetError();
    return sprite;
}

SpritePtr MakePlaceholderSprite(std::string name) {
    constexpr int kSide = 64;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SpritePtr sprite;
    if (surface) {
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 200, 200, 255));
        sprite = MakeSprite(name, surface);
    }
    if (!sprite) {  // out of memory: a sprite without pixels still says what is missing
        sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        sprite->width = sprite->height = kSide;
    }
    sprite->placeholder = true;
    return sprite;
}

}  // namespace ts
