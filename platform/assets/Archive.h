#pragma once
// A zip archive (read through the data files' stream) or a plain folder, mounted read-only
// through PhysicsFS. Every holder of the same
// file shares one mount; the mount goes away with the last holder, so the file can be opened again.
//
// PhysicsFS does not check what it reads against the archive's CRC-32s, so the archive keeps the
// checksum of every entry from the zip's central directory and Read checks each entry against it:
// one changed byte anywhere in an entry makes that entry unreadable instead of quietly wrong.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class Archive {
public:
    // Null with `error` set when the file cannot be mounted (missing, not an archive, corrupt).
    static std::shared_ptr<Archive> Open(const std::string& path, std::string& error);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const std::string& path() const { return path_; }
    bool Exists(std::string_view name) const;
    // Reads a whole entry; false with `error` set when it is missing, unreadable, larger than
    // `maxBytes` or (in a zip) not what its checksum says.
    bool Read(std::string_view name, std::string& out, std::string& error,
              size_t maxBytes = size_t(256) << 20) const;
    // Every file in the archive, with paths inside it ("pics/a.png"), sorted.
    std::vector<std::string> List() const;

    // Number of archives mounted right now, for tests.
    static size_t MountedCount();

private:
    using Checksums = std::map<std::string, uint32_t, std::less<>>;
    Archive(std::string path, std::string mountPoint, bool zip, Checksums checksums)
        : path_(std::move(path)),
          mountPoint_(std::move(mountPoint)),
          zip_(zip),
          checksums_(std::move(checksums)) {}
    std::string Full(std::string_view name) const;

    std::string path_;
    std::string mountPoint_;
    bool zip_ = false;     // a folder of loose files has no checksums
    Checksums checksums_;  // entry name -> CRC-32, from the central directory
};

}  // namespace ts
