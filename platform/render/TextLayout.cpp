#include "platform/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace ts {
namespace {

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}
bool IsDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9);
}
bool IsCjkPunct(char32_t c) {
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}
// Characters a line may not start with, or end with (East Asian line-breaking rules): closing
// brackets and punctuation, the prolonged sound mark, iteration marks and the small kana.
bool NoLineStart(char32_t c) {
    return std::u32string_view(
               U"，。、！？：；）」』】〉》〕〗〙〟’”,.!?:;)]}…‥ー〜・ゝゞヽヾ々〻%％"
               U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ")
               .find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
    return std::u32string_view(U"（「『【〈《〔〖〘〝([{“‘").find(c) != std::u32string_view::npos;
}

// Alpha-over of a white glyph surface onto the white, transparent line surface.
void Composite(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* s =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            uint32_t sa = s[x] >> 24;
            if (sa == 0) continue;
            uint32_t da = d[tx] >> 24;
            uint32_t a = sa + da * (255 - sa) / 255;
            d[tx] = (a << 24) | 0x00FFFFFFu;
        }
    }
}

// Arabic letters that rise to the top of the line: alef and its forms, lam, kaf, tah and zah.
bool IsTallArabic(char32_t c) {
    return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627 || c == 0x0671 || c == 0x0637 ||
           c == 0x0638 || c == 0x0643 || c == 0x0644 || c == 0x06A9 || c == 0x06AF;
}

// Noto Sans Arabic centres a line on the span from its descenders to the top of its tall letters,
// so a text of short letters only (the calendar's weekday initials ح ن ث ...) sits in the lower
// part of its line box. Such a text is raised by half the height the tall letters add above the
// short ones (the top of ا over the top of ب).
int ShortArabicLift(TTF_Font* font) {
    int minX = 0, maxX = 0, minY = 0, alefTop = 0, behTop = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, 0x0627, &minX, &maxX, &minY, &alefTop, &advance) != 0 ||
        TTF_GlyphMetrics32(font, 0x0628, &minX, &maxX, &minY, &behTop, &advance) != 0)
        return 0;
    return std::max(0, (alefTop - behTop) / 2);
}

}  // namespace

TTF_Font* TextLayout::FontFor(FontFace face) {
    return fonts_.Get(face, style_.pixelSize);
}

void TextLayout::SetDirection(TTF_Font* font, FontFace face, bool rtl) {
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    if (face == FontFace::Arabic) TTF_SetFontScriptName(font, rtl ? "Arab" : "Zyyy");
}

int TextLayout::Measure(uint32_t from, uint32_t to) {
    while (to > from && IsSpace(cps_[to - 1].value)) --to;
    int total = 0;
    for (uint32_t i = from; i < to;) {
        uint32_t j = i + 1;
        while (j < to && face_[j] == face_[i] && rtl_[j] == rtl_[i]) ++j;
        if (TTF_Font* font = FontFor(face_[i])) {
            SetDirection(font, face_[i], rtl_[i] != 0);
            uint32_t b = cps_[i].byteOffset, e = cps_[j - 1].byteOffset + cps_[j - 1].byteLength;
            scratch_.assign(text_.substr(b, e - b));
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) == 0) total += w;
        }
        i = j;
    }
    return total;
}

void TextLayout::BuildLine(uint32_t from, uint32_t to, Line& line) {
    line.pieces.clear();
    line.width = 0;
    while (to > from && IsSpace(cps_[to - 1].value)) --to;
    // Embedding levels: left-to-right text is even, right-to-left odd, one above the paragraph's.
    std::vector<int>& levels = levels_;
    levels.clear();
    for (uint32_t i = from; i < to;) {
        uint32_t j = i + 1;
        while (j < to && face_[j] == face_[i] && rtl_[j] == rtl_[i]) ++j;
        Piece p;
        p.begin = cps_[i].byteOffset;
        p.end = cps_[j - 1].byteOffset + cps_[j - 1].byteLength;
        p.face = face_[i];
        p.rightToLeft = rtl_[i] != 0;
        line.pieces.push_back(p);
        levels.push_back(p.rightToLeft ? 1 : (paragraphRtl_ ? 2 : 0));
        i = j;
    }
    // Visual order: from the highest level down to 1, reverse every run at that level or above.
    int maxLevel = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    for (int level = maxLevel; level >= 1; --level) {
        for (size_t i = 0; i < levels.size();) {
            if (levels[i] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < levels.size() && levels[j] >= level) ++j;
            std::reverse(line.pieces.begin() + static_cast<long>(i),
                         line.pieces.begin() + static_cast<long>(j));
            std::reverse(levels.begin() + static_cast<long>(i), levels.begin() + static_cast<long>(j));
            i = j;
        }
    }
    for (Piece& p : line.pieces) {
        p.x = line.width;
        if (TTF_Font* font = FontFor(p.face)) {
            SetDirection(font, p.face, p.rightToLeft);
            scratch_.assign(text_.substr(p.begin, p.end - p.begin));
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) == 0) p.width = w;
        }
        line.width += p.width;
    }
}

TextLayout::Line& TextLayout::AddLine() {
    if (spareLines_.empty()) return lines_.emplace_back();
    Line& line = lines_.emplace_back(std::move(spareLines_.back()));
    spareLines_.pop_back();
    line.pieces.clear();
    line.width = 0;
    return line;
}

bool TextLayout::Layout(std::string_view text, const TextStyle& style) {
    text_ = text;
    style_ = style;
    for (Line& line : lines_) spareLines_.push_back(std::move(line));
    lines_.clear();
    DecodeUtf8(text, cps_);
    if (cps_.empty() || style.pixelSize <= 0) return false;
    primary_ = PrimaryFace(cps_);
    paragraphRtl_ = false;
    for (const CodePoint& cp : cps_) {
        Script s = ScriptOf(cp.value);
        if (s == Script::Common) continue;
        paragraphRtl_ = s == Script::Arabic;
        break;
    }

    const auto n = static_cast<uint32_t>(cps_.size());
    face_.resize(n);
    rtl_.resize(n);
    // Direction classes: 0 neutral, 1 left to right (letters of other scripts, numbers), 2 right to left.
    const uint8_t para = paragraphRtl_ ? 2 : 1;
    bool haveStrong = false;
    FontFace lastStrongFace = primary_;
    for (uint32_t i = 0; i < n; ++i) {
        char32_t c = cps_[i].value;
        Script s = ScriptOf(c);
        // Punctuation and spaces stay in the face of the words around them, so a phrase keeps one face.
        FontFace preferred = s == Script::Common && haveStrong ? lastStrongFace : PreferredFace(c, primary_);
        face_[i] = fonts_.Resolve(c, preferred, style_.pixelSize);
        if (s != Script::Common) {
            haveStrong = true;
            lastStrongFace = face_[i];
        }
        rtl_[i] = c == '\n' ? para : s == Script::Arabic ? 2 : (s != Script::Common || IsDigit(c)) ? 1 : 0;
    }
    // A run of neutrals takes the direction of the text on both sides when they agree, else the paragraph's.
    for (uint32_t i = 0; i < n;) {
        if (rtl_[i] != 0) {
            ++i;
            continue;
        }
        uint32_t j = i;
        while (j < n && rtl_[j] == 0) ++j;
        uint8_t before = i > 0 ? rtl_[i - 1] : para;
        uint8_t after = j < n ? rtl_[j] : para;
        uint8_t d = before == after ? before : para;
        for (uint32_t k = i; k < j; ++k) rtl_[k] = d;
        i = j;
    }
    for (auto& d : rtl_) d = d == 2 ? 1 : 0;

    // The line's metrics come from the primary face, else the first face of the text that opens.
    FontFace metricsFace = primary_;
    TTF_Font* metrics = FontFor(primary_);
    for (uint32_t i = 0; i < n && !metrics; ++i) metrics = FontFor(metricsFace = face_[i]);
    if (!metrics) return false;
    lineSkip_ = TTF_FontLineSkip(metrics);
    ascent_ = TTF_FontAscent(metrics);
    // The Arabic face's own line skip (about 2.6 em) leaves room for marks stacked higher than Arabic
    // text ever stacks them: two wrapped lines of a row's description did not fit its box, so the
    // description was fitted down onto one tiny line. Its letters with their usual marks span about
    // 1.8 em, centred in the face's line: the line is narrowed about that centre to kArabicLineEm.
    // A mark that reaches past the narrowed first or last line is drawn in the overhang.
    overhang_ = 0;
    if (metricsFace == FontFace::Arabic) {
        const int tight = static_cast<int>(std::lround(kArabicLineEm * style_.pixelSize));
        if (lineSkip_ > tight) {
            overhang_ = (lineSkip_ - tight + 1) / 2;
            ascent_ -= overhang_;
            lineSkip_ = tight;
        }
    }
    lift_ = 0;
    if (primary_ == FontFace::Arabic && metricsFace == FontFace::Arabic) {
        bool arabic = false, tallOrOther = false;
        for (uint32_t i = 0; i < n && !tallOrOther; ++i) {
            const Script script = ScriptOf(cps_[i].value);
            if (script == Script::Common) continue;
            if (script == Script::Arabic && face_[i] == FontFace::Arabic && !IsTallArabic(cps_[i].value))
                arabic = true;
            else
                tallOrOther = true;
        }
        if (arabic && !tallOrOther) lift_ = ShortArabicLift(metrics);
    }

    for (uint32_t start = 0;;) {
        uint32_t end = start;
        while (end < n && cps_[end].value != '\n') ++end;
        if (start == end) {
            AddLine();
        } else if (style_.wrapWidth <= 0) {
            BuildLine(start, end, AddLine());
        } else {
            Wrap(start, end, style_.wrapWidth, breaks_);
            // A wrapped East Asian paragraph never leaves one character alone on its last line (a
            // kana after "クリアす", "す。" after "遊べま"): it is laid out at the narrowest width that
            // keeps its number of lines, which balances them.
            if (breaks_.size() >= 2 && LoneLastCharacter(breaks_[breaks_.size() - 2], end)) {
                int lo = 1, hi = style_.wrapWidth;
                const size_t lines = breaks_.size();
                while (lo < hi) {
                    const int mid = lo + (hi - lo) / 2;
                    Wrap(start, end, mid, balanced_);
                    if (balanced_.size() <= lines)
                        hi = mid;
                    else
                        lo = mid + 1;
                }
                Wrap(start, end, hi, breaks_);
            }
            uint32_t ls = start;
            for (uint32_t b : breaks_) {
                BuildLine(ls, b, AddLine());
                ls = b;
            }
        }
        if (end >= n) break;
        start = end + 1;
        if (start == n) {
            AddLine();  // a closing line break leaves an empty last line
            break;
        }
    }
    return true;
}

bool TextLayout::CanBreakBefore(uint32_t i) const {
    char32_t prev = cps_[i - 1].value, cur = cps_[i].value;
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    if (NoLineStart(cur) || NoLineEnd(prev)) return false;
    return BreaksFreely(cur) || BreaksFreely(prev) || IsCjkPunct(prev);
}

void TextLayout::Wrap(uint32_t from, uint32_t to, int width, std::vector<uint32_t>& breaks) {
    breaks.clear();
    for (uint32_t ls = from; ls < to;) {
        uint32_t best = 0;
        for (uint32_t b = ls + 1; b <= to; ++b) {
            if (b < to && !CanBreakBefore(b)) continue;
            if (Measure(ls, b) <= width)
                best = b;
            else
                break;
        }
        if (best == 0) {
            // A single word wider than the rectangle: cut it where it stops fitting.
            best = ls + 1;
            for (uint32_t b = ls + 2; b <= to && Measure(ls, b) <= width; ++b) best = b;
        }
        breaks.push_back(best);
        ls = best;
    }
}

bool TextLayout::LoneLastCharacter(uint32_t from, uint32_t to) const {
    int characters = 0;
    bool eastAsian = false;
    for (uint32_t i = from; i < to; ++i) {
        const char32_t c = cps_[i].value;
        if (IsSpace(c) || NoLineStart(c)) continue;  // a closing mark rides with its character
        ++characters;
        eastAsian = eastAsian || BreaksFreely(c);
    }
    return eastAsian && characters <= 1;
}

SDL_Surface* TextLayout::Render(std::string_view text, const TextStyle& style) {
    if (!Layout(text, style)) return nullptr;
    int width = 1;
    for (const Line& l : lines_) width = std::max(width, l.width);
    int height = std::max(1, static_cast<int>(lines_.size()) * lineSkip_ + 2 * overhang_);
    if (width > kMaxSide || height > kMaxSide) {
        LogWarning("text too large to draw whole (" + std::to_string(width) + " x " + std::to_string(height) +
                   " px), cut: \"" + ForLog(text, 40) + "\"");
        width = std::min(width, kMaxSide);
        height = std::min(height, kMaxSide);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        LogError(std::string("text surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(out, nullptr, 0x00FFFFFFu);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        int lineX = style.align == HAlign::Left    ? 0
                    : style.align == HAlign::Right ? width - line.width
                                                   : (width - line.width) / 2;
        int top = static_cast<int>(li) * lineSkip_ + overhang_;
        for (const Piece& p : line.pieces) {
            TTF_Font* font = FontFor(p.face);
            if (!font) continue;
            SetDirection(font, p.face, p.rightToLeft);
            scratch_.assign(text_.substr(p.begin, p.end - p.begin));
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, scratch_.c_str(), white);
            if (!glyphs) continue;  // only spaces: nothing to draw
            if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(glyphs);
                glyphs = converted;
                if (!glyphs) continue;
            }
            Composite(glyphs, out, lineX + p.x, top + ascent_ - lift_ - TTF_FontAscent(font));
            SDL_FreeSurface(glyphs);
        }
    }
    return out;
}

}  // namespace ts
