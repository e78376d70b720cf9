// Bundle pictures: a header that announces more pixels than any picture of the game is refused
// before a single byte is decoded; a picture decoded later (by a worker, or when first needed) has
// the same pixels as one decoded at once.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/assets/Pictures.h"
#include "tests/platform/assets/AssetsTestSupport.h"

namespace ts {
namespace {

// Encodes a solid w × h picture through a temporary file and returns the file's bytes. The process
// id in the name keeps test processes that run side by side apart. Calls within one process reuse
// the path, which works because the bytes are read back before the function returns.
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

// The reflected CRC-32 that PNG puts after each chunk, one bit at a time. `0u - (crc & 1u)` is all
// ones when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
// The register starts as all ones and is inverted at the end; a chunk checksum made without either
// step would be rejected.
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
    // PNG stores its integers with the high byte first, so 65535 is written as 00 00 FF FF.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    // The signature takes 8 bytes, the chunk length 4 and the type 4, which puts the width at 16
    // and the height at 20. Five more header bytes follow, so the checksum sits at 29.
    put(16, w);
    put(20, h);
    // Has to come after both sizes are in place, since the checksum covers them. With a stale one
    // the picture could be refused as damaged and the size limits would go untested.
    put(29, Crc32(std::string_view(bytes).substr(12, 17)));  // over "IHDR" and its 13 bytes
    return bytes;
}

TEST(BundlePictures, HeaderSizeIsCheckedBeforeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        // For a refused picture this is a fragment to be found in the decoder's message, so each
        // row also proves which check refused it.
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
             // The closing IEND chunk takes 12 bytes and the data chunk's checksum the 4 before
             // it, so 20 from the end is the fourth-last byte of pixel data. The checksum is left
             // as it was and no longer matches.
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
        // The one row that decodes is 1080 wide, which is why the width below is a constant.
        // Another row with an empty error would need its own expected width.
        if (*c.error == '\0') {
            ASSERT_TRUE(sprite) << error;
            EXPECT_EQ(sprite->width, 1080);
        } else {
            EXPECT_FALSE(sprite);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// A 5 x 3 lossless WebP as the packer writes it (RGBA, the colour under clear pixels kept), and the
// RGBA bytes it holds: column 0 clear, column 1 half covered.
std::string TinyWebp() {
    static const unsigned char kBytes[] = {
        0x52, 0x49, 0x46, 0x46, 0x62, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x4c,
        0x56, 0x00, 0x00, 0x00, 0x2f, 0x04, 0x80, 0x00, 0x10, 0x77, 0x40, 0x10, 0x08, 0x12, 0xc4, 0x4c,
        0xd3, 0x4d, 0x34, 0xa9, 0x99, 0xb6, 0x6d, 0x72, 0x0f, 0x89, 0x61, 0x0d, 0x76, 0xe1, 0x28, 0x64,
        0x23, 0x09, 0x9a, 0xfb, 0x34, 0x96, 0xf7, 0xc0, 0x96, 0xe4, 0x08, 0x0e, 0x41, 0x41, 0xda, 0x06,
        0x4c, 0xa6, 0xfc, 0x38, 0x8f, 0xdc, 0x80, 0x41, 0x01, 0x58, 0xcf, 0xcc, 0xcc, 0xfc, 0x77, 0x50,
        0x11, 0xc4, 0x6f, 0x1a, 0xa0, 0x26, 0x00, 0x08, 0xc6, 0xfc, 0x66, 0x16, 0xa5, 0xb4, 0xd1, 0x40,
        0x11, 0x49, 0x23, 0xfa, 0x1f, 0xd5, 0x72, 0x6f, 0x3b, 0x0a};
    // The length is passed explicitly because the bytes contain zeros, and a string built from the
    // pointer alone would end at the first one.
    return std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}
// Computes the expected pixels from a formula instead of decoding them, row by row with no
// padding. The pixel at x = 1, y = 2 is 50, 160, 65 with alpha 128. Column 0 has alpha 0 but a
// colour that is not black, so a decoder that clears or premultiplies hidden colour would not
// match. The largest value is 245, so nothing wraps in a byte.
std::vector<uint8_t> TinyWebpPixels() {
    std::vector<uint8_t> out;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            out.insert(out.end(), {static_cast<uint8_t>(40 * x + 10), static_cast<uint8_t>(70 * y + 20),
                                   static_cast<uint8_t>(x * y * 30 + 5),
                                   static_cast<uint8_t>(x == 0   ? 0
                                                        : x == 1 ? 128
                                                                 : 255)});
    return out;
}

// The same bytes announcing `w` x `h` in their VP8L header.
std::string WebpBomb(uint32_t w, uint32_t h) {
    std::string bytes = TinyWebp();
    // The size field follows the 20 bytes of RIFF and chunk headers and the one-byte VP8L
    // signature, low byte first. The top byte is widened to unsigned before its shift so that it
    // cannot land in the sign bit of an int.
    uint32_t bits = static_cast<uint8_t>(bytes[21]) | static_cast<uint8_t>(bytes[22]) << 8 |
                    static_cast<uint8_t>(bytes[23]) << 16 |
                    static_cast<uint32_t>(static_cast<uint8_t>(bytes[24])) << 24;
    // Width and height are each stored minus one in 14 bits, width lowest. For 5 × 3 that gives 4
    // | 2 << 14, or 0x8004. The top four bits, the alpha flag and version, are kept so that the
    // announced size is the only change. No checksum needs redoing, as this format has none.
    bits = (bits & ~0x0FFFFFFFu) | ((w - 1) & 0x3FFF) | ((h - 1) & 0x3FFF) << 14;
    for (int i = 0; i < 4; ++i) bytes[21 + i] = static_cast<char>(bits >> (8 * i));
    return bytes;
}

TEST(BundlePictures, LosslessWebpIsCheckedThenDecodedToItsExactBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;  // empty: decodes
    };
    const Case cases[] = {
        {"as the packer writes it", TinyWebp(), ""},
        {"one side over", WebpBomb(kMaxPictureSide + 1, 1), "is over the side cap"},
        {"sides within, too many pixels", WebpBomb(kMaxPictureSide, kMaxPictureSide), "pixels"},
        {"cut short", TinyWebp().substr(0, 60), "says it has"},
        {"padded", TinyWebp() + std::string(8, '\0'), "says it has"},
        {"a lossy WebP",
         [] {
             std::string bytes = TinyWebp();
             // Byte 15 is the last letter of the chunk's tag. The data behind it stays lossless,
             // so the refusal has to come from the tag.
             bytes[15] = ' ';  // "VP8 "
             return bytes;
         }(),
         "not a lossless WebP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        SpritePtr sprite = DecodePicture(c.bytes, "test", error);
        if (*c.error != '\0') {
            EXPECT_FALSE(sprite);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(sprite) << error;
        // Making one side a std::string compares the text of the names instead of their addresses,
        // and a failure prints readable formats. RGBA32 means the bytes R, G, B, A in memory order
        // on either endianness, which the byte comparison below relies on.
        ASSERT_EQ(SDL_GetPixelFormatName(sprite->surface->format->format),
                  std::string(SDL_GetPixelFormatName(SDL_PIXELFORMAT_RGBA32)));
        std::vector<uint8_t> pixels;
        // Rows are copied one at a time because the pitch may exceed the visible width × 4 bytes,
        // here 20, and padding must not enter the comparison.
        for (int y = 0; y < sprite->surface->h; ++y) {
            const auto* row =
                static_cast<const uint8_t*>(sprite->surface->pixels) + y * sprite->surface->pitch;
            pixels.insert(pixels.end(), row, row + sprite->surface->w * 4);
        }
        EXPECT_EQ(pixels, TinyWebpPixels()) << "the colour under clear pixels too";
    }
}

// The picture with the data of its first IDAT chunk scrambled and the chunk's checksum made right
// again: it passes every check made at load and fails only in the decoder.
std::string UndecodableButSound() {
    std::string bytes = test::PngBytes(16, 16);
    // The position of the type anchors the whole chunk: its length is the four bytes before, its
    // data starts four bytes after, and its checksum follows the data.
    const size_t idat = bytes.find("IDAT");
    const uint32_t length =
        static_cast<uint8_t>(bytes[idat - 4]) << 24 | static_cast<uint8_t>(bytes[idat - 3]) << 16 |
        static_cast<uint8_t>(bytes[idat - 2]) << 8 | static_cast<uint8_t>(bytes[idat - 1]);
    // The first byte becomes 0xA5, whose low four bits are 5 where a zlib stream needs 8 for
    // deflate, so decompression fails right at the start.
    for (size_t i = 0; i < length; ++i) bytes[idat + 4 + i] = static_cast<char>(0xA5 ^ i);
    // A chunk's checksum covers its type and data but not its length, hence the start at the type
    // and the 4 added to the length.
    const uint32_t crc = Crc32(std::string_view(bytes).substr(idat, 4 + length));
    for (int i = 0; i < 4; ++i) bytes[idat + 4 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    return bytes;
}

// The pixels as RGBA bytes, whatever the surface's format.
std::vector<uint8_t> RgbaOf(SDL_Surface* s) {
    // Converting makes a copy, and that copy alone is freed; the surface passed in still belongs
    // to the caller. Formats without alpha come out with alpha 255, so a 24-bit picture and its
    // widened form give the same bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<uint8_t> out;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        out.insert(out.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

// A PNG without an alpha channel, as the game's opaque pictures are.
std::string OpaquePng(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are reached through the pitch, since SDL may pad a 24-bit row beyond w × 3
            // bytes.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
            // A gradient in both directions exposes swapped channels or shifted rows, which a flat
            // colour would hide. At the 30 × 12 used below the largest values are 232 and 220, so
            // neither wraps.
            p[0] = static_cast<uint8_t>(x * 8);
            p[1] = static_cast<uint8_t>(y * 20);
            p[2] = 77;
        }
    const std::string path = ::testing::TempDir() + "/ts_pictures_opaque.png";
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
    return test::ReadAll(path);
}

TEST(BundlePictures, DecodedLaterTheyHaveThePixelsOfOnesDecodedAtOnce) {
    struct Case {
        const char* what;
        std::string bytes;
        // Zero leaves the decode to the first Pixels() call; a positive count hands it to that
        // many background workers.
        int workers;
        Uint32 format;  // of the pixels decoded later
    };
    const Case cases[] = {
        {"with alpha, on first use", test::PngBytes(30, 12, 200, 40, 90), 0, SDL_PIXELFORMAT_RGBA32},
        {"with alpha, by workers", test::PngBytes(30, 12, 200, 40, 90), 2, SDL_PIXELFORMAT_RGBA32},
        {"opaque, on first use", OpaquePng(30, 12), 0, SDL_PIXELFORMAT_RGB24},
        {"opaque, by workers: widened for the window", OpaquePng(30, 12), 2, SDL_PIXELFORMAT_RGB888},
        {"lossless WebP, by workers", TinyWebp(), 2, SDL_PIXELFORMAT_RGBA32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        SpritePtr now = DecodePicture(c.bytes, "now", error);
        ASSERT_TRUE(now) << error;
        // Set before the deferred decode is requested, so that the request is handled in the mode
        // the row describes.
        SetPictureWorkers(c.workers);
        SpritePtr later = DecodePictureLater(c.bytes, "later", error);
        ASSERT_TRUE(later) << error;
        EXPECT_EQ(later->width, now->width) << "sized from the header, before any decode";
        EXPECT_EQ(later->height, now->height);
        // With workers the surface may or may not be filled by now, depending on timing, so an
        // empty surface can be asserted only without them.
        if (c.workers == 0) {
            EXPECT_EQ(later->surface, nullptr) << "without workers nothing is decoded until needed";
            EXPECT_TRUE(later->PixelsReady()) << "the caller decodes it: nothing to wait for";
        }
        // Dropped while its decode may still be queued: nothing leaks, nothing crashes.
        DecodePictureLater(c.bytes, "dropped", error).reset();
        SDL_Surface* pixels = later->Pixels();
        ASSERT_NE(pixels, nullptr);
        EXPECT_TRUE(later->PixelsReady());
        EXPECT_FALSE(later->placeholder);
        EXPECT_EQ(SDL_GetPixelFormatName(pixels->format->format), SDL_GetPixelFormatName(c.format));
        // Compared as RGBA because the formats can differ: an opaque picture decoded by workers
        // has four bytes per pixel where the immediate one need not.
        EXPECT_EQ(RgbaOf(pixels), RgbaOf(now->surface));
        EXPECT_EQ(later->Pixels(), pixels) << "decoded once";
        // The worker count lives outside this test, so it is put back to zero for the next row and
        // for other tests.
        SetPictureWorkers(0);
    }
}

TEST(BundlePictures, OneThatPassesTheChecksButDoesNotDecodeBecomesAPlaceholderWhenNeeded) {
    const std::string bytes = UndecodableButSound();
    // Covers both places where the decode can fail: in the caller on first use, and on a worker,
    // whose failure has to reach the caller through Pixels().
    for (int workers : {0, 1}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        SetPictureWorkers(workers);
        std::string error;
        SpritePtr sprite = DecodePictureLater(bytes, "ui.ab/broken", error);
        ASSERT_TRUE(sprite) << "the checks at load pass: " << error;
        // Created after the load and just before the call that is expected to report the failure
        // under the picture's name.
        test::LogRecorder log;
        ASSERT_NE(sprite->Pixels(), nullptr) << "a placeholder still draws";
        EXPECT_TRUE(sprite->placeholder);
        EXPECT_TRUE(log.Has("ui.ab/broken cannot be decoded")) << log.All();
        SetPictureWorkers(0);
    }
}

}  // namespace
}  // namespace ts
