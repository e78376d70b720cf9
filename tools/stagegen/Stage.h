#pragma once
// One stage: compose a scene, pick differences that pass the placement rules, render both
// pictures and check them; on failure start over with the next seed.
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "Checker.h"
#include "Curation.h"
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
    std::vector<Diff> diffs;  // the edits, in the order of the spots
    double similarity = 0;    // distance to the closest earlier stage of the category
    double difficulty = 0;    // the hardness of its hardest difference, 0 (plain to see) .. 1 (hard)
    SurfacePtr plainImage, alteredImage;
    int attempts = 0;
};

// The category whose scene a stage shows: itself, or for daily stages one of the five.
std::string SceneCategory(const std::string& category, int number);
// The pixel-check rules for a picture of this size (the visible-change minimum scales with area).
CheckRules RulesFor(int width, int height);

SurfacePtr NewSurface(int w, int h);

constexpr int kStagesPerCategory = 50;
constexpr int kDailyStages = 93;
constexpr int kDays = 31;
constexpr int kDayMinDifferences = 12;
constexpr int kDayMaxDifferences = 15;
// Two stages of a category closer than this (mean Lab distance of their fingerprints) are near
// repeats: the later one is composed again.
constexpr double kSimilarityFloor = 18;
// A composition showing fewer objects than this is drawn again from the next seed.
constexpr int kMinObjects = 25;

int StageCount(const std::string& category);

// The compositions of a category, chosen in stage order so that each is at least the floor away from
// every earlier one.
struct CategoryPlan {
    std::vector<uint64_t> sceneSeeds;  // per stage number - 1
    std::vector<double> closest;       // distance to the closest earlier stage
    std::vector<Fingerprint> fingerprints;
    std::vector<int> objects;  // visible objects of the chosen composition
    int redrawn = 0;           // compositions dropped as near repeats
    int sparse = 0;            // compositions dropped for holding too few objects
};
const CategoryPlan& PlanFor(const std::string& category);
Fingerprint SceneFingerprint(const Scene& scene);

// Day d of a month plays the daily stages d, 2d and 3d. Each daily stage gets a category and an exact
// number of differences so that every day's three are of three categories and hold 12 to 15.
struct DailySlot {
    int theme = 0;  // index into animal, building, cartoon, house, scenery
    int differences = 5;
};
const std::vector<DailySlot>& TheDailyPlan();
// Empty when every day of the plan keeps the rule, else the first day that breaks it.
std::string CheckDailyPlan(const std::vector<DailySlot>& plan);

// How hard a difference is to find, 0 .. 1: a third each for a small changed area (0.2 % of the
// picture is the hardest, 1.4 % and more the easiest), a low contrast (20 CIEDE2000 hardest, 60 and
// more easiest) and clutter (other objects crossing its spot, six or more the hardest).
double Hardness(double changedShare, double contrast, int clutter);
// Objects other than the changed one whose bodies cross the spot.
int ClutterAround(const Scene& scene, size_t changed, const Spot& spot);
// Empty when every day's three stages rise in difficulty, else the first day that does not.
std::string CheckDailyDifficulty(const std::vector<double>& difficulty);

// Day d's stages d, 2d and 3d rise in difficulty, and the numbers chain across days (1, 2, 3, 6, 9,
// 18, 27, 54, 81), so each daily number gets a level, 0 .. kDailyLevels - 1, solved once over all the
// days it belongs to: every day's three levels rise, and a number with room between its day-mates sits
// in the middle of that room. -1 for a number in no day (64, 65, 67, ...).
constexpr int kDailyLevels = 9;
const std::vector<int>& TheDailyLevels();
// The difficulties a level's stages are built within, [low, high): the bands of the levels follow one
// another, so stages of rising levels rise in difficulty.
struct DifficultyBand {
    double low = -1, high = 2;  // the default holds every difficulty
    bool Holds(double d) const { return d >= low && d < high; }
};
DifficultyBand BandOfLevel(int level);
DifficultyBand DailyBand(int number);

// Builds the stage; returns false with a reason when no seed passes.
bool BuildStage(const std::string& category, int number, Stage& out, std::string& error);

}  // namespace ts::stagegen
