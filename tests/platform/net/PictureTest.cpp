#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/net/CurlHttpClient.h"
#include "platform/net/PictureDecoder.h"
#include "tests/platform/host/LogCapture.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/net/NetTestSupport.h"

namespace ts {
namespace {

using testing_support::EncodePicture;

// A PNG signature and IHDR announcing the given size, with nothing after it.
std::string PngHeaderOnly(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

TEST(DecodePicture, ChecksFormatAndDimensionsBeforeAndAfterDecoding) {
    const std::string png = EncodePicture(32, 16, "png");
    const struct {
        const char* name;
        std::string bytes;
        HttpError error;
        int w, h;
        const char* reason;
    } cases[] = {
        {"png", png, HttpError::None, 32, 16, ""},
        {"jpeg", EncodePicture(64, 32, "jpg"), HttpError::None, 64, 32, ""},
        {"bmp", EncodePicture(8, 8, "bmp"), HttpError::None, 8, 8, ""},
        {"gif", EncodePicture(32, 16, "gif"), HttpError::None, 32, 16, ""},
        {"gif too wide", EncodePicture(2049, 2, "gif"), HttpError::TooLarge, 0, 0, "2049x2"},
        // One red pixel: screen, two colours, a frame and its three LZW codes (clear, 0, end), trailer.
        {"gif of one pixel",
         std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01"
                     "\x00\x00\x02\x02\x44\x01\x00;",
                     35),
         HttpError::None, 1, 1, ""},
        {"png at the limit", EncodePicture(2048, 2, "png"), HttpError::None, 2048, 2, ""},
        {"png one over", EncodePicture(2049, 4, "png"), HttpError::TooLarge, 0, 0, "2049x4"},
        {"jpeg too tall", EncodePicture(8, 3000, "jpg"), HttpError::TooLarge, 0, 0, "8x3000"},
        // A header announcing a huge picture is refused without handing the bytes to the decoder.
        {"huge header", PngHeaderOnly(50000, 50000), HttpError::TooLarge, 0, 0, "50000x50000"},
        {"zero width", PngHeaderOnly(0, 10), HttpError::BadPicture, 0, 0, "no pixels"},
        // A 2 x 1 screen whose frame reaches past 83000 units on both sides (found by the fuzzer): the frame
        // counts.
        {"gif frame over its screen",
         std::string(
             "\x47\x49\x46\x38\x39\x61\x02\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00\x21\xf9\x04\x00"
             "\x00\x00\x00\x00\x2c\x00\xa2\xa2\xa2\xa2\xa2\xa2\xa2\xa2\xa2\xa2\xa2\xa2\xa2\xa2\xa2\xa2\xa2"
             "\xa2\xa2\xa2\xa2\xa2\xa2\xa2\xa2\x00\x2c\x00\x02\x00\x02\x8d\x00\x00\x02\x02\x84\x51\x00\x3b",
             69),
         HttpError::TooLarge, 0, 0, "83106x83268"},
        // Damage the decoder steps over, reading on inside the data, where any byte can start a frame of any
        // size (found by the fuzzer): a stray byte between blocks, an LZW code size of 177.
        {"gif frame after stray bytes",
         std::string(
             "\x47\x49\x46\x38\x39\x61\x02\x00\x02\x00\x80\x00\x00\xff\xef\xff\x00\x00\x02\x21\xf9\x04\x00"
             "\x02\x00\x80\x00\x00\xff\x97\x53\xef\xb1\x3a\x56\x00\x00\x00\x80\x00\x00\xff\xff\xff\x09\x00"
             "\x2c\x2c\x2c\x00\x00\x21\xf9\x81\x81\x81\x81\x81\x81\x81\x81\x89\x50\x4e\x47\x0d\x0a\x1a\x0a"
             "\x81\x81\x81\x81\x81\x81\x81\x81\x00\x00\x60\x70\x00\x00\x7c\x7a\x81\x81\x81\x81\x81\x81\x81"
             "\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x04\x00\x02\x00\x84\x02\x02\x84\x51\x00"
             "\x3b",
             116),
         HttpError::BadPicture, 0, 0, "stray byte 0 at byte 27"},
        {"gif lzw code size 177",
         std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01"
                     "\x00\x00\xb1\x02\x44\x01\x00;",
                     35),
         HttpError::BadPicture, 0, 0, "LZW code size 177"},
        {"truncated png", png.substr(0, png.size() / 2), HttpError::BadPicture, 0, 0, "does not decode"},
        // Cut inside an ancillary chunk: the decoder would read on past the end for minutes (found by the
        // fuzzer).
        {"png cut inside a chunk",
         std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x20\x00\x00\x00\x20\x08\x02\x00\x00"
                     "\x00\xfc\x18\xed\xa3\x00\x00\x00\x06\x62KGD\x00\xff\x00\xff",
                     45),
         HttpError::BadPicture, 0, 0, "cut short"},
        {"text", "hello, not a picture", HttpError::BadPicture, 0, 0, "not a PNG"},
        {"svg", "<svg xmlns='http://www.w3.org/2000/svg'/>", HttpError::BadPicture, 0, 0, "not a PNG"},
        // A JPEG header the JPEG decoder does not take, with "<svg" inside: no other decoder may try it
        // (found by the fuzzer).
        {"svg inside a jpeg",
         std::string(
             "\xff\xd8\xff\xc7\x01\xff\xff\x01\xff\x01\xff\xff\xff\x01\xff\x01\xff\xff\x01\xff\x01\xff\x01"
             "\xff<svg width='8' height='8'><rect width='8' height='8'/></svg>"),
         HttpError::BadPicture, 0, 0, "JPG does not decode"},
        {"empty", "", HttpError::BadPicture, 0, 0, "not a PNG"},
    };
    for (const auto& c : cases) {
        DecodedPicture d = DecodePicture(c.bytes, 2048);
        EXPECT_EQ(d.error, c.error) << c.name << ": " << d.reason;
        EXPECT_NE(d.reason.find(c.reason), std::string::npos) << c.name << ": " << d.reason;
        if (c.error == HttpError::None) {
            ASSERT_NE(d.surface, nullptr) << c.name;
            EXPECT_EQ(d.surface->w, c.w) << c.name;
            EXPECT_EQ(d.surface->h, c.h) << c.name;
            EXPECT_EQ(d.surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32)) << c.name;
        } else {
            EXPECT_EQ(d.surface, nullptr) << c.name;
        }
    }
}

TEST(DecodePicture, PixelsComeThroughAsRgba) {
    for (const char* format : {"png", "gif"}) {
        SCOPED_TRACE(format);
        DecodedPicture d = DecodePicture(EncodePicture(32, 16, format), 2048);
        ASSERT_NE(d.surface, nullptr);
        const auto* px = static_cast<const uint8_t*>(d.surface->pixels);
        const uint8_t* right = px + 31 * 4;
        EXPECT_EQ((std::array<int, 4>{px[0], px[1], px[2], px[3]}), (std::array<int, 4>{255, 0, 0, 255}));
        EXPECT_EQ((std::array<int, 4>{right[0], right[1], right[2], right[3]}),
                  (std::array<int, 4>{0, 0, 255, 255}));
    }
}

// GIFs are decoded by the game's own decoder; the picture library's, trusted with these pictures made
// here, says what each pixel must be. The noise fills the LZW table to 12 bits and past, so the
// encoder clears it; one picture is interlaced, one names a transparent index.
TEST(DecodePicture, GifFramesDecodeAsThePictureLibrarySeesThem) {
    std::string palette;
    for (int i = 0; i < 16; ++i)
        palette += {static_cast<char>(i * 16), static_cast<char>(255 - i * 8), static_cast<char>(i * 5)};
    const int w = 300, h = 203;
    std::vector<uint8_t> noise(static_cast<size_t>(w) * h);
    uint32_t seed = 7;
    for (uint8_t& v : noise) {
        seed = seed * 1103515245u + 12345u;
        v = static_cast<uint8_t>((seed >> 16) % 16);
    }
    std::vector<uint8_t> stripes(noise.size());
    for (size_t i = 0; i < stripes.size(); ++i) stripes[i] = static_cast<uint8_t>(i / w % 3);
    const struct {
        const char* name;
        const std::vector<uint8_t>& indices;
        int transparent;
        bool interlaced;
    } cases[] = {
        {"noise", noise, -1, false},
        {"noise interlaced", noise, -1, true},
        {"stripes with a transparent index", stripes, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string gif =
            testing_support::EncodeGif(w, h, c.indices, palette, c.transparent, c.interlaced);
        DecodedPicture ours = DecodePicture(gif, 2048);
        ASSERT_NE(ours.surface, nullptr) << ours.reason;
        SDL_RWops* rw = SDL_RWFromConstMem(gif.data(), static_cast<int>(gif.size()));
        SurfacePtr theirs(IMG_LoadGIF_RW(rw));
        SDL_RWclose(rw);
        ASSERT_NE(theirs, nullptr) << IMG_GetError();
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(theirs.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_EQ(ours.surface->w, rgba->w);
        ASSERT_EQ(ours.surface->h, rgba->h);
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            const auto* a = static_cast<const uint8_t*>(ours.surface->pixels) + y * ours.surface->pitch;
            const auto* b = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < w * 4; ++x) {
                // A transparent pixel's colour is not seen; only its alpha must agree.
                if (x % 4 != 3 && a[x - x % 4 + 3] == 0 && b[x - x % 4 + 3] == 0) continue;
                differing += a[x] != b[x];
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(GetPicture, DownloadsDecodeAndFailCleanly) {
    testing_support::LogCapture log;
    testing_support::LoopbackServer server;
    using Connection = testing_support::LoopbackServer::Connection;
    const std::string png = EncodePicture(40, 20, "png");
    const std::string oversize = EncodePicture(2100, 2, "png");
    server.Route("/icon.png", [&](Connection& c) { c.Respond(200, png, "Content-Type: image/png\r\n"); });
    server.Route("/huge.png", [&](Connection& c) { c.Respond(200, oversize); });
    server.Route("/page.html", [](Connection& c) { c.Respond(200, "<html>not a picture</html>"); });
    server.Route("/heavy.png",
                 [&](Connection& c) { c.Respond(200, png + std::string(5 << 20, '\0'), {}, false); });

    CurlHttpClient client;
    const struct {
        const char* path;
        HttpError error;
    } cases[] = {
        {"/icon.png", HttpError::None},        {"/huge.png", HttpError::TooLarge},
        {"/page.html", HttpError::BadPicture}, {"/heavy.png", HttpError::TooLarge},
        {"/missing.png", HttpError::Status},
    };
    for (const auto& c : cases) {
        auto out = testing_support::Fetch(client, server.Url(c.path), true);
        EXPECT_EQ(out.callbacks, 1) << c.path;
        EXPECT_EQ(out.result.error, c.error) << c.path << ": " << out.result.reason;
        EXPECT_EQ(out.result.picture != nullptr, c.error == HttpError::None) << c.path;
        if (out.result.picture) {
            EXPECT_EQ(out.result.picture->w, 40);
            EXPECT_EQ(out.result.picture->h, 20);
        }
    }
}

}  // namespace
}  // namespace ts
