/*
 * Holds the achievement records in two views that share the same Json objects: one sorted by id
 * for lookups, one in the order in which the table is saved. Because of the sharing, a record that
 * writes its progress changes what Save will write. Reload must run first and fills both views
 * from the saved or the shipped text. An event then goes through SaveTypeInfo to each record's
 * SaveProgress, which calls back into SaveInfo to reorder the views and queue a completed record,
 * and Save writes the result once at the end.
 */
#include "achievements/AchievementDataHandler.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/assets/AssetBundles.h"
#include "platform/log/Log.h"
#include "platform/scene/WorldServices.h"
#include "platform/storage/PrefsStore.h"

namespace ts {
namespace {

const std::string kSavedWhat =
    "the saved achievement table \"" + std::string(AchievementDataHandler::kPrefsKey) + "\"";
const std::string kShippedWhat =
    "the achievement table Resources/" + std::string(AchievementDataHandler::kResourcePath);

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The blank case returns early because the length below needs a real first position. For "
// null\n" the first kept index is 2 and the last 5, so 4 characters remain.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A table is a JSON array of record objects; anything else is logged (with `what`) and refused.
std::optional<Json> ReadTable(std::string_view text, const std::string& what, const TextCap& cap) {
    Json root = ParseJson(text, what, cap);  // a malformed text is logged there and reads as null
    if (!root.is_array()) {
        // A null root has two causes: malformed text, which the parser has already logged, or a
        // text that is literally `null`, which parses well and so has to be logged here.
        if (!root.is_null() || Trimmed(text) == "null")
            LogError("achievements: " + what + " holds " + std::string(root.type_name()) +
                     ", not an array of records");
        return std::nullopt;
    }
    // One element that is not an object refuses the whole table, so later code can read members
    // from every element without checking again. An empty array passes.
    for (size_t i = 0; i < root.size(); ++i) {
        if (!root[i].is_object()) {
            LogError("achievements: " + what + " holds " + std::string(root[i].type_name()) + " at index " +
                     std::to_string(i) + ", not a record");
            return std::nullopt;
        }
    }
    return root;
}

// The first of "AchievementData.corrupt", "AchievementData.corrupt-2", ... that holds nothing, so an
// earlier backup is never overwritten.
std::string FreeBackupKey(PrefsStore& prefs) {
    // Counting starts at 2 because the plain key stands for the first backup. With the plain key
    // and "-2" both taken, the result ends in "-3".
    std::string key(AchievementDataHandler::kBackupKey);
    for (int n = 2; prefs.HasKey(key); ++n)
        key = std::string(AchievementDataHandler::kBackupKey) + "-" + std::to_string(n);
    return key;
}

// A saved table can hold no more records than the shipped one has: the game never adds any. A
// longer one (a damaged or planted text) is cut back to that many, the whole text kept under a
// backup key first.
void CapToShippedSize(PrefsStore& prefs, const std::string& saved, Json& table) {
    AssetBundles* assets = AssetBundles::Current();
    if (!assets) return;
    std::optional<Json> shipped = ReadTable(assets->LoadTextResource(AchievementDataHandler::kResourcePath),
                                            kShippedWhat, kTextResourceCap);
    // An empty or unreadable shipped table (a broken build) says nothing about how long one may be.
    if (!shipped || shipped->empty() || table.size() <= shipped->size()) return;
    // The whole text goes under the backup key before the table is cut and saved, so the cut
    // records are never without a stored copy. With 14 shipped records and 20 saved ones, the last
    // 6 in saved order are erased. `table` is changed in place, so Reload goes on with the
    // shortened one.
    const std::string backup = FreeBackupKey(prefs);
    prefs.SetString(backup, saved);
    const size_t count = table.size();
    table.erase(table.begin() + static_cast<std::ptrdiff_t>(shipped->size()), table.end());
    prefs.SetString(AchievementDataHandler::kPrefsKey, WriteSavedJson(table));
    LogError("achievements: " + kSavedWhat + " holds " + std::to_string(count) +
             " records where the game has " + std::to_string(shipped->size()) + "; kept the first " +
             std::to_string(shipped->size()) + " and the whole text under \"" + backup + "\"");
}

// The sort is stable, so records with equal ids keep their relative order and a lookup by id finds
// the earlier one.
void SortById(std::vector<AchievementDataHandler::Record>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->id < b->id; });
}

}  // namespace

AchievementDataHandler& AchievementDataHandler::instance() {
    return CurrentServices().Get<AchievementDataHandler>();
}

// Each value doubles as a record id, so the lists say which records one event advances: _zel
// stands for records 0, 8 and 9. Normal2 to Normal4 (ids 1 to 3) are in no list, and SaveTypeInfo
// does not reach them.
AchievementDataHandler::AchievementDataHandler()
    : _miniGame{AchievementType::Mini1, AchievementType::Mini2, AchievementType::Mini3,
                AchievementType::Mini4},
      _zel{AchievementType::Normal1, AchievementType::Zel1, AchievementType::Zel2},
      _pu{AchievementType::PU1, AchievementType::PU2},
      _pr{AchievementType::PR1, AchievementType::PR2} {}

// Everything is cleared first, so a failed load leaves an empty store with _hasTable false, and
// Save then refuses to write over the preferences.
void AchievementDataHandler::Reload() {
    achievemenQueue = {};
    _datas.clear();
    _jsonArray.clear();
    _hasTable = false;

    PrefsStore& prefs = PrefsStore::Current();
    const std::string saved = prefs.GetString(kPrefsKey);
    std::optional<Json> table;
    // A missing or blank text counts as a first start: it is neither parsed nor backed up.
    if (!IsBlank(saved)) table = ReadTable(saved, kSavedWhat, kSavedTableCap);
    if (table) CapToShippedSize(prefs, saved, *table);

    if (!table) {
        // First start, or a saved text that cannot be read: the shipped table, saved as it is.
        AssetBundles* assets = AssetBundles::Current();
        if (!assets) {
            LogError("achievements: cannot read " + kShippedWhat +
                     ": no asset store is set up; no achievements");
            return;
        }
        const std::string shipped = assets->LoadTextResource(kResourcePath);
        table = ReadTable(shipped, kShippedWhat, kTextResourceCap);
        if (!table) {
            // Nothing is written, so a saved text stays for a later build that can read it.
            LogError("achievements: " + kShippedWhat + " is missing or unreadable; no achievements");
            return;
        }
        // The backup is made only after the shipped table has proved readable and before kPrefsKey
        // is overwritten below. A blank text has nothing worth keeping.
        if (!IsBlank(saved)) {
            const std::string backup = FreeBackupKey(prefs);
            prefs.SetString(backup, saved);
            LogError("achievements: " + kSavedWhat + " cannot be read; kept it under \"" + backup +
                     "\" and starting again from the shipped table");
        }
        prefs.SetString(kPrefsKey, shipped);
    }

    _hasTable = true;
    for (Json& element : *table) {
        // One shared object goes into both lists. If the record had its own copy, its progress
        // would never reach the saved array.
        auto shared = std::make_shared<Json>(std::move(element));
        _jsonArray.push_back(shared);
        _datas.push_back(std::make_shared<AchievementData>(shared));
    }
    // Only the record list is sorted; _jsonArray keeps the order of the saved text, which carries
    // the order of updates.
    SortById(_datas);
}

AchievementDataHandler::Record AchievementDataHandler::GetAchievementData(int id) const {
    for (const Record& record : _datas) {
        if (record->id == id) return record;
    }
    return nullptr;
}

// Advances every record of one kind by a single step and saves once after the loop. Three kinds
// are named by a value that comes first among their own, but the PR kind is named by PR2, so
// passing PR1 ends in the warning.
void AchievementDataHandler::SaveTypeInfo(AchievementType type) {
    std::span<const AchievementType> kinds;
    switch (type) {
        case AchievementType::Mini1:
            kinds = _miniGame;
            break;
        case AchievementType::Zel1:
            kinds = _zel;
            break;
        case AchievementType::PU1:
            kinds = _pu;
            break;
        case AchievementType::PR2:
            kinds = _pr;
            break;
        default:
            LogWarning("achievements: SaveTypeInfo(" + std::to_string(static_cast<int>(type)) +
                       ") names no kind of achievements; nothing changes");
            return;
    }
    for (AchievementType kind : kinds) {
        const int id = static_cast<int>(kind);
        // The local pointer keeps the record alive while SaveProgress calls SaveInfo, which erases
        // it from _datas and adds it again. A complete record returns early from SaveProgress and
        // is not queued twice. A missing id does not stop the remaining ones.
        if (Record record = GetAchievementData(id)) {
            record->SaveProgress(0);
        } else {
            LogWarning("achievements: the table has no record " + std::to_string(id) + "; it is skipped");
        }
    }
    Save();
}

void AchievementDataHandler::SaveInfo(const Record& achievementData) {
    if (!achievementData) return;
    const int id = achievementData->id;
    auto element = std::find_if(_jsonArray.begin(), _jsonArray.end(),
                                [id](const auto& json) { return JsonMemberInt(*json, "id") == id; });
    if (element == _jsonArray.end()) {
        LogWarning("achievements: record " + std::to_string(id) + " is not in the table; it is not taken in");
        return;
    }
    // The held record is replaced, not just kept, because the one handed in may be a separate copy
    // with newer progress.
    auto held = std::find_if(_datas.begin(), _datas.end(), [id](const Record& r) { return r->id == id; });
    if (held != _datas.end()) {
        _datas.erase(held);
        _datas.push_back(achievementData);
    }
    SortById(_datas);
    // The updated object goes to the end: the saved array lists the least recently updated first.
    _jsonArray.erase(element);
    // `element` was still valid for the erase because only _datas had changed since the search.
    // Adding the record's own object keeps record and table sharing one; updating id 0 in the
    // order 0, 1, 2 gives 1, 2, 0.
    _jsonArray.push_back(achievementData->GetJsonInfo());
    if (achievementData->progress >= achievementData->target) achievemenQueue.push(achievementData);
}

// Writes the elements in their current _jsonArray order. The completion queue is not part of the
// saved text, so records still waiting there are not announced after a Reload.
void AchievementDataHandler::Save() {
    if (!_hasTable) {
        LogWarning("achievements: no table is loaded; \"" + std::string(kPrefsKey) + "\" is left as it is");
        return;
    }
    Json array = Json::array();
    for (const auto& element : _jsonArray) array.push_back(*element);
    PrefsStore::Current().SetString(kPrefsKey, WriteSavedJson(array));
}

AchievementDataHandler::Record AchievementDataHandler::CheckoutAchiDataComplete() {
    if (achievemenQueue.empty()) return nullptr;
    // The pointer is copied out before pop, which destroys the queue's own element.
    Record record = achievemenQueue.front();
    achievemenQueue.pop();
    return record;
}

}  // namespace ts
