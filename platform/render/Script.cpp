/*
 * Turns UTF-8 into code points, sorts each into a script by its block, and picks font faces from
 * those scripts. A string is decoded once; PrimaryFace then scans the whole of it for the face
 * that sets its look, and PreferredFace answers for one character inside that string. ScriptOf is
 * the base of the other choices, so a range moved there changes line breaking, direction and font
 * choice together. The device language is consulted only for Han text that its own characters do
 * not settle.
 */
#include "platform/render/Script.h"

#include <algorithm>
#include <array>

#include "platform/host/Locale.h"

namespace ts {
namespace {

// Common characters that traditional Chinese writes differently from simplified Chinese, from
// the words a game's interface uses. A string with any of them is drawn with the traditional face.
constexpr std::u32string_view kTraditionalOnly =
    U"們個來為會說對於後與從麼樣見頁網線請讓應當經問題這還過時開關戲遊難發現實樂愛設語獎勵錯確續"
    U"暫貼點擊圖視頻訊獲領觀廣購買評閉數顏記憶尋廳場兒東車門馬鳥魚電話書學習長萬歲義劃聲傳輕"
    U"選擇單雙級總計幾處歡氣準備報錢讀寫紅綠藍黃畫聽號鐘無盡專屬聯絡覽壓縮聞舊鬥戰勝負盤積";

bool InRange(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

}  // namespace

// Each pass consumes at least one byte, so the loop ends on any input, and the byte ranges in
// `out` tile the source without gaps.
void DecodeUtf8(std::string_view s, std::vector<CodePoint>& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = 0xFFFD;
        if (len == 1) {
            c = b;
        } else if (len > 1 && i + len <= s.size()) {
            // Keeps the lead byte's payload bits: for C3 A9 the length is 2, the mask 0x1F leaves
            // 3, and adding 0x29 after a shift by six gives U+00E9.
            char32_t v = b & (0x7F >> len);
            bool ok = true;
            for (int k = 1; k < len; ++k) {
                auto cont = static_cast<unsigned char>(s[i + k]);
                if ((cont & 0xC0) != 0x80) ok = false;
                v = (v << 6) | (cont & 0x3F);
            }
            // Overlong forms, surrogates and values past U+10FFFF are not characters.
            static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
            // A rejected sequence gives up only its first byte, and decoding resumes at the next
            // one. The overlong pair C0 80 therefore yields two U+FFFD, one per byte.
            if (ok && v >= kMin[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF))
                c = v;
            else
                len = 1;
        } else {
            len = 1;
        }
        out.push_back({c, static_cast<uint32_t>(i), static_cast<uint8_t>(len)});
        i += static_cast<size_t>(len);
    }
}

// The tests run in order and the first match wins, so narrow exceptions stand before the wide
// ranges that contain them.
Script ScriptOf(char32_t c) {
    if (c < 0x80) return (InRange(c, 'A', 'Z') || InRange(c, 'a', 'z')) ? Script::Latin : Script::Common;
    if (InRange(c, 0xC0, 0x24F) && c != 0xD7 && c != 0xF7) return Script::Latin;
    if (InRange(c, 0x1E00, 0x1EFF)) return Script::Latin;
    if (InRange(c, 0x400, 0x52F)) return Script::Cyrillic;
    // Tested before the Arabic block that contains them, so digits alone do not make a string
    // Arabic.
    if (InRange(c, 0x660, 0x669) || InRange(c, 0x6F0, 0x6F9)) return Script::Common;  // Arabic-Indic digits
    if (InRange(c, 0x600, 0x6FF) || InRange(c, 0x750, 0x77F) || InRange(c, 0x8A0, 0x8FF) ||
        InRange(c, 0xFB50, 0xFDFF) || InRange(c, 0xFE70, 0xFEFF))
        return c == 0x60C || c == 0x61B || c == 0x61F ? Script::Common : Script::Arabic;
    if (InRange(c, 0x3040, 0x30FF) || InRange(c, 0x31F0, 0x31FF) || InRange(c, 0xFF66, 0xFF9F))
        return Script::Kana;
    // U+3005 and U+3007 lie in the punctuation block tested below, so they have to be claimed as
    // Han here.
    if (InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0x3400, 0x4DBF) || InRange(c, 0xF900, 0xFAFF) ||
        InRange(c, 0x20000, 0x2FA1F) || c == 0x3005 || c == 0x3007)
        return Script::Han;
    if (InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0x1100, 0x11FF) || InRange(c, 0x3130, 0x318F))
        return Script::Hangul;
    if (InRange(c, 0x2000, 0x2BFF) || InRange(c, 0x3000, 0x303F) || InRange(c, 0xFF00, 0xFF65) ||
        InRange(c, 0x80, 0xBF) || c == 0xD7 || c == 0xF7 || InRange(c, 0xFE30, 0xFE4F) || c >= 0x1F000)
        return Script::Common;
    // U+FFFD from a malformed byte ends here too, which sends it to the fallback face.
    return Script::Other;
}

bool IsRightToLeft(char32_t c) {
    return ScriptOf(c) == Script::Arabic;
}

// Hangul counts as well as Han and kana, so Korean text may also break between any two syllables.
bool BreaksFreely(char32_t c) {
    Script s = ScriptOf(c);
    return s == Script::Han || s == Script::Kana || s == Script::Hangul;
}

FontFace PrimaryFace(const std::vector<CodePoint>& text) {
    bool han = false, traditional = false, kana = false, arabicFirst = false, sawStrong = false;
    for (const CodePoint& cp : text) {
        Script s = ScriptOf(cp.value);
        if (s == Script::Kana) kana = true;
        if (s == Script::Han) {
            han = true;
            if (kTraditionalOnly.find(cp.value) != std::u32string_view::npos) traditional = true;
        }
        // Only the first character that is not Common decides this: digits or spaces before an
        // Arabic word do not matter, a Latin letter before it does.
        if (!sawStrong && s != Script::Common) {
            sawStrong = true;
            arabicFirst = s == Script::Arabic;
        }
    }
    // Kana is tested before Han because Japanese text mixes both, and a single kana settles the
    // matter.
    if (kana) return FontFace::CjkJapanese;
    if (han) {
        if (traditional) return FontFace::CjkTraditional;
        // Kanji-only Japanese (設定) and traditional text without a telling character look like
        // simplified Chinese from the characters alone; the device language settles it.
        switch (Locale::Current().Language()) {
            case DeviceLanguage::Japanese:
                return FontFace::CjkJapanese;
            case DeviceLanguage::ChineseTraditional:
                return FontFace::CjkTraditional;
            default:
                return FontFace::CjkSimplified;
        }
    }
    if (arabicFirst) return FontFace::Arabic;
    // Reached only without kana, Han or leading Arabic; one Hangul syllable anywhere is enough,
    // even after Latin words.
    for (const CodePoint& cp : text)
        if (ScriptOf(cp.value) == Script::Hangul) return FontFace::CjkSimplified;  // the CJK face has Hangul
    return FontFace::Latin;
}

FontFace PreferredFace(char32_t c, FontFace primary) {
    bool cjkPrimary = primary == FontFace::CjkSimplified || primary == FontFace::CjkTraditional ||
                      primary == FontFace::CjkJapanese;
    switch (ScriptOf(c)) {
        case Script::Arabic:
            return FontFace::Arabic;
        case Script::Han:
        case Script::Kana:
        case Script::Hangul:
            // Han, kana and Hangul stay in the string's own CJK face; inside a Latin or Arabic
            // string they take the simplified one.
            return cjkPrimary ? primary : FontFace::CjkSimplified;
        // Latin letters inside CJK text use the CJK face's own Latin, so a line looks like one face.
        case Script::Latin:
        case Script::Cyrillic:
            return cjkPrimary ? primary : FontFace::Latin;
        case Script::Common:
            // Digits and punctuation follow the string, so they match the letters beside them.
            return primary;
        case Script::Other:
            return FontFace::Fallback;
    }
    return primary;
}

}  // namespace ts
