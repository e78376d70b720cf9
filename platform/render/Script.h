#pragma once
// Which writing system a character belongs to, and which of the game's font faces a string is
// drawn with. Pure functions over Unicode code points, so font choice is testable without fonts.
#include <cstdint>
#include <string_view>
#include <vector>

namespace ts {

enum class Script : uint8_t {
    Common,  // digits, spaces, punctuation, symbols: take the script around them
    Latin,
    Cyrillic,
    Arabic,
    Han,
    Kana,
    Hangul,
    Other,
};

// The font faces the data folder ships; the order is also the fallback order for a character
// that the preferred face lacks.
enum class FontFace : uint8_t { Latin, Arabic, CjkSimplified, CjkTraditional, CjkJapanese, Fallback, Count };

struct CodePoint {
    char32_t value;
    uint32_t byteOffset;  // where its UTF-8 bytes start in the source string
    uint8_t byteLength;
};

// Decodes UTF-8; a malformed byte becomes U+FFFD covering that one byte, so nothing is lost
// silently and offsets stay inside the source.
void DecodeUtf8(std::string_view text, std::vector<CodePoint>& out);

Script ScriptOf(char32_t c);
bool IsRightToLeft(char32_t c);
// Ideographs and kana: lines may break before and after them without a space.
bool BreaksFreely(char32_t c);

// The face a string is drawn with, from its characters: kana make it Japanese; Han characters
// that only traditional Chinese writes make it traditional; other Han text follows the device
// language (Japanese or traditional Chinese faces), else simplified; the
// first Arabic letter before any of those makes it Arabic; everything else is Latin/Cyrillic.
FontFace PrimaryFace(const std::vector<CodePoint>& text);

// The face a character prefers inside a string whose primary face is `primary`.
FontFace PreferredFace(char32_t c, FontFace primary);

}  // namespace ts
