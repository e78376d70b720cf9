// Bundle pictures: a header that announces more pixels than any picture of the game is refused
// before a single byte is decoded.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/assets/Pictures.h"

namespace ts {
namespace {

std::string Png(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    std::string path = ::testing::TempDir() + "/ts_pictures_test_" + std::to_string(getpid()) + ".png";
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    std::string bytes(static_cast<size_t>(SDL_RWsize(rw)), '\0');
    SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    return bytes;
}

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header is rewritten, with a valid checksum, to announce `w` × `h` while its
// pixel data stays tiny.
std::string Bomb(uint32_t w, uint32_t h) {
    std::string bytes = Png(4, 4);
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    put(16, w);
    put(20, h);
    put(29, Crc32(std::string_view(bytes).substr(12, 17)));  // over "IHDR" and its 13 bytes
    return bytes;
}

TEST(BundlePictures, HeaderSizeIsCheckedBeforeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;  // empty: decodes
    };
    const Case cases[] = {
        {"a picture of the game's largest size", Png(1080, 1920), ""},
        {"65535 x 65535 in 60-odd bytes", Bomb(65535, 65535), "65535x65535 is over"},
        {"one side over", Bomb(kMaxPictureSide + 1, 1), "is over"},
        {"sides within, too many pixels", Bomb(kMaxPictureSide, kMaxPictureSide), "pixels"},
        {"no pixels", Bomb(0, 16), "no pixels"},
        {"not a PNG", "GIF89a\x01\x00\x01\x00", "not a PNG"},
        // A chunk with a bad checksum once made the decoder spin for minutes.
        {"a damaged chunk",
         [] {
             std::string bytes = Png(32, 32);
             bytes[bytes.size() - 20] ^= 0x55;  // inside the last data chunk
             return bytes;
         }(),
         "damaged"},
        {"cut short", Png(32, 32).substr(0, 60), "cut short"},
        // Found by the fuzzer: a damaged bKGD chunk, with nothing after it, kept the decoder busy for
        // minutes.
        {"the picture that made the decoder spin",
         std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x20\x00"
                     "\x00\x00\x20"
                     "\x08\x02\x00\x00\x00\xfc\x18\xed\xa3\x00\xbe\x00\x06\x62\x4b\x47\x44\x00\xff\x00\xff"
                     "\x00\xff\xa0"
                     "\xbd\xa7\x93\x00\x00\x00\x2d\x49\x44\x41\x54\x48\x89\x63\xd4\xd3\xb2\x66\xa0\x25\x60"
                     "\xa2\xa9\xe9"
                     "\xa3\x16\x8c\x5a\x30\x6a\xc1\xa8\x05\xa3\x16\x8c\x5a\x30\x6a\xc1\xa8\x05\xa3\x16\x8c"
                     "\x5a\x30\x6a"
                     "\x01\x15\x01\x00\x85\xc5\x00\xd3\xc3\x77\xc1\xa8\x05\xa3\x16\x8c\x5a\x30\x4d\x4d\x4d"
                     "\x4d\x4d\x4d"
                     "\x4d\x6a\xc1\xae\x42\x60\x82",
                     127),
         "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        SpritePtr sprite = DecodePicture(c.bytes, "test", error);
        if (*c.error == '\0') {
            ASSERT_TRUE(sprite) << error;
            EXPECT_EQ(sprite->width, 1080);
        } else {
            EXPECT_FALSE(sprite);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace ts
