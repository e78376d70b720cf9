#pragma once
// The achievement store: the fixed table of achievements with the player's progress. It is seeded
// from the text resource "Configs/Json/achievement" at the first start and from then on kept in the
// preferences under "AchievementData", in the saved JSON form. Records that reach their target wait
// in a queue for the completion pop-up. One lazily created instance; UI thread only.
#include <array>
#include <memory>
#include <queue>
#include <string_view>
#include <vector>

#include "achievements/AchievementData.h"
#include "achievements/AchievementType.h"
#include "platform/json/Json.h"

namespace ts {

class AchievementDataHandler {
public:
    using Record = std::shared_ptr<AchievementData>;

    static constexpr std::string_view kPrefsKey = "AchievementData";
    static constexpr std::string_view kResourcePath = "Configs/Json/achievement";
    // A saved table that cannot be read is kept under this key (then "-2", "-3", ... when taken)
    // before the shipped table replaces it.
    static constexpr std::string_view kBackupKey = "AchievementData.corrupt";

    // The current world's store (WorldServices); the first access makes it (empty until Reload).
    static AchievementDataHandler& instance();

    // Records that reached their target, oldest first, waiting to be announced.
    std::queue<Record> achievemenQueue;

    // Loads the table: the saved one, or on the first start the shipped one, which is then saved
    // unchanged. A saved text that is not a JSON array of objects is logged, kept under the backup
    // key and replaced by the shipped table. Empties the completion queue.
    void Reload();
    // The record with that id, or null.
    Record GetAchievementData(int id) const;
    // The record list itself, ascending by id.
    const std::vector<Record>& GetAchievementDatas() const { return _datas; }
    // One step for every achievement of a kind (Mini1, Zel1, PU1 or PR2 name the four kinds), then
    // Save. Any other value changes nothing and is logged.
    void SaveTypeInfo(AchievementType type);
    // Takes a changed record into the table (its object moves to the end of the saved array) and
    // queues it when it is complete. Called by the record.
    void SaveInfo(const Record& achievementData);
    // Writes the table to "AchievementData" in the saved JSON form. Does nothing (and logs) while no
    // table was loaded, so an early call never overwrites what the player has saved.
    void Save();
    // The next record of the completion queue, or null when it is empty.
    Record CheckoutAchiDataComplete();

private:
    AchievementDataHandler();

    friend class WorldServices;  // makes the one of each world

    std::vector<Record> _datas;  // ascending id
    // The table in its saved shape; its elements are the records' own objects.
    std::vector<std::shared_ptr<Json>> _jsonArray;
    std::array<AchievementType, 4> _miniGame;
    std::array<AchievementType, 3> _zel;
    std::array<AchievementType, 2> _pu;
    std::array<AchievementType, 2> _pr;
    bool _hasTable = false;  // a table was read by Reload
};

}  // namespace ts
