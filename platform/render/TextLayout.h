#pragma once
// Lays a string out in lines and rasterises it: script runs each drawn with their own face,
// Arabic shaped and right to left (with numbers and Latin words inside it left to right), lines
// broken at spaces and between CJK characters to fit a width (by the East Asian rules: no line
// starts with a closing mark or a small kana, and none is left holding a lone character). The result is white
// with alpha, so the label's colour is applied when it is drawn and a colour change costs no re-render.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/Script.h"

struct SDL_Surface;

namespace ts {

enum class HAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 40;
    int wrapWidth = 0;  // pixels; 0 or less: one line per paragraph, however long
    HAlign align = HAlign::Center;
};

class TextLayout {
public:
    // A stretch of one line drawn with one face in one direction; byte range of the source.
    struct Piece {
        uint32_t begin = 0, end = 0;
        FontFace face = FontFace::Latin;
        bool rightToLeft = false;
        int x = 0;  // left edge inside the line, in visual order
        int width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;  // visual order, left to right
        int width = 0;
    };

    explicit TextLayout(FontLibrary& fonts) : fonts_(fonts) {}

    // Breaks `text` into lines; the result stays readable through lines() until the next call.
    // False when nothing can be drawn (empty text, no usable font).
    bool Layout(std::string_view text, const TextStyle& style);
    const std::vector<Line>& lines() const { return lines_; }
    bool paragraphRightToLeft() const { return paragraphRtl_; }
    FontFace primaryFace() const { return primary_; }
    int lineHeight() const { return lineSkip_; }

    // Layout + rasterise. The surface (ARGB8888, white, alpha = coverage) is the caller's to free;
    // null when there is nothing to draw.
    SDL_Surface* Render(std::string_view text, const TextStyle& style);

    // The largest texture side we make; longer lines are cut there (and logged).
    static constexpr int kMaxSide = 8192;

private:
    int Measure(uint32_t from, uint32_t to);  // code point range of the current paragraph set
    // Whether a line may break before code point i: at spaces, between East Asian characters, never
    // before a closing mark or a small kana nor after an opening bracket.
    bool CanBreakBefore(uint32_t i) const;
    // The greedy line ends of the code points [from, to) at `width`.
    void Wrap(uint32_t from, uint32_t to, int width, std::vector<uint32_t>& breaks);
    // The line [from, to) holds a single East Asian character (with any closing marks after it).
    bool LoneLastCharacter(uint32_t from, uint32_t to) const;
    void BuildLine(uint32_t from, uint32_t to, Line& line);
    // A new empty last line, reusing the storage of an earlier layout's lines.
    Line& AddLine();
    TTF_Font* FontFor(FontFace face);
    void SetDirection(TTF_Font* font, FontFace face, bool rtl);

    FontLibrary& fonts_;
    std::string_view text_;
    TextStyle style_;
    std::vector<CodePoint> cps_;
    std::vector<FontFace> face_;
    std::vector<uint8_t> rtl_;
    std::vector<Line> lines_;
    std::vector<Line> spareLines_;  // lines of earlier layouts, kept so laying out does not allocate
    std::vector<uint32_t> breaks_, balanced_;  // line ends of the paragraph being wrapped
    std::vector<int> levels_;
    std::string scratch_;
    FontFace primary_ = FontFace::Latin;
    bool paragraphRtl_ = false;
    int lineSkip_ = 0;
    int ascent_ = 0;
    int lift_ = 0;  // pixels the glyphs are drawn above the primary face's baseline
};

}  // namespace ts
