#pragma once
// Writes a stage folder: templates.json in the layout format and the PNG pictures it names.
#include <cairo.h>

#include <string>
#include <vector>

#include "Stage.h"

namespace ts::stagegen {

// Writes an RGB24 or ARGB32 surface as PNG; returns false (and says why) on failure.
bool WritePng(cairo_surface_t* surface, const std::string& path, std::string& error);
// Writes rows of RGB or straight RGBA bytes as PNG.
bool WriteRawPng(const std::vector<unsigned char>& pixels, int w, int h, bool alpha, const std::string& path,
                 std::string& error);
// The altered picture as an overlay for the plain one: opaque inside the spots (where every change
// lies), transparent elsewhere. Drawn over the plain picture it shows the altered picture.
bool WriteOverlayPng(cairo_surface_t* plain, cairo_surface_t* altered, const std::vector<Spot>& spots,
                     const std::string& path, std::string& error);

// The found-marker for a spot of the given size: a coloured ring with a soft white rim.
SurfacePtr DrawRing(int w, int h, bool teal);

std::string TemplateJson(const Stage& stage, const std::string& plainName, const std::string& contrastName,
                         const std::vector<std::string>& ringNames);

// Writes <dir>/templates.json and the pictures; the folder is created if needed.
bool WriteStage(const Stage& stage, const std::string& dir, std::string& error);

}  // namespace ts::stagegen
