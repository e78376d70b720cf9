#pragma once
// A preferences store that lives in memory only: the test double, and the fallback when no
// database can be written.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/PrefsStore.h"

namespace ts {

class MemoryPrefsStore final : public PrefsStore {
public:
    int GetInt(std::string_view key) override;
    std::string GetString(std::string_view key) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    PrefKind KindOf(std::string_view key) override;

    size_t Size() const { return _entries.size(); }

private:
    using Entry = std::variant<int, std::string>;
    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace ts
