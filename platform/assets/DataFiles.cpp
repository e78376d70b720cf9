/*
 * Opens files of the data folder as SDL streams and wraps such streams in the callback table
 * PhysicsFS needs to mount an archive. OpenDataFile is the gate that the existence test, the
 * whole-file read and the PhysicsFS wrapper pass through, so they agree on what counts as a
 * readable file. The rest is path work: data paths are normalised as text, and the data folder is
 * found by probing candidates near the executable for a known file.
 */
#include "platform/assets/DataFiles.h"

#include <SDL.h>
#include <physfs.h>

#include <memory>

namespace ts {
namespace {

std::string SdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "unknown error";
}

// The state behind a PhysicsFS stream: the file's path, so the stream can be opened again when
// PhysicsFS duplicates it, and the open SDL stream.
struct RwIo {
    std::string path;
    SDL_RWops* rw = nullptr;
};

SDL_RWops* Rw(PHYSFS_Io* io) {
    return static_cast<RwIo*>(io->opaque)->rw;
}

PHYSFS_sint64 IoRead(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length) {
    size_t got = SDL_RWread(Rw(io), buffer, 1, static_cast<size_t>(length));
    // SDL reports the end of a file and a failed read alike; the position tells them apart.
    if (got == 0 && length > 0 && SDL_RWtell(Rw(io)) < SDL_RWsize(Rw(io))) {
        PHYSFS_setErrorCode(PHYSFS_ERR_IO);
        return -1;
    }
    return static_cast<PHYSFS_sint64>(got);
}

PHYSFS_sint64 IoWrite(PHYSFS_Io*, const void*, PHYSFS_uint64) {
    PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
    return -1;
}

int IoSeek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
    if (SDL_RWseek(Rw(io), static_cast<Sint64>(offset), RW_SEEK_SET) < 0) {
        PHYSFS_setErrorCode(PHYSFS_ERR_IO);
        return 0;
    }
    return 1;
}

PHYSFS_sint64 IoTell(PHYSFS_Io* io) {
    return SDL_RWtell(Rw(io));
}

PHYSFS_sint64 IoLength(PHYSFS_Io* io) {
    return SDL_RWsize(Rw(io));
}

// The stream is read-only, so there is nothing to flush; non-zero tells PhysicsFS it succeeded.
int IoFlush(PHYSFS_Io*) {
    return 1;
}

void IoDestroy(PHYSFS_Io* io) {
    // The PHYSFS_Io owns its RwIo, which owns the SDL stream, so the stream is closed while the
    // state holding its pointer still exists.
    auto* state = static_cast<RwIo*>(io->opaque);
    SDL_RWclose(state->rw);
    delete state;
    delete io;
}

PHYSFS_Io* IoDuplicate(PHYSFS_Io* io);

PHYSFS_Io* MakeIo(const std::string& path, std::string& error) {
    // Opened before anything is allocated, so a failure has nothing to free.
    SDL_RWops* rw = OpenDataFile(path, error);
    if (!rw) return nullptr;
    auto* io = new PHYSFS_Io{};
    io->version = 0;
    io->opaque = new RwIo{path, rw};
    io->read = IoRead;
    io->write = IoWrite;
    io->seek = IoSeek;
    io->tell = IoTell;
    io->length = IoLength;
    io->duplicate = IoDuplicate;
    io->flush = IoFlush;
    io->destroy = IoDestroy;
    return io;
}

// A second, independent stream on the same file, at the same position.
PHYSFS_Io* IoDuplicate(PHYSFS_Io* io) {
    // This text is dropped, because a PhysicsFS callback can report only an error code.
    std::string error;
    PHYSFS_Io* copy = MakeIo(static_cast<RwIo*>(io->opaque)->path, error);
    if (!copy) {
        PHYSFS_setErrorCode(PHYSFS_ERR_IO);
        return nullptr;
    }
    // The new stream starts at offset 0 and must be moved to where `io` stands; if that fails, the
    // copy is destroyed here because PhysicsFS never receives it.
    if (!IoSeek(copy, static_cast<PHYSFS_uint64>(IoTell(io)))) {
        IoDestroy(copy);
        return nullptr;
    }
    return copy;
}

bool HasProbe(const std::string& folder, std::string_view probe) {
    return DataFileExists(folder + "/" + std::string(probe));
}

}  // namespace

SDL_RWops* OpenDataFile(const std::string& path, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = SdlError();
        return nullptr;
    }
    // A folder opens as a stream on some systems, with no size or a made-up one, and reads nothing.
    const Sint64 size = SDL_RWsize(rw);
    // An empty file passes by its size alone. Any other must give up one byte, and the seek back
    // lets the caller start at offset 0. A negative size, meaning unknown, is refused.
    char first = 0;
    const bool readable =
        size == 0 || (size > 0 && SDL_RWread(rw, &first, 1, 1) == 1 && SDL_RWseek(rw, 0, RW_SEEK_SET) == 0);
    if (!readable) {
        error = "not a readable file";
        SDL_RWclose(rw);
        return nullptr;
    }
    return rw;
}

bool DataFileExists(const std::string& path) {
    std::string error;
    SDL_RWops* rw = OpenDataFile(path, error);
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

bool ReadDataFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
    SDL_RWops* rw = OpenDataFile(path, error);
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    bool ok = false;
    // OpenDataFile refuses negative sizes, so the cast keeps the value. The limit is tested before
    // the buffer is allocated, and `out` is replaced only after a complete read.
    if (static_cast<uint64_t>(size) > maxBytes) {
        error = "file of " + std::to_string(size) + " bytes is over the limit of " + std::to_string(maxBytes);
    } else {
        std::string bytes(static_cast<size_t>(size), '\0');
        size_t got = size > 0 ? SDL_RWread(rw, bytes.data(), 1, bytes.size()) : 0;
        ok = got == bytes.size();
        if (ok)
            out = std::move(bytes);
        else
            error = "read " + std::to_string(got) + " of " + std::to_string(size) + " bytes: " + SdlError();
    }
    SDL_RWclose(rw);
    return ok;
}

PHYSFS_Io* OpenDataFileIo(const std::string& path, std::string& error) {
    return MakeIo(path, error);
}

// Empty and "." parts vanish, and ".." removes the part before it. At the root of an absolute path
// ".." is dropped, but a relative path keeps it: "/../a//b/c/.." gives "/a/b", while
// "../x/../../y" gives "../../y".
std::string NormalDataPath(std::string_view path) {
    const bool absolute = !path.empty() && path.front() == '/';
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    return out;
}

std::string FindDataFolderFrom(const std::string& base, std::string_view probe,
                               std::vector<std::string>& looked) {
    // A base of "/opt/app/bin/" gives "/opt/app/bin/data" first and "/opt/app/data" second. A base
    // of "/" keeps its slash, and NormalDataPath folds the resulting "//data" into "/data".
    std::string folder = base;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    for (const char* candidate : {"/data", "/../data", "/../share/twinsight/data"}) {
        std::string path = NormalDataPath(folder + candidate);
        looked.push_back(path);
        if (HasProbe(path, probe)) return path;
    }
    // With no match the first candidate is still returned, so later errors can name a real path.
    // This relies on the caller passing `looked` in empty.
    return looked.front();
}

std::string FindDataFolder(const std::string& given, std::string_view probe,
                           std::vector<std::string>& looked) {
    // An explicit folder is taken as it is, without looking for `probe`.
    if (!given.empty()) {
        looked.push_back(given);
        return given;
    }
    // Android has no executable folder: its data are the package's assets, at the root.
    std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    if (!base) {
        looked.push_back("(the package's assets)");
        return {};
    }
    return FindDataFolderFrom(base.get(), probe, looked);
}

}  // namespace ts
