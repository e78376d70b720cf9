/*
 * Reads, queries and saves the list of recently played stages as one comma-joined preference
 * value. Load checks each name and gives up the whole value at the first bad one; Add rewrites the
 * value after every change. Both trim from the front, where the oldest names are.
 */
#include "core/base/PictureHistory.h"

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"
#include "platform/storage/PrefsStore.h"

namespace ts {
namespace {

// "<category>_<number>": lower-case letters, an underscore, a positive number.
bool IsStageName(std::string_view s) {
    const size_t bar = s.find('_');
    if (bar == 0 || bar == std::string_view::npos || bar + 1 >= s.size() || s.size() > 64) return false;
    for (size_t i = 0; i < bar; ++i)
        if (!std::islower(static_cast<unsigned char>(s[i]))) return false;
    for (size_t i = bar + 1; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    // "house_07" is refused, so a number has one spelling and the exact comparison in Contains is
    // enough.
    return s[bar + 1] != '0';
}

}  // namespace

PictureHistory PictureHistory::Load() {
    PictureHistory history;
    PrefsStore& prefs = PrefsStore::Current();
    if (!prefs.HasKey(kPrefsKey)) return history;
    const std::string saved = prefs.GetString(kPrefsKey);
    std::string_view rest = saved;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        // Without a comma the count is npos, and substr takes all that is left.
        const std::string_view name = rest.substr(0, comma);
        if (!IsStageName(name)) {
            LogWarning("PictureHistory: dropped the unreadable saved value \"" + ForLog(saved) + "\" of " +
                       std::string(kPrefsKey) + " (\"" + ForLog(name, 64) + "\" is not a stage)");
            prefs.DeleteKey(kPrefsKey);
            // Names already read are dropped too, so the caller gets an empty history.
            return {};
        }
        history.entries_.emplace_back(name);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    while (history.entries_.size() > kLength) history.entries_.pop_front();
    return history;
}

bool PictureHistory::Contains(std::string_view stage) const {
    return std::find(entries_.begin(), entries_.end(), stage) != entries_.end();
}

// The name is not checked here: one that IsStageName refuses would make the next Load discard the
// whole history.
void PictureHistory::Add(const std::string& stage) {
    // Removing the old place first keeps names unique, so a repeat does not push out another
    // stage.
    std::erase(entries_, stage);
    entries_.push_back(stage);
    while (entries_.size() > kLength) entries_.pop_front();
    std::string joined;
    for (const std::string& e : entries_) {
        if (!joined.empty()) joined += ',';
        joined += e;
    }
    PrefsStore::Current().SetString(kPrefsKey, joined);
}

}  // namespace ts
