/*
 * Decides which store the game's preferences go to and builds that store at startup.
 * DefaultPrefsPath gives a path, OpenPrefsStore turns it into a store the caller owns, and
 * SetCurrent publishes it through one process-wide pointer that Current reads.
 */
#include "platform/storage/PrefsStore.h"

#include <SDL.h>

#include <set>

#include "platform/log/Log.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/SqlitePrefsStore.h"

namespace ts {
namespace {
PrefsStore*& Installed() {
    static PrefsStore* store = nullptr;
    return store;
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
    // One set serves all stores and ranges, so a key that has warned once stays quiet even when
    // asked for with other bounds. The entry itself is not rewritten: a stored 7 read with 0 to 1
    // gives 1 and remains 7.
    static std::set<std::string, std::less<>> logged;
    // An absent key is no damage: it reads as the bound quietly.
    if (HasKey(key) && logged.insert(std::string(key)).second) {
        LogWarning("preferences: \"" + std::string(key) + "\" holds " + std::to_string(value) + ", outside " +
                   std::to_string(lo) + " to " + std::to_string(hi) + "; read as " +
                   std::to_string(value < lo ? lo : hi));
    }
    return value < lo ? lo : hi;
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
