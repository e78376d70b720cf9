// Opens damaged preference databases. A real store file is patched by the input (bytes changed,
// or cut short, or replaced by the input itself); whatever the damage, opening must give a store
// that reads without crashing and saves a new value.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/log/Log.h"
#include "platform/storage/SqlitePrefsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path gDir;
std::string gTemplate;

std::string Key(int i) {
    return "key" + std::to_string(i);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Clear() {
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(gDir, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ts::SetLogToStderr(getenv("FUZZ_LOG") != nullptr);  // set FUZZ_LOG to see why an input failed
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "ts-prefs-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    gDir = pattern;
    {
        auto store = ts::SqlitePrefsStore::Open((gDir / "prefs.db").string());
        if (!store) abort();
        for (int i = 0; i < 40; ++i) {
            if (i % 2) {
                store->SetString(Key(i),
                                 std::string(static_cast<size_t>(i) * 150, static_cast<char>('a' + i % 26)));
            } else {
                store->SetInt(Key(i), i * 1000);
            }
        }
    }
    std::ifstream in(gDir / "prefs.db", std::ios::binary);
    gTemplate.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (gTemplate.empty()) abort();
    Clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes;
    if (size > 0 && data[0] == 0xFE) {
        bytes.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    } else {
        bytes = gTemplate;
        size_t at = 0;
        if (size >= 3 && data[0] == 0xFF) {
            bytes.resize((static_cast<size_t>(data[1]) << 8 | data[2]) * 16 % (bytes.size() + 1));
            at = 3;
        }
        // Then (offset high, offset low, value) triples; offsets wrap around the file.
        for (; at + 3 <= size && !bytes.empty(); at += 3) {
            size_t offset = (static_cast<size_t>(data[at]) << 8 | data[at + 1]) % bytes.size();
            bytes[offset] = static_cast<char>(data[at + 2]);
        }
    }
    fs::path path = gDir / "prefs.db";
    WriteFile(path, bytes);
    {
        auto store = ts::SqlitePrefsStore::Open(path.string());
        if (!store) __builtin_trap();  // the folder is writable: there must be a store
        for (int i = 0; i < 40; ++i) {
            (void)store->GetInt(Key(i));
            (void)store->GetString(Key(i));
        }
        store->SetInt("fuzz", 1);
        if (store->GetInt("fuzz") != 1 || store->UnsavedCount() != 0) __builtin_trap();
    }
    Clear();
    return 0;
}
