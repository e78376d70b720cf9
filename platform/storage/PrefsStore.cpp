#include "platform/storage/PrefsStore.h"

#include <SDL.h>

#include <charconv>
#include <climits>
#include <set>
#include <system_error>

#include "platform/json/IntFromText.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/SqlitePrefsStore.h"

namespace ts {
namespace {
PrefsStore*& Installed() {
    static PrefsStore* store = nullptr;
    return store;
}

// A saved number out of its range is logged once per key and process, whichever read found it
// first: a number beyond an int that is then out of its range too gets one line, not two.
bool FirstWordAbout(std::string_view key) {
    static std::set<std::string, std::less<>> logged;
    return logged.insert(std::string(key)).second;
}

void LogBeyondAnInt(std::string_view key, std::string_view saved, int read) {
    if (!FirstWordAbout(key)) return;
    LogWarning("preferences: \"" + std::string(key) + "\" holds " + std::string(saved) +
               ", beyond an int; read as " + std::to_string(read));
}
}  // namespace

PrefsStore& PrefsStore::Current() {
    if (PrefsStore* store = Installed()) return *store;
    // Lives until the process ends and is shared by all early callers. Values written here are not
    // carried over when a real store is installed later.
    static MemoryPrefsStore fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        LogWarning("preferences: no store is open yet; using a temporary one in memory");
    }
    return fallback;
}

PrefsStore* PrefsStore::SetCurrent(PrefsStore* store) {
    PrefsStore* previous = Installed();
    Installed() = store;
    return previous;
}

int PrefsStore::GetIntInRange(std::string_view key, int lo, int hi) {
    const int value = GetInt(key);
    if (value >= lo && value <= hi) return value;
    // An absent key is no damage: it reads as the bound quietly.
    if (HasKey(key) && FirstWordAbout(key)) {
        LogWarning("preferences: \"" + std::string(key) + "\" holds " + std::to_string(value) + ", outside " +
                   std::to_string(lo) + " to " + std::to_string(hi) + "; read as " +
                   std::to_string(value < lo ? lo : hi));
    }
    return value < lo ? lo : hi;
}

int SavedNumberAsInt(std::string_view key, long long value) {
    if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    const int read = value < 0 ? INT_MIN : INT_MAX;
    LogBeyondAnInt(key, std::to_string(value), read);
    return read;
}

int SavedTextAsInt(std::string_view key, std::string_view text) {
    // IntFromText's blanks and its one '+'; what is left must be nothing but an optional '-' and
    // digits for the number to count as one that is too large.
    constexpr std::string_view kBlanks = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return 0;
    std::string_view digits = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    if (digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || (digits.front() == '-' && text[first] == '+')) return IntFromText(text);
    int value = 0;
    const char* end = digits.data() + digits.size();
    auto [stop, ec] = std::from_chars(digits.data(), end, value);
    if (ec != std::errc::result_out_of_range || stop != end) return IntFromText(text);
    const int read = digits.front() == '-' ? INT_MIN : INT_MAX;
    LogBeyondAnInt(key, digits.size() > 40 ? std::string(digits.substr(0, 40)) + "..." : std::string(digits),
                   read);
    return read;
}

std::unique_ptr<PrefsStore> OpenPrefsStore(const std::string& path) {
    // An empty path, which DefaultPrefsPath returns on failure, skips the database and goes
    // straight to memory.
    if (!path.empty()) {
        if (auto store = SqlitePrefsStore::Open(path)) return store;
    }
    LogError("preferences: no database can be kept at \"" + path +
             "\"; this session's progress stays in memory and is lost when the game ends");
    return std::make_unique<MemoryPrefsStore>();
}

std::string DefaultPrefsPath() {
    char* folder = SDL_GetPrefPath("Twinsight", "Twinsight");
    if (!folder) {
        LogError(std::string("preferences: the platform gives no per-user data folder (") + SDL_GetError() +
                 ")");
        return {};
    }
    // SDL's folder already ends in a separator, and its buffer must be copied before SDL_free
    // releases it.
    std::string path = std::string(folder) + "prefs.db";
    SDL_free(folder);
    return path;
}

}  // namespace ts
