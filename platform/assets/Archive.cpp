#include "platform/assets/Archive.h"

#include <physfs.h>

#include <algorithm>
#include <map>

#include "platform/assets/Checksum.h"
#include "platform/assets/DataFiles.h"
#include "platform/log/Log.h"

namespace ts {
namespace {

std::string LastPhysFsError() {
    const char* e = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return e ? e : "unknown error";
}

// PhysicsFS has one search path for the process; it is started once and stays up.
bool EnsurePhysFs(std::string& error) {
    if (PHYSFS_isInit()) return true;
#ifdef __EMSCRIPTEN__
    // The browser has no program path for it to find; the page's file system root serves.
    if (PHYSFS_init("/")) return true;
#else
    if (PHYSFS_init(nullptr)) return true;
#endif
    error = "PhysicsFS could not start: " + LastPhysFsError();
    return false;
}

// Never destroyed: an archive held by a static may be released after other statics are gone.
std::map<std::string, std::weak_ptr<Archive>>& Mounted() {
    static auto* mounted = new std::map<std::string, std::weak_ptr<Archive>>();
    return *mounted;
}

void ListInto(const std::string& dir, const std::string& prefix, std::vector<std::string>& out) {
    char** names = PHYSFS_enumerateFiles(dir.c_str());
    if (!names) return;
    for (char** n = names; *n; ++n) {
        std::string full = dir + "/" + *n;
        PHYSFS_Stat st;
        if (!PHYSFS_stat(full.c_str(), &st)) continue;
        std::string rel = prefix.empty() ? std::string(*n) : prefix + "/" + *n;
        if (st.filetype == PHYSFS_FILETYPE_DIRECTORY)
            ListInto(full, rel, out);
        else if (st.filetype == PHYSFS_FILETYPE_REGULAR)
            out.push_back(rel);
    }
    PHYSFS_freeList(names);
}

uint32_t Le16(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}

uint32_t Le32(std::string_view b, size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

bool ReadAt(SDL_RWops* rw, Sint64 at, size_t length, std::string& out) {
    out.resize(length);
    return SDL_RWseek(rw, at, RW_SEEK_SET) == at && SDL_RWread(rw, out.data(), 1, length) == length;
}

// The CRC-32 of every entry, from the zip's central directory. False with `error` set when the
// directory cannot be found or read; PhysicsFS mounted the file, so it is a damaged zip.
bool ReadChecksums(const std::string& path, std::map<std::string, uint32_t, std::less<>>& out,
                   std::string& error) {
    constexpr size_t kEndRecord = 22, kMaxComment = 0xFFFF, kCentralEntry = 46;
    SDL_RWops* rw = OpenDataFile(path, error);
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    std::string tail, directory;
    bool ok = false;
    const size_t tailLength =
        size < 0 ? 0 : static_cast<size_t>(std::min<Sint64>(size, kEndRecord + kMaxComment));
    if (tailLength >= kEndRecord && ReadAt(rw, size - static_cast<Sint64>(tailLength), tailLength, tail)) {
        size_t end = std::string_view::npos;
        for (size_t at = tailLength - kEndRecord + 1; at-- > 0;)
            if (Le32(tail, at) == 0x06054b50) {
                end = at;
                break;
            }
        if (end == std::string_view::npos) {
            error = "no end of central directory";
        } else {
            const uint32_t entries = Le16(tail, end + 10);
            const uint32_t length = Le32(tail, end + 12), offset = Le32(tail, end + 16);
            if (static_cast<Sint64>(offset) + length > size ||
                !ReadAt(rw, static_cast<Sint64>(offset), length, directory)) {
                error = "central directory out of the file";
            } else {
                size_t at = 0;
                uint32_t n = 0;
                for (; n < entries && at + kCentralEntry <= directory.size() &&
                       Le32(directory, at) == 0x02014b50;
                     ++n) {
                    const size_t name = Le16(directory, at + 28), extra = Le16(directory, at + 30),
                                 comment = Le16(directory, at + 32);
                    if (at + kCentralEntry + name > directory.size()) break;
                    out[directory.substr(at + kCentralEntry, name)] = Le32(directory, at + 16);
                    at += kCentralEntry + name + extra + comment;
                }
                ok = n == entries;
                if (!ok) error = "central directory entry " + std::to_string(n) + " is damaged";
            }
        }
    } else {
        error = "cannot read the end of the file";
    }
    SDL_RWclose(rw);
    return ok;
}

}  // namespace

std::shared_ptr<Archive> Archive::Open(const std::string& path, std::string& error) {
    auto& mounted = Mounted();
    auto it = mounted.find(path);
    if (it != mounted.end()) {
        if (auto live = it->second.lock()) return live;
        mounted.erase(it);
    }
    if (!EnsurePhysFs(error)) return nullptr;
    // Each archive gets a mount point of its own, so two bundles never see each other's files.
    static unsigned next = 0;
    std::string mountPoint = "/ts_archive_" + std::to_string(++next);
    // A file is read through the data files' stream, so a bundle packed inside the app works as
    // one on disk. What does not open as a stream may be a folder of loose files (tools and tests
    // build bundles that way), which PhysicsFS mounts by its path.
    std::string streamError;
    Checksums checksums;
    bool zip = false;
    if (PHYSFS_Io* io = OpenDataFileIo(path, streamError)) {
        if (!PHYSFS_mountIo(io, path.c_str(), mountPoint.c_str(), 1)) {
            error = LastPhysFsError();
            io->destroy(io);  // a failed mount leaves the stream with us
            return nullptr;
        }
        zip = true;
        if (!ReadChecksums(path, checksums, error)) {
            error = "damaged zip: " + error;
            PHYSFS_unmount(path.c_str());
            return nullptr;
        }
    } else if (!PHYSFS_mount(path.c_str(), mountPoint.c_str(), 1)) {
        error = streamError;
        return nullptr;
    }
    std::shared_ptr<Archive> archive(new Archive(path, std::move(mountPoint), zip, std::move(checksums)));
    mounted[path] = archive;
    return archive;
}

Archive::~Archive() {
    if (!PHYSFS_unmount(path_.c_str())) LogWarning("could not unmount " + path_ + ": " + LastPhysFsError());
    auto& mounted = Mounted();
    auto it = mounted.find(path_);
    if (it != mounted.end() && it->second.expired()) mounted.erase(it);
}

std::string Archive::Full(std::string_view name) const {
    std::string full = mountPoint_;
    full += '/';
    full += name;
    return full;
}

bool Archive::Exists(std::string_view name) const {
    PHYSFS_Stat st;
    return PHYSFS_stat(Full(name).c_str(), &st) && st.filetype == PHYSFS_FILETYPE_REGULAR;
}

bool Archive::Read(std::string_view name, std::string& out, std::string& error, size_t maxBytes) const {
    PHYSFS_File* f = PHYSFS_openRead(Full(name).c_str());
    if (!f) {
        error = LastPhysFsError();
        return false;
    }
    const PHYSFS_sint64 length = PHYSFS_fileLength(f);
    bool ok = false;
    if (length < 0) {
        error = "unknown length";
    } else if (static_cast<PHYSFS_uint64>(length) > maxBytes) {
        error =
            "entry of " + std::to_string(length) + " bytes is over the limit of " + std::to_string(maxBytes);
    } else {
        out.resize(static_cast<size_t>(length));
        const PHYSFS_sint64 got = PHYSFS_readBytes(f, out.data(), static_cast<PHYSFS_uint64>(length));
        ok = got == length;
        if (!ok) {
            error = got < 0 ? LastPhysFsError() : "truncated entry";
        } else if (zip_) {
            auto expected = checksums_.find(name);
            if (expected == checksums_.end()) {
                error = "entry not in the central directory";
                ok = false;
            } else if (Crc32(out) != expected->second) {
                error = "damaged entry (its CRC-32 does not match)";
                ok = false;
            }
        }
        if (!ok) out.clear();
    }
    PHYSFS_close(f);
    return ok;
}

std::vector<std::string> Archive::List() const {
    std::vector<std::string> out;
    ListInto(mountPoint_, "", out);
    std::sort(out.begin(), out.end());
    return out;
}

size_t Archive::MountedCount() {
    size_t n = 0;
    for (const auto& [path, archive] : Mounted())
        if (!archive.expired()) ++n;
    return n;
}

}  // namespace ts
