#include "achievements/AchievementData.h"

#include <algorithm>
#include <cstdint>

#include "achievements/AchievementDataHandler.h"
#include "platform/log/Log.h"

namespace ts {

AchievementData::AchievementData(std::shared_ptr<Json> json) : _json(std::move(json)) {
    if (!_json) _json = std::make_shared<Json>(Json::object());
    id = JsonMemberInt(*_json, "id");
    progress = JsonMemberInt(*_json, "progress");
    target = JsonMemberInt(*_json, "target");
    // A hand-edited or damaged table must not show "-50%" or "9990%": progress is read within 0 to
    // its target. The table keeps its text until the record next advances.
    const int highest = std::max(target, 0);
    if (progress < 0 || progress > highest) {
        const int read = std::clamp(progress, 0, highest);
        LogWarning("achievements: record " + std::to_string(id) + " holds progress " +
                   std::to_string(progress) + ", outside 0 to " + std::to_string(highest) + "; read as " +
                   std::to_string(read));
        progress = read;
    }
    name = JsonMemberText(*_json, "name");
    medalPath = JsonMemberText(*_json, "medalPath");
    desc = JsonMemberText(*_json, "desc");
}

void AchievementData::SaveProgress(int addValue) {
    if (progress >= target) return;
    // Wide arithmetic so a huge step cannot overflow; progress stays within 0..target.
    const int64_t next = addValue == 0 ? int64_t{progress} + 1 : int64_t{progress} + addValue;
    progress = static_cast<int>(std::clamp<int64_t>(next, 0, target));
    if (_json->is_object()) (*_json)["progress"] = std::to_string(progress);

    // The store keeps records by shared pointer; a record made outside one is handed over as a copy
    // that shares this record's table object.
    std::shared_ptr<AchievementData> self = weak_from_this().lock();
    if (!self) self = std::make_shared<AchievementData>(*this);
    AchievementDataHandler::instance().SaveInfo(self);
}

}  // namespace ts
