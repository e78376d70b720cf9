/*
 * Finds the device language by asking SDL for the preferred locales and turning the first into a
 * tag for LanguageFromTag. An override accepted by SetOverride comes first, and the system is then
 * not asked.
 */
#include "platform/host/SdlLocale.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace ts {

std::string SdlLocale::SystemTag() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string tag;
    if (locales[0].language) {
        tag = locales[0].language;
        // Without a country the tag is the language alone: "pt" with "BR" gives "pt_BR".
        if (locales[0].country) {
            tag += '_';
            tag += locales[0].country;
        }
    }
    // SDL hands the list over as a single allocation, so one free releases it; the tag already
    // holds copies.
    SDL_free(locales);
    return tag;
}

DeviceLanguage SdlLocale::Language() {
    if (override_) return *override_;
    const std::string tag = SystemTag();
    return tag.empty() ? DeviceLanguage::Other : LanguageFromTag(tag);
}

bool SdlLocale::SetOverride(std::string_view code) {
    auto language = ParseLanguageCode(code);
    if (!language) {
        LogError("Locale: '" + ForLog(code, 40) + "' is not a language code; keeping the system language");
        return false;
    }
    override_ = *language;
    LogInfo("Locale: language set to " + std::string(DeviceLanguageName(*language)) + " by '" +
            std::string(code) + "'");
    return true;
}

}  // namespace ts
