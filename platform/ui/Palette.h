#pragma once
// The UI chrome's colours, for the few screens built in code rather than from layouts.
#include "platform/scene/Math.h"

namespace ts::palette {

constexpr Color kCream = Color::FromBytes(0xFF, 0xF6, 0xE5);
constexpr Color kCoral = Color::FromBytes(0xFF, 0x7A, 0x59);
constexpr Color kTeal = Color::FromBytes(0x2B, 0xB3, 0xA3);
constexpr Color kSun = Color::FromBytes(0xFF, 0xC8, 0x3D);
constexpr Color kInk = Color::FromBytes(0x2E, 0x2A, 0x3B);
constexpr Color kGrey = Color::FromBytes(0xC9, 0xC4, 0xBD);

}  // namespace ts::palette
