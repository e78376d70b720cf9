#pragma once
// The device language, reduced to the languages the game has texts for.
#include <optional>
#include <string_view>

namespace ts {

enum class DeviceLanguage {
    ChineseSimplified,
    ChineseTraditional,
    Chinese,  // Chinese with neither script nor a region that implies one
    English,
    Japanese,
    Portuguese,
    Spanish,
    Russian,
    French,
    Arabic,
    German,
    Other,  // any other language, or none reported
};

std::string_view DeviceLanguageName(DeviceLanguage language);

// Whether screens in this language read from the right (the canvas's layout direction).
constexpr bool ReadsRightToLeft(DeviceLanguage language) {
    return language == DeviceLanguage::Arabic;
}

// Reads a locale tag as hosts write it: "zh_TW", "zh-Hant-HK", "pt-BR", "de_DE.UTF-8", "en".
// Chinese is simplified for the script Hans or the regions CN, SG, MY; traditional for Hant or TW, HK, MO
// (the script wins over the region); bare "zh" is Chinese unmarked.
DeviceLanguage LanguageFromTag(std::string_view tag);

// A --lang code: a locale tag as above, or one of the game's language names ("chinese",
// "traditionalChinese", "english", ...). nullopt when the text cannot be a tag at all.
std::optional<DeviceLanguage> ParseLanguageCode(std::string_view code);

class Locale {
public:
    virtual ~Locale() = default;
    // Read afresh on every call, so a change of the system language shows at the next lookup.
    virtual DeviceLanguage Language() = 0;

    static Locale& Current();
    static Locale* SetCurrent(Locale* locale);
};

}  // namespace ts
