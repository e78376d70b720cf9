#pragma once
// The rules that keep differences fair and pictures distinct, beyond where the changed pixels lie:
// an edit must be visible as what it is (a new colour, a new shape, a mirrored object), a picture
// holds at most two edits on objects of one kind, and no two stages of a category look alike.
#include <cairo.h>

#include <string>
#include <vector>

#include "Differences.h"
#include "Scene.h"

namespace ts::stagegen {

struct CurationRules {
    double minColourDelta = 25;        // median Lab distance over the changed pixels of a colour edit
    double minSilhouetteChange = 0.2;  // share of the object's outline area a mirror must change
    double lookAlikeSilhouette = 0.2;  // a new shape changing less of the silhouette than this ...
    double lookAlikeInterior = 0.08;   // ... and less of its inside than this reads as the same
    int maxEditsPerKind = 2;
    double minContrast = 20;         // median CIEDE2000 over the changed pixels of every edit
    double minChangedShare = 0.002;  // changed pixels as a share of the picture
    double minVisibleShare = 0.85;   // of the changed object, the part nothing in front hides
};

// How strongly an edit changes the picture: the median CIEDE2000 over the pixels that differ beyond
// the tolerance and how many there are.
struct EditContrast {
    double median = 0;
    long changed = 0;
};
EditContrast MeasureContrast(cairo_surface_t* plain, cairo_surface_t* window, int ox, int oy,
                             int tolerance = 10);
// The share of the object's pixels that the objects drawn after it (and the frame) leave in view.
double VisibleShare(const Scene& scene, size_t index, const Item& it);

// How an edit changes its object, drawn alone on a clear ground.
struct ShapeChange {
    double silhouette = 0;  // |A xor B| / |A or B| of the two coverage masks
    double interior = 0;    // share of the pixels inside both that change by at least 20 in Lab
};
ShapeChange MeasureShapeChange(const Item& before, const Item& after);

// Median Lab distance between the two pictures over the pixels that differ beyond the tolerance
// (0 when none do); `window` holds the edited picture's pixels at (ox, oy) of `plain`.
double MedianColourDelta(cairo_surface_t* plain, cairo_surface_t* window, int ox, int oy, int tolerance = 10);

// Empty when the edit is fair; otherwise why not. `window` is the edited render at (ox, oy).
std::string JudgeEdit(const Scene& scene, const Diff& d, cairo_surface_t* plain, cairo_surface_t* window,
                      int ox, int oy, const CurationRules& rules = {});
// Empty when the set of edits of one picture is fair.
std::string JudgeEditSet(const Scene& scene, const std::vector<Diff>& diffs, const CurationRules& rules = {});

// A small picture of a stage to compare stages by: the mean Lab colour of a grid of cells.
struct Fingerprint {
    std::vector<double> lab;  // L, a, b per cell, row by row
};
Fingerprint FingerprintOf(cairo_surface_t* picture);
// Mean Lab distance of the cells: 0 for the same picture.
double Distance(const Fingerprint& a, const Fingerprint& b);

}  // namespace ts::stagegen
