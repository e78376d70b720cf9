#pragma once
// Writes zip archives the bundle reader takes: entries stored (pictures are compressed already),
// sorted by name, with fixed timestamps, so the same input always gives the same bytes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/assets/Checksum.h"

namespace ts {

class ZipWriter {
public:
    // Names are archive paths with "/" ("templates.json", "pics/a.png"). False for an empty,
    // absolute or duplicate name.
    bool Add(std::string name, std::string data);
    size_t size() const { return entries_.size(); }
    // The whole archive; false with `error` set when it exceeds what a plain zip can hold.
    bool Write(std::string& out, std::string& error) const;

private:
    std::map<std::string, std::string> entries_;
};

}  // namespace ts
