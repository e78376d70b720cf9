/*
 * Builds a whole zip archive in memory from named byte strings. Add collects the entries in a
 * sorted map, and Write walks it once, appending each entry's header, name and data to the output
 * while building the matching central directory in a second string. That directory and a closing
 * record go last, since they need the offsets and sizes of what precedes them.
 */
#include "platform/assets/ZipWriter.h"

#include <limits>

namespace ts {
namespace {

// Packed as years since 1980 from bit 9, month from bit 5 and day in the low five bits, so this
// comes to 0x21.
constexpr uint16_t kDosDate1980 = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, the earliest zip date
constexpr uint16_t kVersion = 10;                           // 1.0: stored entries only
constexpr uint16_t kUtf8Names = 1 << 11;

// Low byte first, as zip requires: 0x04034b50 passed to Put32 comes out as 50 4B 03 04.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The cast matters where char is signed: bytes from 0x80 up would compare as negative and pass as
// ASCII.
bool Ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

// A duplicate name leaves the first entry's data in place.
bool ZipWriter::Add(std::string name, std::string data) {
    if (name.empty() || name.front() == '/') return false;
    return entries_.emplace(std::move(name), std::move(data)).second;
}

bool ZipWriter::Write(std::string& out, std::string& error) const {
    constexpr uint64_t kMax32 = std::numeric_limits<uint32_t>::max();
    // 0xFFFF itself is refused too, because zip64 reserves that count as a marker; 65534 entries
    // is the most.
    if (entries_.size() >= 0xFFFF) {
        error = "too many entries for a zip archive";
        return false;
    }
    // Offsets count from the start of `out`, so earlier content must go. A failure further down
    // leaves a partial archive in it.
    out.clear();
    std::string central;
    for (const auto& [name, data] : entries_) {
        // Checked before the narrowing casts below, which would otherwise silently wrap.
        if (name.size() > 0xFFFF || data.size() >= kMax32 || out.size() >= kMax32) {
            error = "entry \"" + name + "\" does not fit a zip archive";
            return false;
        }
        const uint32_t crc = Crc32(data);
        const uint16_t flags = Ascii(name) ? 0 : kUtf8Names;
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t size = static_cast<uint32_t>(data.size());

        Put32(out, 0x04034b50);
        Put16(out, kVersion);
        Put16(out, flags);
        Put16(out, 0);  // stored
        Put16(out, 0);  // time 00:00
        Put16(out, kDosDate1980);
        Put32(out, crc);
        // Compressed and uncompressed size are equal for stored data.
        Put32(out, size);
        Put32(out, size);
        Put16(out, static_cast<uint32_t>(name.size()));
        Put16(out, 0);
        out += name;
        out += data;

        Put32(central, 0x02014b50);
        Put16(central, kVersion);  // made by: MS-DOS attributes, so none are set
        Put16(central, kVersion);
        Put16(central, flags);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, kDosDate1980);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, static_cast<uint32_t>(name.size()));
        Put16(central, 0);  // extra
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, 0);  // external attributes
        Put32(central, offset);
        central += name;
    }
    if (out.size() + central.size() >= kMax32) {
        error = "archive too large for a plain zip";
        return false;
    }
    // Must be taken before the directory is appended, as it marks where the directory starts.
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // Entries on this disk, then in total; the same for a single-disk archive.
    Put16(out, static_cast<uint32_t>(entries_.size()));
    Put16(out, static_cast<uint32_t>(entries_.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return true;
}

}  // namespace ts
