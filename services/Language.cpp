/*
 * Turns the localisation resource, a JSON array with one object per key, into one key-to-text map
 * per language code. Both lookups first call Load, which runs LoadAllLanguage only while the table
 * is empty and no attempt has failed. They then pick the map by the device's current language, so
 * a change of that language shows at the next lookup. The table and the failure flag are static
 * and last until Reset clears them.
 */
#include "services/Language.h"

#include <set>
#include <utility>

#include "platform/assets/AssetBundles.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace ts {
namespace {

struct DeviceCode {
    DeviceLanguage device;
    std::string_view code;
};

// Tested in this order; a language not listed gets English.
constexpr DeviceCode kDeviceCodes[] = {
    {DeviceLanguage::ChineseSimplified, "chinese"},
    {DeviceLanguage::Chinese, "chinese"},
    {DeviceLanguage::ChineseTraditional, "traditionalChinese"},
    {DeviceLanguage::English, "english"},
    {DeviceLanguage::Japanese, "japanese"},
    {DeviceLanguage::Portuguese, "portuguese"},
    {DeviceLanguage::Spanish, "spanish"},
    {DeviceLanguage::Russian, "russian"},
    {DeviceLanguage::French, "french"},
    {DeviceLanguage::Arabic, "arabic"},
    {DeviceLanguage::German, "german"},
};
constexpr std::string_view kFallbackCode = "english";

const std::string kWhat = "the language table Resources/" + std::string(Language::kResourcePath);

}  // namespace

std::string_view Language::CodeFor(DeviceLanguage device) {
    for (const DeviceCode& entry : kDeviceCodes) {
        if (entry.device == device) return entry.code;
    }
    return kFallbackCode;
}

// An empty table alone can't tell "not tried" from "failed", so loadFailed_ keeps a broken
// resource from being read and logged again at every lookup.
bool Language::Load() {
    if (language.empty() && !loadFailed_) LoadAllLanguage();
    return !language.empty();
}

void Language::Reset() {
    language.clear();
    loadFailed_ = false;
    loadProblem_.clear();
}

std::string Language::GetNativeLanguage(std::string_view key) {
    if (!Load()) return {};
    const std::string_view code = CodeFor(Locale::Current().Language());
    if (auto texts = language.find(code); texts != language.end()) {
        if (auto text = texts->second.find(key); text != texts->second.end()) return text->second;
    }
    LogError("没有这个key：" + std::string(key));
    return {};
}

std::string Language::GetNativeLanguageOrText(std::string_view text) {
    // The result can be ignored: after a failed load the table is empty, the search finds nothing
    // and the text comes back as written.
    Load();
    const std::string_view code = CodeFor(Locale::Current().Language());
    if (auto texts = language.find(code); texts != language.end()) {
        if (auto found = texts->second.find(text); found != texts->second.end()) return found->second;
    }
    return std::string(text);
}

void Language::LoadAllLanguage() {
    auto fail = [](std::string problem) {
        LogError(problem + "; every text stays empty");
        loadFailed_ = true;
        loadProblem_ = std::move(problem);
    };
    AssetBundles* assets = AssetBundles::Current();
    if (!assets) return fail("cannot read " + kWhat + ": no asset store is set up");
    // A missing resource was also logged with its path by the asset store.
    const std::string text = assets->LoadTextResource(kResourcePath);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return fail(kWhat + " is missing or empty");
    const Json root = ParseJson(text, kWhat, kTextResourceCap);
    if (!root.is_array()) {
        return fail(kWhat + (root.is_null()
                                 ? std::string(" holds no array of entries")
                                 : " holds " + std::string(root.type_name()) + ", not an array of entries"));
    }

    // Slot i belongs to kCodes[i]. The texts are collected here first, so the failure below leaves
    // `language` empty, which Load takes as not loaded.
    std::array<Texts, kCodes.size()> maps;
    std::set<std::string, std::less<>> seen;
    for (size_t index = 0; index < root.size(); ++index) {
        const Json& entry = root[index];
        if (!entry.is_object()) {
            LogError(kWhat + ": entry " + std::to_string(index) + " is " + entry.type_name() +
                     ", not an object; skipped");
            continue;
        }
        std::string key = JsonMemberText(entry, "key");
        if (!seen.insert(key).second) {
            LogError(kWhat + ": key \"" + key + "\" appears again in entry " + std::to_string(index) +
                     "; the first one is kept");
            continue;
        }
        // An accepted key goes into the maps of all the codes, so a key absent from one language
        // is absent from the others too.
        for (size_t i = 0; i < kCodes.size(); ++i) maps[i].emplace(key, JsonMemberText(entry, kCodes[i]));
    }
    // Skipped entries don't count: an array of three numbers ends here just as an empty one does.
    if (seen.empty()) return fail(kWhat + " holds no entry");
    // emplace keeps maps already present, so reading again without Reset replaces no text.
    for (size_t i = 0; i < kCodes.size(); ++i) language.emplace(kCodes[i], std::move(maps[i]));
}

}  // namespace ts
