#include "platform/assets/DataFolder.h"

namespace ts {
namespace {

std::string& Folder() {
    static std::string folder;  // set by the app (or a test) before anything reads
    return folder;
}

}  // namespace

void SetDataFolder(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    Folder() = std::move(path);
}

const std::string& DataFolder() {
    return Folder();
}

std::string DataPath(std::string_view relative) {
    if (!relative.empty() && relative.front() == '/') return std::string(relative);
    std::string out = Folder();
    if (!out.empty() && out.back() != '/') out += '/';
    out += relative;
    return out;
}

}  // namespace ts
