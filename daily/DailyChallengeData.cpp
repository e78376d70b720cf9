#include "daily/DailyChallengeData.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "core/MenuPanel.h"
#include "core/base/StringFormat.h"
#include "platform/host/Clock.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/storage/PrefsStore.h"

namespace ts {
namespace {

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

const std::string kWhat = "the saved trophy list \"" + std::string(DailyChallengeData::kTrophyListKey) + "\"";

// The list as a JSON array of objects, or nothing (logged) when the text is not one. A blank text
// is an empty list: nothing was saved yet.
std::optional<Json> ParseTrophies(std::string_view text) {
    if (IsBlank(text)) return Json::array();
    Json root = ParseJson(text, kWhat, kSavedTableCap);  // a malformed text is logged there
    if (!root.is_array()) {
        const bool malformed = root.is_null() && text.find("null") == std::string_view::npos;
        LogError("daily: " + kWhat + " holds " +
                 (malformed ? std::string("text that is not JSON") : std::string(root.type_name())) +
                 ", not a list of trophies; no trophy is shown");
        return std::nullopt;
    }
    for (size_t i = 0; i < root.size(); ++i) {
        if (!root[i].is_object()) {
            LogError("daily: " + kWhat + " holds " + std::string(root[i].type_name()) + " at index " +
                     std::to_string(i) + ", not a trophy; no trophy is shown");
            return std::nullopt;
        }
    }
    return root;
}

// The first of the backup keys that holds nothing, so an earlier backup is never overwritten.
std::string FreeBackupKey(PrefsStore& prefs) {
    std::string key(DailyChallengeData::kBackupKey);
    for (int n = 2; prefs.HasKey(key); ++n)
        key = std::string(DailyChallengeData::kBackupKey) + "-" + std::to_string(n);
    return key;
}

// At most one trophy per month, and no month before the first one the game counts from.
size_t MaxTrophies() {
    const Date today = Clock::Current().Today();
    const int months = (today.year - DailyChallengeData::kFirstYear) * 12 + today.month;
    return static_cast<size_t>(std::max(months, 12));
}

// The saved list, cut back to what the game can have produced. The longer text is kept whole
// under a backup key before the shorter list is written over it.
std::optional<Json> ReadTrophyList(PrefsStore& prefs) {
    const std::string saved = prefs.GetString(DailyChallengeData::kTrophyListKey);
    std::optional<Json> list = ParseTrophies(saved);
    const size_t cap = MaxTrophies();
    if (list && list->size() > cap) {
        const std::string backup = FreeBackupKey(prefs);
        prefs.SetString(backup, saved);
        const size_t count = list->size();
        list->erase(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(count - cap));
        prefs.SetString(DailyChallengeData::kTrophyListKey, WriteSavedJson(*list));
        LogError("daily: " + kWhat + " holds " + std::to_string(count) + " trophies, more than the " +
                 std::to_string(cap) + " months there have been; kept the last " + std::to_string(cap) +
                 " and the whole list under \"" + backup + "\"");
    }
    return list;
}

}  // namespace

std::string DailyChallengeData::DayKey(int year, int month, int day) {
    return DailyChallengeKey(year, month, day);
}

std::string DailyChallengeData::MonthKey(int year, int month) {
    return FormatString("YEAR_{0}_MONTH_{1}_COMPLETE", {std::to_string(year), std::to_string(month)});
}

std::string DailyChallengeData::MonthText(int year, int month) {
    return FormatString("{0}-{1}", {std::to_string(month), std::to_string(year)});
}

bool DailyChallengeData::IsDayCompleted(int year, int month, int day) {
    return PrefsStore::Current().GetFlag(DayKey(year, month, day));
}

void DailyChallengeData::SetDayCompleted(int year, int month, int day) {
    PrefsStore::Current().SetInt(DayKey(year, month, day), 1);
}

std::vector<std::string> DailyChallengeData::ReadTrophies(bool* unreadable) {
    std::optional<Json> list = ReadTrophyList(PrefsStore::Current());
    if (unreadable) *unreadable = !list;
    std::vector<std::string> times;
    if (!list) return times;
    for (const Json& trophy : *list) times.push_back(JsonMemberText(trophy, "time"));
    return times;
}

void DailyChallengeData::AddTrophy(int year, int month) {
    PrefsStore& prefs = PrefsStore::Current();
    std::optional<Json> list = ReadTrophyList(prefs);
    if (!list) {
        const std::string backup = FreeBackupKey(prefs);
        prefs.SetString(backup, prefs.GetString(kTrophyListKey));
        LogError("daily: " + kWhat + " cannot be read; kept it under \"" + backup +
                 "\" and started a new list");
        list = Json::array();
    }
    Json trophy = Json::object();
    trophy["time"] = MonthText(year, month);
    list->push_back(std::move(trophy));
    prefs.SetString(kTrophyListKey, WriteSavedJson(*list));
    prefs.SetInt(MonthKey(year, month), 1);
}

}  // namespace ts
