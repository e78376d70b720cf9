#pragma once
// The localisation table: ten languages side by side, read once from the resource
// "Configs/Json/language" at start-up or the first lookup. The language is never a setting: every
// lookup takes it from the device, with English for any language the game has no texts for.
//
// The game cannot run without the table: start-up shows the broken-install screen (whose message
// needs no table) when Load() fails. A table that cannot be read is tried once and logged once.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/host/Locale.h"

namespace ts {

class Language {
public:
    Language() = delete;

    using Texts = std::map<std::string, std::string, std::less<>>;  // key -> text

    // Language code -> its texts. Empty until the first successful load, then never changed.
    static inline std::map<std::string, Texts, std::less<>> language;

    static constexpr std::string_view kResourcePath = "Configs/Json/language";
    // The language codes: the field names of the resource and the keys of `language`.
    static constexpr std::array<std::string_view, 10> kCodes = {
        "chinese", "english", "traditionalChinese", "japanese", "portuguese", "spanish", "russian", "french",
        "arabic",  "german"};

    // The text of `key` in the device language. Loads the table first when it was not tried yet. A
    // key the table lacks gives the empty text and an error line, at every lookup; without a table
    // every text is empty and nothing more is logged.
    static std::string GetNativeLanguage(std::string_view key);
    // `text` in the device language when it is a key of the table, otherwise `text` as written (and
    // nothing is logged): for data that may hold either a key or a finished text.
    static std::string GetNativeLanguageOrText(std::string_view text);

    // Reads the resource and fills `language`. The table is filled only once the whole resource was
    // read; a resource that cannot be read leaves it empty, is logged, and is not read again.
    static void LoadAllLanguage();
    // The table, loaded when it was not tried yet; false when it cannot be read.
    static bool Load();
    // Why the table could not be read, naming the resource; empty when it loaded or was not tried.
    static const std::string& LoadProblem() { return loadProblem_; }
    // Forgets the table and a failed attempt, so the next lookup reads the resource again.
    static void Reset();

    // The code whose texts a device set to `device` shows.
    static std::string_view CodeFor(DeviceLanguage device);

private:
    static inline bool loadFailed_ = false;
    static inline std::string loadProblem_;
};

}  // namespace ts
