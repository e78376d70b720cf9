#pragma once
// One achievement: its title, description, medal picture, progress and target. The record keeps its
// own object of the store's saved table and writes its progress into it, so saving the table saves
// the record.
#include <memory>
#include <string>

#include "platform/json/Json.h"

namespace ts {

class AchievementData : public std::enable_shared_from_this<AchievementData> {
public:
    // Reads one element of the table: "id", "progress" and "target" as decimal integers (a JSON
    // number or a string; anything else reads as 0), "name", "medalPath" and "desc" as text. A null
    // element reads as an empty object.
    explicit AchievementData(std::shared_ptr<Json> json);

    int id = 0;
    std::string name;
    int progress = 0;  // 0 to target
    int target = 0;
    std::string medalPath;  // a picture of achievement.ab
    std::string desc;

    bool isComplete() const { return progress >= target; }

    // The record's object inside the store's table (shared with it, not a copy).
    const std::shared_ptr<Json>& GetJsonInfo() const { return _json; }

    // Advances the record: by 1 when addValue is 0, else by addValue up to the target. A complete
    // record never changes again. Hands the record to the store, which queues it when this step
    // completed it; the table is not written to the preferences here.
    void SaveProgress(int addValue);

private:
    std::shared_ptr<Json> _json;
};

}  // namespace ts
