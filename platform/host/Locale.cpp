/*
 * Turns locale tags and the game's own language names into a DeviceLanguage, and holds the
 * process-wide current locale. ParseLanguageCode screens its text, tries the game names and passes
 * what is left to LanguageFromTag, which splits the tag into lower-case subtags and matches the
 * first one. Chinese goes on to ChineseVariant, which looks at script and region. Locale::Current
 * returns the installed object or, while there is none, an SdlLocale built on first use.
 */
#include "platform/host/Locale.h"

#include <string>
#include <vector>

#include "platform/host/SdlLocale.h"

namespace ts {
namespace {
Locale*& Installed() {
    static Locale* locale = nullptr;
    return locale;
}

// Handles ASCII letters only, so the result does not depend on the C library's locale setting.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Expects lower-case subtags with the language at index 0. Scripts get a full pass before regions,
// so the script wins even when it comes later: "zh-HK-Hans" is simplified.
DeviceLanguage ChineseVariant(const std::vector<std::string>& subtags) {
    for (size_t i = 1; i < subtags.size(); ++i) {
        if (subtags[i] == "hans") return DeviceLanguage::ChineseSimplified;
        if (subtags[i] == "hant") return DeviceLanguage::ChineseTraditional;
    }
    for (size_t i = 1; i < subtags.size(); ++i) {
        const std::string& s = subtags[i];
        if (s == "cn" || s == "sg" || s == "my") return DeviceLanguage::ChineseSimplified;
        if (s == "tw" || s == "hk" || s == "mo") return DeviceLanguage::ChineseTraditional;
    }
    return DeviceLanguage::Chinese;
}

struct NamedLanguage {
    std::string_view name;
    DeviceLanguage language;
};
// The game's own language names, accepted by --lang.
constexpr NamedLanguage kGameNames[] = {
    {"chinese", DeviceLanguage::ChineseSimplified},
    {"traditionalChinese", DeviceLanguage::ChineseTraditional},
    {"english", DeviceLanguage::English},
    {"japanese", DeviceLanguage::Japanese},
    {"portuguese", DeviceLanguage::Portuguese},
    {"spanish", DeviceLanguage::Spanish},
    {"russian", DeviceLanguage::Russian},
    {"french", DeviceLanguage::French},
    {"arabic", DeviceLanguage::Arabic},
    {"german", DeviceLanguage::German},
};
}  // namespace

std::string_view DeviceLanguageName(DeviceLanguage language) {
    switch (language) {
        case DeviceLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case DeviceLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case DeviceLanguage::Chinese:
            return "Chinese";
        case DeviceLanguage::English:
            return "English";
        case DeviceLanguage::Japanese:
            return "Japanese";
        case DeviceLanguage::Portuguese:
            return "Portuguese";
        case DeviceLanguage::Spanish:
            return "Spanish";
        case DeviceLanguage::Russian:
            return "Russian";
        case DeviceLanguage::French:
            return "French";
        case DeviceLanguage::Arabic:
            return "Arabic";
        case DeviceLanguage::German:
            return "German";
        case DeviceLanguage::Other:
            return "Other";
    }
    // Reached only by a value that matches no enumerator; with no default in the switch, a
    // compiler can still warn about an unhandled one.
    return "Other";
}

DeviceLanguage LanguageFromTag(std::string_view tag) {
    // POSIX locales carry an encoding and a modifier ("de_DE.UTF-8@euro"); neither names a language.
    const size_t cut = tag.find_first_of(".@");
    if (cut != std::string_view::npos) tag = tag.substr(0, cut);

    // Starting with one empty subtag keeps front() and back() valid for an empty tag, which then
    // reads as Other. "zh-Hant-HK" becomes "zh", "hant", "hk".
    std::vector<std::string> subtags(1);
    for (char c : tag) {
        if (c == '-' || c == '_') {
            subtags.emplace_back();
        } else {
            subtags.back().push_back(Lower(c));
        }
    }
    const std::string& lang = subtags.front();
    if (lang == "zh" || lang == "zho" || lang == "chi") return ChineseVariant(subtags);
    if (lang == "en") return DeviceLanguage::English;
    if (lang == "ja") return DeviceLanguage::Japanese;
    if (lang == "pt") return DeviceLanguage::Portuguese;
    if (lang == "es") return DeviceLanguage::Spanish;
    if (lang == "ru") return DeviceLanguage::Russian;
    if (lang == "fr") return DeviceLanguage::French;
    if (lang == "ar") return DeviceLanguage::Arabic;
    if (lang == "de") return DeviceLanguage::German;
    return DeviceLanguage::Other;
}

std::optional<DeviceLanguage> ParseLanguageCode(std::string_view code) {
    if (code.empty() || code.size() > 35) return std::nullopt;
    for (char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_' || c == '.' || c == '@';
        if (!ok) return std::nullopt;
    }
    // A leading separator would leave the language subtag empty, so "-en" is turned down here
    // instead of reading as Other.
    if (code.front() == '-' || code.front() == '_' || code.front() == '.' || code.front() == '@') {
        return std::nullopt;
    }
    // The names must be tried before the tag rules: "chinese" is not a code LanguageFromTag knows
    // and would come out as Other.
    for (const auto& named : kGameNames) {
        if (EqualsNoCase(code, named.name)) return named.language;
    }
    // A well-formed code for an unlisted language, such as "it", still succeeds and gives Other;
    // nullopt is kept for text of the wrong shape.
    return LanguageFromTag(code);
}

Locale& Locale::Current() {
    if (Locale* l = Installed()) return *l;
    static SdlLocale desktop;
    return desktop;
}

// Stores the bare pointer and deletes nothing, so the caller keeps ownership and must keep the
// object alive while it is installed.
Locale* Locale::SetCurrent(Locale* locale) {
    Locale* previous = Installed();
    Installed() = locale;
    return previous;
}

}  // namespace ts
