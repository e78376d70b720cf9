/*
 * Builds test files in memory and on disk, and captures the log while a test runs. PngBytes and
 * ZipBytes return file contents as strings, so a picture can be nested in an archive before
 * WriteAll puts the result in a ScratchDir. ScratchDir and LogRecorder act for as long as they
 * live and clean up in their destructors, so their scope decides what a test sees.
 */
#pragma once
// Small fixtures for the asset tests: a scratch folder, PNGs of a given size and colour, bundles
// written with the game's own zip writer, and a log recorder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/ZipWriter.h"
#include "platform/log/Log.h"

namespace ts::test {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Creates the folders on the way, so nested paths need no preparation, and replaces an existing
// file. The stream closes on return, so the file is complete when the caller opens it.
inline void WriteAll(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A scratch folder removed at the end of the test.
class ScratchDir {
public:
    // The folder is named after the running test and the process id, which keeps parallel runs
    // apart. Two instances in one test would share a folder, and the second would empty it, so use
    // one per test.
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("ts-assets-") + (info ? info->name() : "x") + "-" + std::to_string(getpid());
        // Names of parameterized tests contain slashes, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

private:
    fs::path path_;
};

// PNG file bytes of a plain w x h picture.
inline std::string PngBytes(int w, int h, uint8_t r = 40, uint8_t g = 120, uint8_t b = 200) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    // The picture takes a detour through a temporary file, which is read back and removed before
    // returning.
    const fs::path tmp = fs::temp_directory_path() / ("ts-assets-png-" + std::to_string(getpid()) + ".png");
    IMG_SavePNG(s, tmp.string().c_str());
    SDL_FreeSurface(s);
    std::string bytes = ReadAll(tmp);
    fs::remove(tmp);
    return bytes;
}

// The map already rules out duplicate names, so the result of Add is not checked.
inline std::string ZipBytes(const std::map<std::string, std::string>& entries) {
    ZipWriter zip;
    for (const auto& [name, data] : entries) zip.Add(name, data);
    std::string out, error;
    EXPECT_TRUE(zip.Write(out, error)) << error;
    return out;
}

// Every log line while it lives.
class LogRecorder {
public:
    LogRecorder() {
        SetLogToStderr(false);
        // The sink captures this, so the recorder must stay where it was built until the
        // destructor removes the sink.
        id_ = AddLogSink([this](LogLevel level, std::string_view m) {
            lines_.emplace_back(m);
            if (level == LogLevel::Error) errors_.emplace_back(m);
        });
    }
    ~LogRecorder() {
        RemoveLogSink(id_);
        SetLogToStderr(true);
    }
    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // Both texts must occur in the same line. Left out, b is empty and matches everywhere, so only
    // a counts.
    bool Has(std::string_view a, std::string_view b = {}) const {
        for (const auto& l : lines_)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
    std::string All() const {
        std::string out;
        for (const auto& l : lines_) out += l + "\n";
        return out;
    }

private:
    int id_ = 0;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;  // the lines logged as errors
};

}  // namespace ts::test
