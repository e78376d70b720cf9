#pragma once
// Shared pieces of the fuzz targets: a quiet log (FUZZ_LOG=1 shows it), a private temporary
// folder, and files written into it.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace ts::fuzz {

inline void QuietLog() {
    static const bool once = (SetLogToStderr(getenv("FUZZ_LOG") != nullptr), true);
    (void)once;
}

// A folder of this process's own, made once and reused for every input.
inline const std::filesystem::path& TempFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ts-fuzz-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()) ? pattern : "/tmp");
    }();
    return folder;
}

inline std::string WriteTemp(const std::string& relative, std::string_view bytes) {
    const std::filesystem::path path = TempFolder() / relative;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace ts::fuzz
