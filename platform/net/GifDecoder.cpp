/*
 * Decodes the first frame of a GIF in memory into a new RGBA surface, which the caller must free.
 * DecodeGifFirstFrame walks the blocks with a Reader that its helpers move forward, keeping the
 * palette and transparent index met on the way. At the first image descriptor it joins the frame's
 * sub-blocks, expands them with DecodeLzw into one colour index per pixel, and looks those up in
 * the palette. Failures return null with the reason in `error`.
 */
#include "platform/net/GifDecoder.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace ts {
namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;

struct Reader {
    std::string_view b;
    size_t at = 0;

    // Subtracts instead of adding, so a large `n` cannot overflow. Byte and Le16 check nothing
    // themselves; ask here first.
    bool Has(size_t n) const { return at <= b.size() && b.size() - at >= n; }
    uint8_t Byte(size_t offset = 0) const { return static_cast<uint8_t>(b[at + offset]); }
    // Low byte first: 0x2C then 0x01 gives 300.
    uint32_t Le16(size_t offset) const { return Byte(offset) | (uint32_t{Byte(offset + 1)} << 8); }
};

// The frame's data sub-blocks joined, up to their terminator; false when they run past the end.
bool JoinSubBlocks(Reader& r, std::string& data) {
    // A sub-block is a length byte and that many data bytes; length 0 ends the chain and is
    // consumed too. The bytes 02 AA BB 00 append AA BB and move the reader by 4.
    while (r.Has(1)) {
        const size_t n = r.Byte();
        if (!r.Has(1 + n)) return false;
        data.append(r.b.substr(r.at + 1, n));
        r.at += 1 + n;
        if (n == 0) return true;
    }
    return false;
}

// The colour table a screen's or frame's flags announce, if any, becomes `palette`.
bool ReadColourTable(Reader& r, uint8_t flags, std::string_view& palette, std::string& error) {
    // Without the top bit `palette` keeps its value, which is how a frame falls back to the
    // screen's table.
    if (!(flags & 0x80)) return true;
    // The low three bits give the size: 0x80 means 2 colours in 6 bytes, 0x87 means 256 colours in
    // 768 bytes.
    const size_t size = 3u * (2u << (flags & 7));
    if (!r.Has(size)) {
        error = "colour table cut short";
        return false;
    }
    palette = r.b.substr(r.at, size);
    r.at += size;
    return true;
}

bool SkipSubBlocks(Reader& r) {
    std::string ignored;
    return JoinSubBlocks(r, ignored);
}

// Variable-length LZW as GIF packs it: codes least significant bit first, the code width growing
// from one over the minimum code size to 12 bits as the table fills, reset by the clear code.
// Writes at most `indices.size()` colour indices; a stream that ends early leaves the rest at 0.
bool DecodeLzw(const std::string& data, int minCodeSize, std::vector<uint8_t>& indices, std::string& error) {
    // The caller has checked that minCodeSize is 2 to 8. With 8, clear is 256, end is 257, the
    // first free entry is 258 and codes start 9 bits wide.
    const int clear = 1 << minCodeSize, end = clear + 1;
    // An entry is an earlier string plus one index: `prefix` is the code of that string, `suffix`
    // the added index and `first` the index the string starts with.
    std::array<uint16_t, kMaxCodes> prefix{};
    std::array<uint8_t, kMaxCodes> suffix{}, first{};
    std::array<uint8_t, kMaxCodes> stack{};
    for (int c = 0; c < clear; ++c) suffix[c] = first[c] = static_cast<uint8_t>(c);

    int width = minCodeSize + 1, next = clear + 2, previous = -1;
    size_t bit = 0, out = 0;
    const size_t bits = data.size() * 8;
    while (out < indices.size() && bit + width <= bits) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit)
            code |= ((static_cast<uint8_t>(data[bit / 8]) >> (bit % 8)) & 1) << i;
        if (code == clear) {
            width = minCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end) break;
        if (previous < 0) {
            // After a reset there is no previous string to extend, so the first code must be a
            // single index, and it adds no entry.
            if (code > clear) {
                error = "LZW code " + std::to_string(code) + " before any string";
                return false;
            }
            indices[out++] = static_cast<uint8_t>(code);
            previous = code;
            continue;
        }
        // A code equal to `next` is valid while the table has room: the encoder may use an entry
        // one step before the decoder has built it.
        if (code > next || (code == next && next >= kMaxCodes)) {
            error = "LZW code " + std::to_string(code) + " past the table's " + std::to_string(next);
            return false;
        }
        // The string of `code`; for the code about to be made (code == next), the previous string and
        // its own first index.
        const uint8_t head = code < next ? first[code] : first[previous];
        size_t depth = 0;
        // If the previous string is 1 2, the entry being made is 1 2 1. Its last index goes on the
        // stack first, because the stack is emptied from the top.
        if (code == next) stack[depth++] = head;
        // Walks from the last index back to the first. A prefix is always a lower code than its
        // entry, so the walk ends at a single index and the stack cannot overflow.
        for (int c = code < next ? code : previous;; c = prefix[c]) {
            stack[depth++] = suffix[c];
            if (c < clear) break;
        }
        while (depth > 0 && out < indices.size()) indices[out++] = stack[--depth];
        // A full table stays in use as it is until the next clear code.
        if (next < kMaxCodes) {
            prefix[next] = static_cast<uint16_t>(previous);
            suffix[next] = head;
            first[next] = first[previous];
            ++next;
            // When `next` reaches 512, the following code is read with 10 bits. At 4096 the width
            // stays 12.
            if (next == (1 << width) && width < kMaxCodeBits) ++width;
        }
        previous = code;
    }
    return true;
}

}  // namespace

SDL_Surface* DecodeGifFirstFrame(std::string_view bytes, int maxSide, std::string& error) {
    Reader r{bytes, 0};
    // 13 bytes cover the 6-byte signature and the 7-byte screen descriptor, whose flags are at
    // byte 10.
    if (!r.Has(13) || (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a")) {
        error = "not a GIF";
        return nullptr;
    }
    std::string_view palette;
    const uint8_t screenFlags = r.Byte(10);
    r.at = 13;
    if (!ReadColourTable(r, screenFlags, palette, error)) return nullptr;

    int transparent = -1;
    while (r.Has(1)) {
        const uint8_t kind = r.Byte();
        if (kind == 0x3B) break;  // trailer before any frame
        if (kind == 0x21) {       // extension: label, then sub-blocks
            if (!r.Has(2)) break;
            const uint8_t label = r.Byte(1);
            r.at += 2;
            // The reader stands on the sub-block's length byte, so the flags are at offset 1 and
            // the index at 4. It is not moved, since SkipSubBlocks passes over the same block.
            if (label == 0xF9 && r.Has(5) && r.Byte() == 4)  // graphic control: flags, delay, index
                transparent = (r.Byte(1) & 1) ? r.Byte(4) : -1;
            if (!SkipSubBlocks(r)) {
                error = "extension cut short";
                return nullptr;
            }
            continue;
        }
        if (kind != 0x2C) {
            error = "stray byte " + std::to_string(kind) + " at byte " + std::to_string(r.at);
            return nullptr;
        }
        // The descriptor takes 10 bytes with its marker, and at least one more must follow.
        if (!r.Has(11)) {
            error = "image descriptor cut short";
            return nullptr;
        }
        // Offsets 1 to 4 hold the frame's position, which is not used: the surface has the size of
        // the frame, not of the screen.
        const int w = static_cast<int>(r.Le16(5)), h = static_cast<int>(r.Le16(7));
        const uint8_t flags = r.Byte(9);
        r.at += 10;
        // Checked before the index buffer and surface are allocated, so `maxSide` bounds both.
        if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
            error = "frame of " + std::to_string(w) + "x" + std::to_string(h) + " outside 1 to " +
                    std::to_string(maxSide);
            return nullptr;
        }
        if (!ReadColourTable(r, flags, palette, error)) return nullptr;
        if (palette.empty()) {
            error = "frame without a colour table";
            return nullptr;
        }
        if (!r.Has(1) || r.Byte() < 2 || r.Byte() > 8) {
            error = r.Has(1) ? "LZW code size " + std::to_string(r.Byte()) : "image data cut short";
            return nullptr;
        }
        const int minCodeSize = r.Byte();
        r.at += 1;
        std::string data;
        if (!JoinSubBlocks(r, data)) {
            error = "image data cut short";
            return nullptr;
        }
        std::vector<uint8_t> indices(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        if (!DecodeLzw(data, minCodeSize, indices, error)) return nullptr;

        // Interlaced frames store every eighth row from 0, then from 4, every fourth from 2, every
        // second from 1.
        std::vector<int> rowOf(static_cast<size_t>(h));
        // Maps stored rows to picture rows. For a height of 10 the order is 0, 8, 4, 2, 6, 1, 3,
        // 5, 7, 9.
        if (flags & 0x40) {
            int i = 0;
            constexpr std::pair<int, int> kPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
            for (const auto& [start, step] : kPasses)
                for (int y = start; y < h; y += step) rowOf[static_cast<size_t>(i++)] = y;
        } else {
            for (int y = 0; y < h; ++y) rowOf[static_cast<size_t>(y)] = y;
        }

        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!out) {
            error = std::string("cannot make the frame: ") + SDL_GetError();
            return nullptr;
        }
        const size_t colours = palette.size() / 3;
        for (int i = 0; i < h; ++i) {
            // Rows are found by `pitch`, which may be larger than four bytes per pixel times the
            // width.
            auto* row = static_cast<uint8_t*>(out->pixels) +
                        static_cast<size_t>(rowOf[static_cast<size_t>(i)]) * out->pitch;
            for (int x = 0; x < w; ++x) {
                const uint8_t index =
                    indices[static_cast<size_t>(i) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                uint8_t* p = row + static_cast<size_t>(x) * 4;
                // A palette can be smaller than the range of indices; an index past its end
                // becomes black.
                const bool known = index < colours;
                p[0] = known ? static_cast<uint8_t>(palette[index * 3u]) : 0;
                p[1] = known ? static_cast<uint8_t>(palette[index * 3u + 1]) : 0;
                p[2] = known ? static_cast<uint8_t>(palette[index * 3u + 2]) : 0;
                // `transparent` is -1 when no index was announced, which no index equals, so the
                // whole frame is opaque.
                p[3] = index == transparent ? 0 : 255;
            }
        }
        return out;
    }
    error = "no frame";
    return nullptr;
}

}  // namespace ts
