#pragma once
// A scratch data folder with its own Resources/, an in-memory preferences store, a current asset
// store and a log recorder; the achievement store and the object catalogue are those of a new world.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "achievements/AchievementDataHandler.h"
#include "achievements/ObjectDataHandler.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/json/Json.h"
#include "platform/scene/World.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "tests/platform/assets/AssetsTestSupport.h"

namespace ts::test {

class AchievementsFixture : public ::testing::Test {
protected:
    AchievementsFixture() : assets_(registry_), usePrefs_(prefs) {
        previousData_ = DataFolder();
        SetDataFolder(dir_.path().string());
        previousAssets_ = AssetBundles::Current();
        AssetBundles::SetCurrent(&assets_);
    }
    ~AchievementsFixture() override {
        world_.reset();
        AssetBundles::SetCurrent(previousAssets_);
        SetDataFolder(previousData_);
    }

    // The next start of the game over the same preferences and files: a new world, so a new store
    // and catalogue.
    void Relaunch() {
        world_.reset();
        world_.emplace();
    }

    void WriteResource(const std::string& relative, const std::string& bytes) {
        WriteAll(dir_.path() / "Resources" / relative, bytes);
    }
    void WriteAchievementTable(const std::string& text) {
        WriteResource("Configs/Json/achievement.json", text);
    }

    static AchievementDataHandler& Store() { return AchievementDataHandler::instance(); }
    std::string Saved() { return prefs.GetString(AchievementDataHandler::kPrefsKey); }

    static std::vector<int> ListIds() {
        std::vector<int> ids;
        for (const auto& record : Store().GetAchievementDatas()) ids.push_back(record->id);
        return ids;
    }
    // The ids of the saved table, in its order.
    std::vector<int> SavedIds() {
        std::vector<int> ids;
        for (const Json& element : ParseJson(Saved(), "test")) ids.push_back(JsonMemberInt(element, "id"));
        return ids;
    }
    // Stops at the first null record, so it ends only because checking out a record also removes
    // it from the queue.
    static std::vector<int> Drain() {
        std::vector<int> ids;
        while (auto record = Store().CheckoutAchiDataComplete()) ids.push_back(record->id);
        return ids;
    }

    MemoryPrefsStore prefs;
    LogRecorder log;
    ScratchDir dir_;

private:
    ComponentRegistry registry_;
    AssetBundles assets_;
    ScopedCurrent<PrefsStore> usePrefs_;
    std::string previousData_;
    AssetBundles* previousAssets_ = nullptr;
    std::optional<World> world_{std::in_place};  // holds the store and the catalogue
};

}  // namespace ts::test
