/*
 * Drives an HTTP client from the calling thread until its answer arrives, and builds the encoded
 * pictures that tests serve or decode. Fetch starts a request, then sleeps and polls in turns,
 * because the answer is expected to come only from inside Poll. EncodePicture draws two colour
 * halves and goes through a temporary file for the library formats, but hands GIFs to EncodeGif,
 * which assembles header, colour table, frame and LZW data in one string.
 */
#include "tests/platform/net/NetTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace ts::testing_support {

// On a timeout the result stays default and callbacks stays 0, so callers check callbacks before
// trusting the error.
Outcome Fetch(HttpClient& client, const std::string& url, bool picture) {
    Outcome out;
    auto take = [&](HttpResult& r) {
        ++out.callbacks;
        out.result = std::move(r);
    };
    const auto start = std::chrono::steady_clock::now();
    HttpHandle h = picture ? client.GetPicture(url, take) : client.GetText(url, take);
    // Even a request that fails at once must leave its answer for Poll, never call back from
    // inside GetText or GetPicture.
    EXPECT_EQ(out.callbacks, 0) << "answered before Poll: " << url;
    const auto end = start + std::chrono::seconds(10);
    while (out.callbacks == 0 && std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Taken before the extra polling below, so those 20 ms do not count.
    out.took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    PollFor(client, std::chrono::milliseconds(20));  // a second answer would show here
    EXPECT_TRUE(h->Done()) << url;
    return out;
}

void PollFor(HttpClient& client, std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string EncodePicture(int w, int h, const char* format) {
    if (std::string(format) == "gif") {  // no library here writes GIFs: red left half, blue right half
        std::vector<uint8_t> indices(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i % w) < w / 2 ? 0 : 1;
        // The explicit length is needed because the palette holds zero bytes, which would end a
        // plain C string.
        return EncodeGif(w, h, indices, std::string("\xff\x00\x00\x00\x00\xff", 6));
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // An odd width gives its spare column to the right half: 2049 splits into 1024 and 1025.
    SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    // Process id, size and format in the name keep test processes running side by side from
    // overwriting each other's pictures.
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      ("ts_pic_" + std::to_string(getpid()) + "_" + std::to_string(w) + "x" +
                       std::to_string(h) + "." + format);
    const std::string f = format;
    // Stays -1 for a format none of the branches knows, so the check below fails.
    int rc = -1;
    if (f == "png") rc = IMG_SavePNG(s, path.c_str());
    if (f == "jpg") rc = IMG_SaveJPG(s, path.c_str(), 95);
    if (f == "bmp") rc = SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    EXPECT_EQ(rc, 0) << "cannot write " << path << ": " << SDL_GetError();
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string EncodeGif(int w, int h, const std::vector<uint8_t>& indices, const std::string& palette,
                      int transparent, bool interlaced) {
    auto le16 = [](std::string& b, int v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    int bits = 1;  // the colour table holds 2^bits entries, padded with black
    while ((1u << bits) * 3 < palette.size()) ++bits;
    std::string table = palette;
    table.resize((size_t{1} << bits) * 3, '\0');

    std::string b = "GIF89a";
    le16(b, w);
    le16(b, h);
    // The top bit announces a global colour table and the low three bits hold its size exponent
    // less one: 16 colours give bits = 4 and the byte 0x83.
    b.push_back(static_cast<char>(0x80 | (bits - 1)));
    b.push_back('\0');
    b.push_back('\0');
    b += table;
    if (transparent >= 0)
        b += std::string("\x21\xF9\x04\x01\x00\x00", 6) + static_cast<char>(transparent) + '\0';
    b.push_back(',');
    le16(b, 0);
    le16(b, 0);
    le16(b, w);
    le16(b, h);
    b.push_back(interlaced ? '\x40' : '\0');

    std::vector<uint8_t> stored;
    if (interlaced) {
        for (const auto& [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
            for (int y = start; y < h; y += step)
                stored.insert(stored.end(), indices.begin() + y * w, indices.begin() + (y + 1) * w);
    } else {
        stored = indices;
    }

    // GIF allows no code size below 2, even for two colours. Then clear is 4, end is 5, the first
    // free code is 6 and codes start 3 bits wide.
    const int minCodeSize = std::max(2, bits), clear = 1 << minCodeSize;
    std::string data;
    uint32_t acc = 0;
    int accBits = 0, width = minCodeSize + 1;
    auto emit = [&](int code) {
        // Codes are packed from the low bit up. A single pixel of index 0 emits 4, 0, 5 in 3 bits
        // each, which makes 0x144 and the bytes 44 01.
        acc |= static_cast<uint32_t>(code) << accBits;
        accBits += width;
        while (accBits >= 8) {
            data.push_back(static_cast<char>(acc & 0xFF));
            acc >>= 8;
            accBits -= 8;
        }
    };
    std::map<std::pair<int, int>, int> codes;  // (prefix code, index) -> code
    int next = clear + 2;
    emit(clear);
    int prefix = -1;
    for (uint8_t index : stored) {
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        if (auto it = codes.find({prefix, index}); it != codes.end()) {
            prefix = it->second;
            continue;
        }
        emit(prefix);
        if (next < 4096) {
            // The decoder learns each entry one code later, so the width grows only once code
            // 2^width has been given out: at width 3, after code 8.
            codes[{prefix, index}] = next++;
            if (next > (1 << width) && width < 12) ++width;
        } else {
            // Must go out before the width is reset, since the decoder still reads 12-bit codes
            // here.
            emit(clear);
            codes.clear();
            next = clear + 2;
            width = minCodeSize + 1;
        }
        prefix = index;
    }
    if (prefix >= 0) emit(prefix);
    emit(clear + 1);
    if (accBits > 0) data.push_back(static_cast<char>(acc & 0xFF));

    b.push_back(static_cast<char>(minCodeSize));
    // Data travels in blocks of at most 255 bytes, each led by its length; the zero byte after the
    // loop ends them.
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        b.push_back(static_cast<char>(n));
        b += data.substr(at, n);
    }
    b.push_back('\0');
    b.push_back(';');
    return b;
}

}  // namespace ts::testing_support
