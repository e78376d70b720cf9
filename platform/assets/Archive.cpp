#include "platform/assets/Archive.h"

#include <physfs.h>

#include <algorithm>
#include <map>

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
    if (PHYSFS_Io* io = OpenDataFileIo(path, streamError)) {
        if (!PHYSFS_mountIo(io, path.c_str(), mountPoint.c_str(), 1)) {
            error = LastPhysFsError();
            io->destroy(io);  // a failed mount leaves the stream with us
            return nullptr;
        }
    } else if (!PHYSFS_mount(path.c_str(), mountPoint.c_str(), 1)) {
        error = streamError;
        return nullptr;
    }
    std::shared_ptr<Archive> archive(new Archive(path, std::move(mountPoint)));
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
            out.clear();
        }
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
