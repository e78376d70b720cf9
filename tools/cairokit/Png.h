#pragma once
// Writes a cairo image surface as PNG through a temporary file, so a failed run never leaves a
// half-written picture under the final name.
#include <cairo.h>

#include <string>

namespace ts::cairokit {

// Returns false and sets `error` (naming the path) when the file could not be written.
bool WriteSurfacePng(cairo_surface_t* surface, const std::string& path, std::string& error);

}  // namespace ts::cairokit
