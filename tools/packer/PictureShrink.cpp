#include "tools/packer/PictureShrink.h"

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/scene/Sprite.h"

namespace ts::packer {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The game's decode: SDL_image's PNG or WebP loader, then the sprite format.
Surface Decode(const std::string& bytes, bool webp) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = webp ? IMG_LoadWEBP_RW(rw) : IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    return Surface(ToSpriteFormat(s));
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->format->format != b->format->format || a->w != b->w || a->h != b->h) return false;
    const size_t row = static_cast<size_t>(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + static_cast<size_t>(y) * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + static_cast<size_t>(y) * b->pitch, row) != 0)
            return false;
    return true;
}

void Put32(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    Put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                                           static_cast<uInt>(out.size() - start))));
}

uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Each row under the filter whose output has the smallest sum of magnitudes (as signed bytes), the
// usual guess at what deflate packs best; or every row unfiltered, which packs flat-coloured art
// better still, since deflate then finds whole runs of pixels repeated.
std::vector<uint8_t> FilterRows(const SDL_Surface* s, bool adaptive) {
    const size_t bpp = s->format->BytesPerPixel, width = static_cast<size_t>(s->w) * bpp;
    std::vector<uint8_t> out;
    out.reserve((width + 1) * static_cast<size_t>(s->h));
    std::vector<uint8_t> zero(width, 0), trial[5];
    for (auto& t : trial) t.resize(width);
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* cur = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        const uint8_t* up =
            y > 0 ? static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y - 1) * s->pitch
                  : zero.data();
        for (size_t i = 0; i < width; ++i) {
            const int a = i >= bpp ? cur[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
            trial[0][i] = cur[i];
            trial[1][i] = static_cast<uint8_t>(cur[i] - a);
            trial[2][i] = static_cast<uint8_t>(cur[i] - b);
            trial[3][i] = static_cast<uint8_t>(cur[i] - (a + b) / 2);
            trial[4][i] = static_cast<uint8_t>(cur[i] - Paeth(a, b, c));
        }
        int best = 0;
        uint64_t bestSum = UINT64_MAX;
        for (int f = 0; f < (adaptive ? 5 : 1); ++f) {
            uint64_t sum = 0;
            for (uint8_t v : trial[f]) sum += static_cast<uint64_t>(std::abs(static_cast<int8_t>(v)));
            if (sum < bestSum) bestSum = sum, best = f;
        }
        out.push_back(static_cast<uint8_t>(best));
        out.insert(out.end(), trial[best].begin(), trial[best].end());
    }
    return out;
}

std::string Encode(const SDL_Surface* s, bool alpha, bool adaptive) {
    const std::vector<uint8_t> raw = FilterRows(s, adaptive);
    // libdeflate's strongest level: slower than zlib's 9 and some 5 % smaller.
    libdeflate_compressor* z = libdeflate_alloc_compressor(12);
    if (!z) return {};
    std::string packed(libdeflate_zlib_compress_bound(z, raw.size()), '\0');
    const size_t n = libdeflate_zlib_compress(z, raw.data(), raw.size(), packed.data(), packed.size());
    libdeflate_free_compressor(z);
    if (n == 0) return {};
    packed.resize(n);
    std::string header;
    Put32(header, static_cast<uint32_t>(s->w));
    Put32(header, static_cast<uint32_t>(s->h));
    header += static_cast<char>(8);              // bits per sample
    header += static_cast<char>(alpha ? 6 : 2);  // RGBA or RGB
    header.append(3, '\0');                      // deflate, adaptive filters, no interlace
    std::string out("\x89PNG\r\n\x1a\n", 8);
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

// libwebp's lossless preset level (0 fastest .. 9 smallest). Measured on the shipped stages, packing
// all 343 on two cores: level 3 takes 40 s, 5 as long and 0.25 % smaller, 7 takes 48 s for 0.6 % less
// again, and 9 over six minutes.
constexpr int kWebpLevel = 5;

std::string EncodeWebp(const SDL_Surface* s, bool alpha) {
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kWebpLevel)) return {};
    // The colour under clear pixels is kept too: the decoded bytes must be the original's.
    config.exact = 1;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return {};
    picture.use_argb = 1;
    picture.width = s->w;
    picture.height = s->h;
    const auto* pixels = static_cast<const uint8_t*>(s->pixels);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = (alpha ? WebPPictureImportRGBA(&picture, pixels, s->pitch)
                           : WebPPictureImportRGB(&picture, pixels, s->pitch)) &&
                    WebPEncode(&config, &picture);
    std::string out =
        ok ? std::string(reinterpret_cast<const char*>(writer.mem), writer.size) : std::string();
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&picture);
    return out;
}

}  // namespace

ShrunkPicture ShrinkPicture(const std::string& png) {
    Surface original = Decode(png, false);
    if (!original) return {png};
    const Uint32 format = original->format->format;
    if (format != SDL_PIXELFORMAT_RGB24 && format != SDL_PIXELFORMAT_RGBA32) return {png};
    const bool alpha = format == SDL_PIXELFORMAT_RGBA32;
    // WebP first: it packs the game's art a fifth to a third smaller than the best PNG, so the slow
    // PNG re-encoding is only tried for what WebP does not take. An opaque RGBA picture comes back
    // from WebP as RGB, a different sprite: the check sends it to PNG.
    std::string webp = EncodeWebp(original.get(), alpha);
    if (!webp.empty() && webp.size() < png.size()) {
        Surface again = Decode(webp, true);
        if (again && SamePixels(original.get(), again.get())) return {std::move(webp), true};
    }
    std::string smaller = png;
    for (bool adaptive : {false, true}) {
        std::string candidate = Encode(original.get(), alpha, adaptive);
        if (!candidate.empty() && candidate.size() < smaller.size()) smaller = std::move(candidate);
    }
    if (smaller.size() >= png.size()) return {png};
    Surface again = Decode(smaller, false);
    return {again && SamePixels(original.get(), again.get()) ? smaller : png};
}

}  // namespace ts::packer
