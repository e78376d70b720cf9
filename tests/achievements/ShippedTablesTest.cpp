// The tables the game ships: fourteen achievement records whose medals exist, and an object
// catalogue whose pictures exist. Read from the built data folder, through the game's own loaders.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/achievements/AchievementsFixture.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;

class ShippedTablesTest : public AchievementsFixture {
protected:
    ShippedTablesTest() { SetDataFolder(TS_DATA_DIR); }

    static std::string ReadShipped(const std::string& relative) {
        return ReadAll(fs::path(TS_DATA_DIR) / "Resources" / relative);
    }

    // Every medal name that exists: the pictures of achievement.ab when it has been packed, else the
    // medal pictures the UI art generator lists for that bundle.
    std::set<std::string> MedalsThatExist(const std::vector<std::string>& wanted) {
        std::set<std::string> found;
        const fs::path bundle = fs::path(TS_DATA_DIR) / "achievement.ab";
        if (fs::exists(bundle)) {
            Bundle medals = AssetBundles::Current()->Open("achievement.ab");
            for (const std::string& name : wanted) {
                SpritePtr picture = medals.LoadPicture(name);
                if (picture && !picture->placeholder) found.insert(name);
            }
            return found;
        }
        const fs::path uiart = fs::path(TS_BINARY_DIR) / "gen/uiart";
        const Json catalogue = ParseJsonObject(ReadAll(uiart / "catalogue.json"), "the UI art catalogue");
        EXPECT_TRUE(catalogue.contains("pictures"))
            << "neither " << bundle << " nor " << uiart / "catalogue.json";
        for (const Json& picture : catalogue.value("pictures", Json::array())) {
            if (JsonMemberText(picture, "bundle") == "achievement" &&
                fs::exists(uiart / JsonMemberText(picture, "file")))
                found.insert(JsonMemberText(picture, "name"));
        }
        return found;
    }
};

TEST_F(ShippedTablesTest, FourteenAchievementsWithTheirMedals) {
    const std::string shipped = ReadShipped("Configs/Json/achievement.json");
    ASSERT_FALSE(shipped.empty()) << "no achievement table in " << TS_DATA_DIR << " (build ts_data)";
    Store().Reload();
    EXPECT_EQ(Saved(), shipped);  // seeded unchanged

    // Key -> how many of the ten languages give it a text.
    std::map<std::string, int> translated;
    for (const Json& entry : ParseJsonArray(ReadShipped("Configs/Json/language.json"), "language.json"))
        for (const char* code : {"chinese", "english", "traditionalChinese", "japanese", "portuguese",
                                 "spanish", "russian", "french", "arabic", "german"})
            translated[JsonMemberText(entry, "key")] += JsonMemberText(entry, code).empty() ? 0 : 1;

    const auto& records = Store().GetAchievementDatas();
    ASSERT_EQ(records.size(), 14u);
    std::vector<std::string> medals;
    for (size_t i = 0; i < records.size(); ++i) {
        const AchievementData& r = *records[i];
        SCOPED_TRACE(r.id);
        EXPECT_EQ(r.id, static_cast<int>(i));  // one record for every kind, 0..13
        EXPECT_EQ(r.progress, 0);
        EXPECT_GE(r.target, 1);
        // Title and description are keys of the language table, with a text in every language.
        for (const std::string* key : {&r.name, &r.desc}) {
            auto entry = translated.find(*key);
            EXPECT_NE(entry, translated.end()) << *key << " is not a key of the language table";
            EXPECT_EQ(entry == translated.end() ? 0 : entry->second, 10) << *key << " misses a language";
        }
        // Texts are shown as written in the file: an escape would show as a backslash.
        for (const std::string* text : {&r.name, &r.desc, &r.medalPath})
            EXPECT_EQ(text->find_first_of("\\\""), std::string::npos) << *text;
        medals.push_back(r.medalPath);
    }
    const std::set<std::string> existing = MedalsThatExist(medals);
    for (const std::string& medal : medals)
        EXPECT_TRUE(existing.count(medal)) << "no medal picture " << medal;
    EXPECT_EQ(std::set<std::string>(medals.begin(), medals.end()).size(), medals.size()) << "medals repeat";
}

TEST_F(ShippedTablesTest, EveryObjectHasItsPicture) {
    const Json table = ParseJsonArray(ReadShipped("Configs/Json/object.json"), "object.json");
    ASSERT_FALSE(table.empty()) << "no object table in " << TS_DATA_DIR << " (build ts_data)";
    ObjectDataHandler::instance().Reload();
    std::set<int> ids;
    std::set<std::string> types;
    for (const Json& element : table) {
        const int id = JsonMemberInt(element, "id");
        SCOPED_TRACE(id);
        EXPECT_TRUE(ids.insert(id).second) << "the id repeats, so its second record can never be found";
        const std::optional<ObjectData> data = ObjectDataHandler::instance().GetObjectData(id);
        ASSERT_TRUE(data);
        EXPECT_TRUE(types.insert(data->type).second) << data->type;
        EXPECT_GE(data->count, 1);
        SpritePtr picture = ObjectDataHandler::instance().GetObjectSprite(*data);
        ASSERT_TRUE(picture) << "no picture Resources/Object/" << data->type << ".png";
        EXPECT_EQ(picture->width, 256);
        EXPECT_EQ(picture->height, 256);
    }
}

}  // namespace
}  // namespace ts::test
