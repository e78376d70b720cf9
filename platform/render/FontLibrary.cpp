#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/DataFetch.h"
#include "platform/assets/DataFiles.h"
#include "platform/log/Log.h"

namespace ts {
namespace {

// The size a face is opened at only to probe its glyph coverage, when no size of it is open yet.
constexpr int kProbeSize = 32;

// Opens SDL_ttf for as long as any library lives.
int g_ttfUsers = 0;

}  // namespace

const FontFile& FontLibrary::FileOf(FontFace face) {
    static const FontFile kFiles[] = {
        {"Comfortaa-Bold.ttf", 0, 1},
        {"NotoSansArabic-Regular.ttf", 0, 1.2f},  // its letter bodies are about 1.2 times smaller
        // The CJK collection's faces, each cut down to the characters of the shipped texts.
        {"NotoSansCJKsc-Regular.otf", 0, 1},
        {"NotoSansCJKtc-Regular.otf", 0, 1},
        {"NotoSansCJKjp-Regular.otf", 0, 1},
        {"NotoSans-Regular.ttf", 0, 1},
    };
    return kFiles[static_cast<int>(face)];
}

FontLibrary::FontLibrary(std::string folder) : folder_(std::move(folder)) {
    if (g_ttfUsers++ == 0 && TTF_Init() != 0) LogError(std::string("TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (--g_ttfUsers == 0) TTF_Quit();
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize) {
    if (face >= FontFace::Count || pixelSize <= 0) return nullptr;
    int f = static_cast<int>(face);
    if (failed_[f]) return nullptr;
    auto key = std::make_pair(face, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const FontFile& file = FileOf(face);
    std::string path = folder_ + "/" + file.file;
    int size = std::max(1, static_cast<int>(std::lround(pixelSize * file.scale)));
    std::string& bytes = bytes_[f];
    std::string error;
    // The file is read once; each size opens on those bytes instead of reading the file again.
    if (bytes.empty() && !ReadDataFile(path, bytes, error)) {
        if (DataFileComesLater(path)) {
            coming_[f] = anyComing_ = true;  // not missing: asked for again once it has come
            return nullptr;
        }
        LogError("font missing or unreadable: " + ForLog(path) + " (" + error + "); its texts will not show");
        failed_[f] = true;
        return nullptr;
    }
    // The font closes its stream with itself; the bytes outlive every font (see the destructor).
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = stream ? TTF_OpenFontIndexRW(stream, 1, size, file.faceIndex) : nullptr;
    if (!font) {
        LogError("font missing or unreadable: " + ForLog(path) + " (" + TTF_GetError() +
                 "); its texts will not show");
        failed_[f] = true;
        bytes = std::string();
        return nullptr;
    }
    // Light hinting keeps the rounded letters round at small sizes.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (face == FontFace::Arabic) TTF_SetFontScriptName(font, "Arab");
    fonts_.emplace(key, font);
    return font;
}

TTF_Font* FontLibrary::AnySize(FontFace face, int openSize) {
    auto it = fonts_.lower_bound(std::make_pair(face, 0));
    if (it != fonts_.end() && it->first.first == face) return it->second;
    return Get(face, openSize > 0 ? openSize : kProbeSize);
}

bool FontLibrary::Available(FontFace face) {
    return AnySize(face, 0) != nullptr;
}

bool FontLibrary::FacesArrived() {
    if (!anyComing_) return false;
    bool arrived = false;
    anyComing_ = false;
    for (int f = 0; f < static_cast<int>(FontFace::Count); ++f) {
        if (!coming_[f]) continue;
        if (DataFileComesLater(folder_ + "/" + FileOf(static_cast<FontFace>(f)).file)) {
            anyComing_ = true;
        } else {
            coming_[f] = false;
            arrived = true;
        }
    }
    return arrived;
}

bool FontLibrary::Provides(FontFace face, char32_t c, int openSize) {
    TTF_Font* font = AnySize(face, openSize);
    return font && TTF_GlyphIsProvided32(font, c) != 0;
}

FontFace FontLibrary::Resolve(char32_t c, FontFace preferred, int openSize) {
    // Spaces and line breaks never need a fallback; every face has a space.
    if (c == ' ' || c == '\n' || Provides(preferred, c, openSize)) return preferred;
    // The broad sans first: symbols and accented letters the rounded face lacks look closest there.
    static constexpr FontFace kOrder[] = {FontFace::Fallback,      FontFace::Latin,
                                          FontFace::CjkSimplified, FontFace::CjkTraditional,
                                          FontFace::CjkJapanese,   FontFace::Arabic};
    for (FontFace face : kOrder)
        if (face != preferred && Provides(face, c, openSize)) return face;
    return preferred;
}

}  // namespace ts
