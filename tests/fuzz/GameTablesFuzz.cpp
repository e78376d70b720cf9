// The game's walkers of parsed JSON, each fed an arbitrary text where it reads one: the language
// table, the achievement table (shipped and saved), the trophy list and the object catalogue. The
// first byte picks the reader; the rest is the text. Every reader must stay linear and never
// crash; what it cannot read is logged and kept.
#include <string>

#include "achievements/AchievementDataHandler.h"
#include "achievements/ObjectDataHandler.h"
#include "daily/DailyChallengeData.h"
#include "platform/scene/World.h"
#include "services/Language.h"
#include "services/LanguageKey.h"
#include "tests/fuzz/GameHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ts::fuzz::GameHarness& game = ts::fuzz::Game();
    if (size == 0) return 0;
    const std::string_view text = ts::fuzz::Text(data + 1, size - 1);
    const std::string resources = "Resources/Configs/Json/";
    ts::MemoryPrefsStore& prefs = game.FreshPrefs();
    ts::World world;  // each input a new game: a new achievement store and object catalogue
    switch (data[0] % 5) {
        case 0:
            ts::fuzz::WriteTemp(resources + "language.json", text);
            ts::Language::LoadAllLanguage();
            (void)ts::Language::GetNativeLanguage(ts::LanguageKey::Level);
            break;
        case 1:
            ts::fuzz::WriteTemp(resources + "achievement.json", text);
            prefs.DeleteKey(ts::AchievementDataHandler::kPrefsKey);
            ts::AchievementDataHandler::instance().Reload();
            break;
        case 2:
            prefs.SetString(ts::AchievementDataHandler::kPrefsKey, text);
            ts::AchievementDataHandler::instance().Reload();
            ts::AchievementDataHandler::instance().Save();
            break;
        case 3:
            prefs.SetString(ts::DailyChallengeData::kTrophyListKey, text);
            (void)ts::DailyChallengeData::ReadTrophies();
            ts::DailyChallengeData::AddTrophy(2026, 12);
            break;
        case 4:
            ts::fuzz::WriteTemp(resources + "object.json", text);
            ts::ObjectDataHandler::instance().Reload();
            break;
    }
    return 0;
}
