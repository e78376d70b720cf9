#pragma once
// The font files of the data folder's Fonts/ directory, each read once when a label first needs
// its face, and opened from those bytes at each pixel size asked for. One face per script family: a rounded
// sans for Latin and Cyrillic, a sans for Arabic, the CJK collection's simplified, traditional and Japanese
// faces, and a broad sans as the last resort for symbols.
#include <map>
#include <string>
#include <utility>

#include "platform/render/Script.h"

typedef struct _TTF_Font TTF_Font;

namespace ts {

struct FontFile {
    const char* file;  // inside the Fonts folder
    long faceIndex;    // face inside a collection
    // Size relative to the label's size, so the scripts' letters look alike in size next to each
    // other (Noto Sans Arabic's letters are small for their em).
    float scale;
};

class FontLibrary {
public:
    // `folder` holds the font files; missing files are logged once each, with their path.
    explicit FontLibrary(std::string folder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static const FontFile& FileOf(FontFace face);

    // The face for a label of `pixelSize` (pixels per em, times the face's scale), or null when its
    // file is missing or unreadable.
    TTF_Font* Get(FontFace face, int pixelSize);
    // Whether `face` has a glyph for `c` (false when the face is missing). A face with no size open
    // yet is opened at `openSize` (the label's size, which it is about to need) or a probe size.
    bool Provides(FontFace face, char32_t c, int openSize = 0);
    // The face to draw `c` with: the preferred one if it has the glyph, else the first that does,
    // else the preferred one (which then shows its missing-glyph box).
    FontFace Resolve(char32_t c, FontFace preferred, int openSize = 0);
    bool Available(FontFace face);
    // True once after a face whose file was still on its way when asked for (the browser brings
    // some faces after the first menu) has come: labels drawn without it are to be drawn again.
    bool FacesArrived();

    const std::string& folder() const { return folder_; }
    int openFonts() const { return static_cast<int>(fonts_.size()); }

private:
    // A face open at any size: glyph coverage is the same at every size, so probing needs no new one.
    TTF_Font* AnySize(FontFace face, int openSize);

    std::string folder_;
    // Each face's file, whole; every open size of that face reads from it.
    std::string bytes_[static_cast<int>(FontFace::Count)];
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
    bool failed_[static_cast<int>(FontFace::Count)] = {};
    bool coming_[static_cast<int>(FontFace::Count)] = {};  // asked for while on its way
    bool anyComing_ = false;
};

}  // namespace ts
