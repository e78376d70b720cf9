#pragma once
// One stage: compose a scene, pick differences that pass the placement rules, render both
// pictures and check them; on failure start over with the next seed.
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "Checker.h"
#include "Differences.h"
#include "Scene.h"

namespace ts::stagegen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A stage's frame in the layout (canvas units) and its pictures (pixels). The daily frame is shown
// scaled 1.04 x 1.1 by its stage screen, so its pictures are drawn at the frame's shown size and the
// player sees them pixel for pixel, never stretched.
struct FrameSize {
    int width = 1000, height = 570;            // the frame node's rectangle
    int pixelWidth = 1000, pixelHeight = 570;  // the pictures
    double UnitsX(double px) const { return px * width / pixelWidth; }
    double UnitsY(double px) const { return px * height / pixelHeight; }
};
FrameSize FrameFor(const std::string& category);

struct Stage {
    std::string category;  // bundle category ("normal" for the daily stages)
    int number = 0;
    int width = 0, height = 0;  // pixels
    FrameSize frame;
    Scene plain, altered;
    std::vector<Spot> spots;
    std::vector<DiffKind> kinds;
    SurfacePtr plainImage, alteredImage;
    int attempts = 0;
};

// The category whose scene a stage shows: itself, or for daily stages one of the five.
std::string SceneCategory(const std::string& category, int number);
// The pixel-check rules for a picture of this size (the visible-change minimum scales with area).
CheckRules RulesFor(int width, int height);

// Builds the stage; returns false with a reason when no seed passes.
bool BuildStage(const std::string& category, int number, Stage& out, std::string& error);

}  // namespace ts::stagegen
