#pragma once
// The player's saved progress: a persistent key-value store of integers and strings.
//
// Every key holds one entry, an int or a string, whichever setter wrote it last. Reading a key
// that is absent gives 0 or the empty text. Reading an entry with the other getter converts it
// instead of hiding it, so saved data stays readable whatever wrote it: GetInt of a string entry
// reads the text as a decimal integer by IntFromText (0 when it is not one), GetString of an int
// entry gives its decimal text. A saved number beyond an int, as an int entry or as decimal text
// (only a hand-edited or damaged file, or a script, holds one), reads as the nearest int, logged once
// per key: a planted best of five billion stays the highest best instead of reading as 0.
//
// No operation throws or reports an error to the caller: failures are logged and the game goes on.
// UI thread only.
#include <memory>
#include <string>
#include <string_view>

namespace ts {

enum class PrefKind { None, Int, String };

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual int GetInt(std::string_view key) = 0;
    virtual std::string GetString(std::string_view key) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Which setter wrote the entry, or None when the key is absent.
    virtual PrefKind KindOf(std::string_view key) = 0;
    // Writes what is still pending (changes a failed commit kept in memory) and makes the saved
    // state durable, before the app may be stopped without warning (it went to the background).
    virtual void Flush() {}

    // GetInt clamped to [lo, hi]: a saved number out of its range (a hand-edited or damaged file)
    // reads as the nearest bound, logged once per key and process; an absent key reads as `lo`.
    int GetIntInRange(std::string_view key, int lo, int hi);
    // A saved yes/no, written as 0 or 1: GetIntInRange(key, 0, 1) == 1, so any other number is
    // logged once and read as the nearer of the two (a negative as 0, anything larger as 1).
    bool GetFlag(std::string_view key) { return GetIntInRange(key, 0, 1) == 1; }

    // The store the app opened. Until one is installed, a process-wide in-memory store (with a
    // warning in the log), so code that runs early never finds nothing.
    static PrefsStore& Current();
    // Installs `store` (not owned; it must outlive its installation) and returns the previous one;
    // null goes back to the in-memory fallback.
    static PrefsStore* SetCurrent(PrefsStore* store);
};

// For the stores' GetInt: a saved number, or a saved text, as an int by the rules above.
int SavedNumberAsInt(std::string_view key, long long value);
int SavedTextAsInt(std::string_view key, std::string_view text);

// Opens the preferences database at `path` and never fails: a database that is unreadable or
// damaged is moved aside and replaced by a fresh one, and when no database can be made there at
// all (the folder is unwritable) the changes of this session are kept in memory. Both are logged.
std::unique_ptr<PrefsStore> OpenPrefsStore(const std::string& path);

// "prefs.db" in the per-user data folder, which is created when missing; empty (and logged) when
// the platform gives no such folder.
std::string DefaultPrefsPath();

}  // namespace ts
