#pragma once
// The one way into the read-only data folder. Every file under it is read through SDL's file
// streams, which open plain files on a desktop and the assets packed inside the package on
// Android (paths relative to the package's asset root); bundles are zip archives mounted through
// PhysicsFS over such a stream. Nothing here touches the disk any other way.
#include <SDL_rwops.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct PHYSFS_Io;

namespace ts {

// An open stream on a data file, or null with `error` set (the path is not in it).
SDL_RWops* OpenDataFile(const std::string& path, std::string& error);
bool DataFileExists(const std::string& path);
// Reads a whole data file; false with `error` set when it is missing, unreadable or larger than
// `maxBytes`.
bool ReadDataFile(const std::string& path, std::string& out, std::string& error,
                  size_t maxBytes = size_t(256) << 20);
// A PhysicsFS stream over a data file, for PHYSFS_mountIo; null with `error` set.
PHYSFS_Io* OpenDataFileIo(const std::string& path, std::string& error);

// "a/./b/../c" -> "a/c", by the text alone.
std::string NormalDataPath(std::string_view path);

// Where the data folder is, decided at run time: `given` (the --data flag) when set; else the
// first of `<base>/data`, `<base>/../data` (the build tree) and `<base>/../share/twinsight/data`
// (an install) that holds `probe`, `base` being the executable's folder; else, on Android, the
// package's asset root (the empty path). `looked` lists the folders tried.
std::string FindDataFolder(const std::string& given, std::string_view probe,
                           std::vector<std::string>& looked);
// The same with the executable's folder given, for tests.
std::string FindDataFolderFrom(const std::string& base, std::string_view probe,
                               std::vector<std::string>& looked);

}  // namespace ts
