#pragma once
// Small helpers for the storage tests: a temporary folder and a log recorder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace ts::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ts-prefs-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable buffer, and the
        // real folder name is known only afterwards.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Owner rights come back first, since entries of a folder left read-only could not be
        // removed. The error_code overloads report failure without throwing from the destructor.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).string(); }
    // Names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(_path))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path _path;
};

// Records every log line while alive and keeps stderr quiet, since these tests provoke errors.
class LogRecorder {
public:
    LogRecorder() {
        SetLogToStderr(false);
        // The sink holds this, so the recorder must stay at one address until the destructor
        // removes the sink.
        _id = AddLogSink([this](LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogRecorder() {
        RemoveLogSink(_id);
        SetLogToStderr(true);
    }
    bool HasError(const std::string& part) const { return Count(LogLevel::Error, part) > 0; }
    int Count(LogLevel level, const std::string& part = "") const {
        int n = 0;
        // An empty part is found at position 0 of any text, so Count(level) alone counts every
        // line of that level.
        for (auto& l : lines) n += l.level == level && l.text.find(part) != std::string::npos;
        return n;
    }
    std::string All() const {
        std::string all;
        for (auto& l : lines) all += l.text + "\n";
        return all;
    }

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    int _id = 0;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// What `PRAGMA integrity_check` says of the file, or why it could not be asked. Opened read-write,
// as the restarted game finds it, so a journal left behind is rolled back first.
inline std::string IntegrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace ts::testing
