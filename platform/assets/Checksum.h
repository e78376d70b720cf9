#pragma once
// CRC-32 as zip archives and PNG chunks use it (the reflected 0xEDB88320 polynomial).
#include <cstdint>
#include <string_view>

namespace ts {

uint32_t Crc32(std::string_view data);

}  // namespace ts
