#pragma once
// The object pictures: one drawing per catalogue type, on a transparent square.
#include <cairo.h>

#include <string_view>

namespace objectart {

inline constexpr int kSize = 256;  // pixels (canvas units) on each side

using Drawing = void (*)(cairo_t*);

// The drawing of a type name, or null when there is none.
Drawing DrawingFor(std::string_view type);

}  // namespace objectart
