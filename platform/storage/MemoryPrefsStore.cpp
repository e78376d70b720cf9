/*
 * Keeps preferences in a map whose entries are each an int or a string; a setter replaces the
 * entry, kind included, and a getter converts when the kind differs.
 */
#include "platform/storage/MemoryPrefsStore.h"

namespace ts {

int MemoryPrefsStore::GetInt(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return 0;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    // Text "5000000000" comes back as INT_MAX; the key is passed for the log line, and the stored
    // text stays unchanged.
    return SavedTextAsInt(key, std::get<std::string>(it->second));
}

std::string MemoryPrefsStore::GetString(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return {};
    if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    return std::get<std::string>(it->second);
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) {
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        // The map owns its keys, so the caller's view need not outlive the call.
        _entries.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        _entries.emplace(std::string(key), std::string(value));
    } else {
        // The copy is complete before the assignment, so `value` may even view this entry's old
        // text.
        it->second = std::string(value);
    }
}

bool MemoryPrefsStore::HasKey(std::string_view key) {
    return _entries.find(key) != _entries.end();
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto it = _entries.find(key);
    // Erasing end() is undefined, so an absent key must be skipped.
    if (it != _entries.end()) _entries.erase(it);
}

PrefKind MemoryPrefsStore::KindOf(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return PrefKind::None;
    return std::holds_alternative<int>(it->second) ? PrefKind::Int : PrefKind::String;
}

}  // namespace ts
