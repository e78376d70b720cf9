// Checks of the stage generator: the pixel check itself, the rules every generated stage must
// keep, the written folder (template, overlay, rings) and repeatability.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/stagegen/Checker.h"
#include "tools/stagegen/Curation.h"
#include "tools/stagegen/Grammar.h"
#include "tools/stagegen/Scene.h"
#include "tools/stagegen/Stage.h"
#include "tools/stagegen/Writer.h"

namespace ts::stagegen {
namespace {

// Tries the picture comparison on flat painted surfaces first, then applies it to stages made by
// BuildStage. For each spot, SpotWindow cuts the altered picture down to the spot and
// CompareWindow holds that piece against the plain picture, which gives the changed region the
// placement rules are measured on. Other tests build one stage twice, write one to a temporary
// folder and read it back, and draw the objects of composed scenes one at a time. The stage tests
// share a fixture that registers the item kinds before the first of them runs.
SurfacePtr Filled(int w, int h, double r, double g, double b) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    cairo_t* cr = cairo_create(s.get());
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

// Whole-number coordinates fill whole pixels, so the rectangle has no soft edges and a test can
// count on exactly w times h changed pixels.
void PaintRect(cairo_surface_t* s, int x, int y, int w, int h, double r, double g, double b) {
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The comparison may read the pixel memory directly, and cairo asks for a flush before that.
    cairo_surface_flush(s);
}

// Each flag adds one change to the altered picture and leaves the plain one white. The flags are
// independent, so a row can combine a good change with a bad one.
struct CheckCase {
    const char* name;
    bool redSquareInSpot;    // a clearly visible change inside the spot
    bool faintSquareInSpot;  // a change too pale to see
    bool pixelOutside;       // one strongly changed pixel outside every spot
    bool noiseOutside;       // anti-aliasing-sized change outside (below tolerance)
    bool passes;
};

TEST(StagegenCheck, FlagsChangesOutsideSpotsAndSpotsWithoutVisibleChange) {
    const CheckCase cases[] = {
        {"visible change inside", true, false, false, false, true},
        {"plus noise outside", true, false, false, true, true},
        {"plus one pixel outside", true, false, true, false, false},
        {"spot with no change", false, false, false, false, false},
        {"spot with a pale change", false, true, false, false, false},
    };
    CheckRules rules;
    // The squares painted below cover 40 by 40, or 1600 pixels, well above this minimum, so a spot
    // that fails does so because of how pale the change is and not because of its size.
    rules.minStrong = 500;
    // The spot reaches from 50 to 160 both ways. The squares at 70 to 110 lie inside it, while the
    // single pixel at 250, 30 and the noise at 200, 180 lie outside.
    const std::vector<Spot> spots = {{50, 50, 110, 110}};
    for (const auto& c : cases) {
        SurfacePtr plain = Filled(300, 220, 1, 1, 1);
        SurfacePtr alt = Filled(300, 220, 1, 1, 1);
        if (c.redSquareInSpot) PaintRect(alt.get(), 70, 70, 40, 40, 0.9, 0.2, 0.2);
        // About 15 levels of 255 away from white, over the same area as the red square.
        if (c.faintSquareInSpot) PaintRect(alt.get(), 70, 70, 40, 40, 0.94, 0.94, 0.94);
        if (c.pixelOutside) PaintRect(alt.get(), 250, 30, 1, 1, 0, 0, 1);
        // About 4 levels of 255 away from white, the size of a difference that smoothing at an
        // edge can leave.
        if (c.noiseOutside) PaintRect(alt.get(), 200, 180, 20, 2, 0.985, 0.985, 0.985);
        const std::string why = CheckPair(plain.get(), alt.get(), spots, rules);
        // CheckPair answers with the reason for a failure, and an empty text means the pair
        // passed.
        EXPECT_EQ(why.empty(), c.passes) << c.name << ": " << why;
    }
}

TEST(StagegenCheck, WindowComparisonReportsRegionInPictureCoordinates) {
    SurfacePtr plain = Filled(200, 100, 0.2, 0.6, 0.9);
    SurfacePtr window = Filled(80, 60, 0.2, 0.6, 0.9);
    PaintRect(window.get(), 10, 20, 30, 15, 1, 0.8, 0.1);
    // The window stands for the part of the picture that starts at 100, 30, so the two surfaces
    // have different sizes and are matched by that offset.
    const Region r = CompareWindow(plain.get(), window.get(), 100, 30, CheckRules{}, 1000000);
    // The patch starts at 10, 20 within the window, and adding the offset of 100, 30 gives 110,
    // 50.
    EXPECT_EQ(r.x0, 110);
    EXPECT_EQ(r.y0, 50);
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 15);
    EXPECT_EQ(r.changed, 30 * 15);
    // The patch takes x 10 to 40 of 80 and y 20 to 35 of 60, so it stays clear of the window's
    // edges.
    EXPECT_FALSE(r.touchesBorder);
}

class StagegenStages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllKinds(); }
};

// The changed pixels of one spot: the union bounding box of every pixel beyond the tolerance.
SurfacePtr SpotWindow(const Stage& st, const Spot& s) {
    SurfacePtr window(cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.w, s.h));
    cairo_t* cr = cairo_create(window.get());
    // The negative offset brings the spot's top left corner to 0, 0 of the window, and whatever
    // falls outside the window is clipped away.
    cairo_set_source_surface(cr, st.alteredImage.get(), -s.x, -s.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    return window;
}

// Passing the spot's own position as the offset gives a region in picture coordinates, which the
// tests can hold against the picture's edges and against other regions.
Region ChangedIn(const Stage& st, const Spot& s) {
    SurfacePtr window = SpotWindow(st, s);
    return CompareWindow(st.plainImage.get(), window.get(), s.x, s.y, CheckRules{}, 0);
}

TEST_F(StagegenStages, EveryCategoryKeepsThePlacementRules) {
    const std::pair<const char*, int> samples[] = {
        {"animal", 1}, {"animal", 37}, {"building", 4}, {"building", 50}, {"cartoon", 9}, {"cartoon", 22},
        {"house", 2},  {"house", 41},  {"scenery", 5},  {"scenery", 30},  {"normal", 1},  {"normal", 93}};
    for (const auto& [category, number] : samples) {
        Stage st;
        std::string error;
        // Stops the whole test on failure, because everything after it reads the pictures and
        // spots of the built stage.
        ASSERT_TRUE(BuildStage(category, number, st, error)) << error;
        const std::string name = std::string(category) + "_" + std::to_string(number);
        // Daily stages have their own picture size and must also fall within a difficulty band
        // that depends on the number.
        const bool daily = std::string(category) == "normal";
        EXPECT_EQ(st.width, daily ? 1040 : 1000) << name;
        EXPECT_EQ(st.height, daily ? 484 : 570) << name;
        EXPECT_GE(VisibleObjects(st.plain), kMinObjects) << name;
        // A daily stage is built within the difficulty band of its level.
        if (daily) {
            EXPECT_TRUE(DailyBand(number).Holds(st.difficulty)) << name << ": difficulty " << st.difficulty;
        }
        ASSERT_GE(st.spots.size(), 3u) << name;
        ASSERT_LE(st.spots.size(), 7u) << name;
        EXPECT_EQ(
            CheckPair(st.plainImage.get(), st.alteredImage.get(), st.spots, RulesFor(st.width, st.height)),
            "")
            << name;
        std::vector<Region> regions;
        for (const Spot& s : st.spots) {
            EXPECT_GE(s.w, 110) << name;
            EXPECT_GE(s.h, 110) << name;
            EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x + s.w <= st.width && s.y + s.h <= st.height) << name;
            const Region r = ChangedIn(st, s);
            // An empty region has no position or area, so the limits below would mean nothing for
            // it.
            ASSERT_FALSE(r.Empty()) << name;
            EXPECT_GE(r.x0, 40) << name;
            EXPECT_GE(r.y0, 40) << name;
            EXPECT_LT(r.x1, st.width - 40) << name;
            EXPECT_LT(r.y1, st.height - 40) << name;
            // The share is that of the box around the change, not of the changed pixels. In a
            // picture of 1000 by 570 the limits of 0.004 and 0.04 are 2280 and 22800 square
            // pixels, and a change of 100 by 80 gives about 0.014. The cast comes first so that
            // the division is not done in whole numbers.
            const double share = static_cast<double>(r.Width()) * r.Height() / (st.width * st.height);
            EXPECT_GE(share, 0.004) << name;
            // What a player sees: a clear change over enough pixels.
            const EditContrast contrast =
                MeasureContrast(st.plainImage.get(), SpotWindow(st, s).get(), s.x, s.y);
            EXPECT_GE(contrast.median, 20) << name;
            // Here the changed pixels themselves are counted: at least 1140 in a picture of 1000
            // by 570, and 1006 in a daily one of 1040 by 484.
            EXPECT_GE(contrast.changed, static_cast<long>(st.width * st.height * 0.002)) << name;
            EXPECT_LE(share, 0.04) << name;
            // One region is added per spot and in the same order, so the pair loop below can use
            // one index for both lists.
            regions.push_back(r);
        }
        for (const Diff& d : st.diffs) {
            const Item& before = st.plain.items[d.item];
            // An object must be at least 85 percent visible both as it was and as it became, both
            // times judged among the objects of the plain scene. A state in which it is hidden is
            // skipped, so an object that appears or disappears is judged by the state that shows
            // it.
            for (const Item* shown : {&before, &d.after}) {
                if (!shown->hidden) {
                    EXPECT_GE(VisibleShare(st.plain, d.item, *shown), 0.85) << name;
                }
            }
        }
        EXPECT_EQ(GrammarFaults(st.plain), std::vector<std::string>{}) << name;
        // The edits must keep the grammar too, so that a difference never gives itself away by
        // breaking a rule.
        EXPECT_EQ(GrammarFaults(st.altered), std::vector<std::string>{}) << name;
        for (size_t i = 0; i < regions.size(); ++i) {
            for (size_t j = i + 1; j < regions.size(); ++j) {
                const Region& a = regions[i];
                const Region& b = regions[j];
                // A gap of more than 40 pixels along one axis is enough. With a.x1 at 300, a
                // region starting at 341 is apart from it, while one starting at 340 is not.
                const bool apart =
                    a.x1 + 40 < b.x0 || b.x1 + 40 < a.x0 || a.y1 + 40 < b.y0 || b.y1 + 40 < a.y0;
                EXPECT_TRUE(apart) << name << ": differences " << i + 1 << " and " << j + 1
                                   << " are too close";
                const Spot& p = st.spots[i];
                const Spot& q = st.spots[j];
                // Spots overlap when their ranges meet on both axes. The comparisons are strict,
                // so a spot that starts at the very pixel where its neighbour ends is accepted.
                const bool overlap = p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
                EXPECT_FALSE(overlap) << name << ": spots " << i + 1 << " and " << j + 1 << " overlap";
            }
        }
    }
}

TEST_F(StagegenStages, SameStageIsDrawnIdenticallyTwice) {
    Stage a, b;
    std::string error;
    ASSERT_TRUE(BuildStage("cartoon", 17, a, error)) << error;
    ASSERT_TRUE(BuildStage("cartoon", 17, b, error)) << error;
    ASSERT_EQ(a.spots.size(), b.spots.size());
    // The stride is the length of a row in bytes, padding included, so stride times height covers
    // the whole pixel buffer.
    const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(a.plainImage.get())) * a.height;
    EXPECT_EQ(0, std::memcmp(cairo_image_surface_get_data(a.plainImage.get()),
                             cairo_image_surface_get_data(b.plainImage.get()), bytes));
    EXPECT_EQ(0, std::memcmp(cairo_image_surface_get_data(a.alteredImage.get()),
                             cairo_image_surface_get_data(b.alteredImage.get()), bytes));
    // Both calls get the same made-up picture names, one ring name per spot, so a difference in
    // the text can come from nothing but the stages.
    EXPECT_EQ(TemplateJson(a, "p", "c", std::vector<std::string>(a.spots.size(), "r")),
              TemplateJson(b, "p", "c", std::vector<std::string>(b.spots.size(), "r")));
}

// Gives a copy of the first component of the type, or a JSON null if the node has none. Calling at
// on that null throws, so a missing component also fails the checks that read its fields directly.
nlohmann::json ComponentOf(const nlohmann::json& node, const std::string& type) {
    for (const auto& c : node.at("components"))
        if (c.at("type") == type) return c;
    return nullptr;
}

TEST_F(StagegenStages, WrittenFolderHoldsTheTemplateThePicturesAndTheRings) {
    Stage st;
    std::string error;
    ASSERT_TRUE(BuildStage("house", 17, st, error)) << error;
    const auto dir = std::filesystem::temp_directory_path() / "ts_stagegen_test" / "house_17";
    // Clears what an interrupted run may have left, so that old files cannot satisfy the checks
    // below.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WriteStage(st, dir.string(), error)) << error;

    std::ifstream in(dir / "templates.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    ASSERT_EQ(doc.at("templates").size(), 1u);
    const auto& root = doc["templates"][0];
    EXPECT_EQ(root.at("name"), "17");
    EXPECT_FALSE(ComponentOf(root, "RectMask").is_null());
    ASSERT_EQ(root.at("children").size(), 1u);
    const auto& pic = root["children"][0];
    EXPECT_EQ(pic.at("name"), "Picture");
    EXPECT_EQ(ComponentOf(pic, "Button").at("transition"), "none");
    EXPECT_EQ(ComponentOf(pic, "LevelItem").at("_contrast"), "@Picture/Contrast");
    // The picture names are taken from the template and used as file names further down, which
    // ties the template to the files actually written.
    const std::string plainName = ComponentOf(pic, "Image").at("sprite");
    const auto& kids = pic.at("children");
    // The first child is the overlay, and each spot adds one more child after it.
    ASSERT_EQ(kids.size(), st.spots.size() + 1);
    EXPECT_EQ(kids[0].at("name"), "Contrast");
    const std::string contrastName = ComponentOf(kids[0], "Image").at("sprite");

    // The overlay drawn over the plain picture gives back the altered picture.
    SurfacePtr plain(cairo_image_surface_create_from_png((dir / (plainName + ".png")).c_str()));
    SurfacePtr overlay(cairo_image_surface_create_from_png((dir / (contrastName + ".png")).c_str()));
    // Cairo reports a missing or broken PNG through the surface's status and not with a null
    // pointer, so the status must be checked before drawing.
    ASSERT_EQ(cairo_surface_status(plain.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_surface_status(overlay.get()), CAIRO_STATUS_SUCCESS);
    SurfacePtr shown(cairo_image_surface_create(CAIRO_FORMAT_RGB24, st.width, st.height));
    cairo_t* cr = cairo_create(shown.get());
    cairo_set_source_surface(cr, plain.get(), 0, 0);
    cairo_paint(cr);
    // Painted with cairo's default operator, so where the overlay is transparent the plain picture
    // stays.
    cairo_set_source_surface(cr, overlay.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The altered picture is painted onto a surface of the same format as the composed one, so
    // both sides of the comparison are alike.
    SurfacePtr expected(cairo_image_surface_create(CAIRO_FORMAT_RGB24, st.width, st.height));
    cr = cairo_create(expected.get());
    cairo_set_source_surface(cr, st.alteredImage.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Compared with a tolerance and not byte by byte, since storing and blending partly
    // transparent colours can round them.
    const Region leftover = CompareWindow(expected.get(), shown.get(), 0, 0, CheckRules{}, 0);
    EXPECT_TRUE(leftover.Empty()) << leftover.changed << " pixels differ from the altered picture";

    std::set<std::string> names;
    // Starts at 1 to pass over the overlay.
    for (size_t i = 1; i < kids.size(); ++i) {
        const auto& spot = kids[i];
        const std::string name = spot.at("name");
        EXPECT_NE(name.find("Round"), std::string::npos);
        EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
        const auto image = ComponentOf(spot, "Image");
        // The spot shows nothing at first but must still receive taps.
        EXPECT_EQ(image.at("color"), "#00000000");
        EXPECT_EQ(image.at("raycastTarget"), true);
        EXPECT_EQ(ComponentOf(spot, "Button").at("transition"), "none");
        // The position is that of the spot's centre, measured from the centre of the picture. In a
        // picture 1000 wide, a spot 120 wide may therefore lie at most 440 to either side.
        const int cx = spot["rect"]["pos"][0], cy = spot["rect"]["pos"][1];
        const int w = spot["rect"]["size"][0], h = spot["rect"]["size"][1];
        EXPECT_LE(std::abs(cx) + w / 2, st.width / 2) << name;
        EXPECT_LE(std::abs(cy) + h / 2, st.height / 2) << name;
        // The marker ring is drawn at the spot's own size, so it is never stretched.
        SurfacePtr ring(
            cairo_image_surface_create_from_png((dir / (std::string(image.at("sprite")) + ".png")).c_str()));
        ASSERT_EQ(cairo_surface_status(ring.get()), CAIRO_STATUS_SUCCESS) << name;
        EXPECT_EQ(cairo_image_surface_get_width(ring.get()), w) << name;
        EXPECT_EQ(cairo_image_surface_get_height(ring.get()), h) << name;
    }
    // Removes the enclosing test folder as well, not just the stage's own.
    std::filesystem::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace ts::stagegen

namespace ts::stagegen {
namespace {

// Partial renders skip objects whose box lies outside the window, so no object may draw outside
// its box and margin.
TEST_F(StagegenStages, EveryObjectDrawsInsideItsBounds) {
    const char* categories[] = {"animal", "building", "cartoon", "house", "scenery"};
    for (const char* category : categories) {
        for (uint64_t seed : {11u, 12u, 13u}) {
            Scene scene = Compose(category, seed, 1000, 570);
            // Taken by copy, so that hidden objects can be shown and drawn too without changing
            // the scene.
            for (Item it : scene.items) {
                it.hidden = false;
                // A new ARGB32 surface is fully transparent, so any alpha found later was drawn by
                // this one object.
                SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene.width, scene.height));
                cairo_t* cr = cairo_create(s.get());
                Painter p(cr);
                DrawItem(p, it);
                cairo_destroy(cr);
                cairo_surface_flush(s.get());
                const Box b = Bounds(it);
                const unsigned char* data = cairo_image_surface_get_data(s.get());
                const int stride = cairo_image_surface_get_stride(s.get());
                long outside = 0;
                for (int y = 0; y < scene.height; ++y) {
                    // Rows are found by stride, and each pixel is a 32-bit number with its alpha
                    // in the top byte.
                    const uint32_t* row =
                        reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
                    // Alpha up to 8 of 255 is ignored and one pixel around the box is allowed,
                    // which leaves room for soft edges. With b.x0 at 100, a drawn pixel at x 99 is
                    // accepted and one at 98 is counted.
                    for (int x = 0; x < scene.width; ++x)
                        if ((row[x] >> 24) > 8 &&
                            (x < b.x0 - 1 || x > b.x1 + 1 || y < b.y0 - 1 || y > b.y1 + 1))
                            ++outside;
                }
                EXPECT_EQ(outside, 0) << category << " seed " << seed << ": " << KindOf(it.kind).name
                                      << " at " << it.x << "," << it.y << " size " << it.w << "x" << it.h;
            }
        }
    }
}

}  // namespace
}  // namespace ts::stagegen
