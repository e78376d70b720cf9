// Checks of the UI art generator: the catalogue holds what the screens name, every picture draws
// something at its stated size and draws it the same way twice, tintable pictures are light, locked
// looks are grey, and the written folder matches its manifest.
#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/MiniGameCatalogue.h"
#include "tools/uiart/Catalogue.h"
#include "tools/uiart/Writer.h"

namespace ts::uiart {
namespace {

namespace fs = std::filesystem;

// Builds the art catalogue, renders its pictures and judges them by their pixels. Stats measures
// how much is drawn, how light it is and how colourful, Blobs counts separate shapes, and Find
// looks a picture up by bundle and name. The fixture builds the catalogue once and its tests read
// that shared copy without changing it. The last test builds its own catalogue, writes it to a
// temporary folder and compares the files with the manifest and the deck.
struct PixelStats {
    long opaque = 0;        // pixels with alpha above half
    double luma = 0;        // mean over opaque pixels, 0..1
    double saturation = 0;  // mean (max - min) over opaque pixels, 0..1
};

// Reads the surface as 32-bit pixels with alpha in the top byte, so it needs the ARGB32 layout.
// The sums gathered in the loop become means at the end.
PixelStats Stats(cairo_surface_t* s) {
    PixelStats st;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const double a = (p >> 24) / 255.0;
            // Skips faint edge pixels and also keeps the division by alpha below away from zero.
            // An alpha of 127 is skipped and 128 is counted.
            if (a < 0.5) continue;
            // Cairo stores colours already multiplied by alpha, so they are divided by it to get
            // the true colour. A red of 64 with an alpha of 128 comes out as 0.5.
            const double r = ((p >> 16) & 0xFF) / 255.0 / a, g = ((p >> 8) & 0xFF) / 255.0 / a,
                         b = (p & 0xFF) / 255.0 / a;
            ++st.opaque;
            // The three weights add up to 1, so white gives a luma of 1 and black 0.
            st.luma += 0.299 * r + 0.587 * g + 0.114 * b;
            // The distance between the strongest and the weakest channel is 0 for any grey and 1
            // for pure red.
            st.saturation += std::max({r, g, b}) - std::min({r, g, b});
        }
    }
    // A picture without opaque pixels keeps its zeros and is not divided by zero, and the opaque
    // count tells it apart from a black one.
    if (st.opaque > 0) {
        st.luma /= st.opaque;
        st.saturation /= st.opaque;
    }
    return st;
}

// A name is unique only together with its bundle, so both must match. The result points into the
// vector and holds while the vector is unchanged, and it is null when nothing matches.
const Art* Find(const std::vector<Art>& arts, const std::string& bundle, const std::string& name) {
    for (const Art& a : arts) {
        if (a.bundle == bundle && a.name == name) return &a;
    }
    return nullptr;
}

class UiArtTest : public ::testing::Test {
protected:
    // Building once saves repeating the work for every test. The catalogue lives behind a pointer
    // so that it can be created and deleted at set times.
    static void SetUpTestSuite() { arts_ = new std::vector<Art>(BuildCatalogue()); }
    static void TearDownTestSuite() {
        delete arts_;
        arts_ = nullptr;
    }
    static std::vector<Art>* arts_;
};
std::vector<Art>* UiArtTest::arts_ = nullptr;

TEST_F(UiArtTest, NamesAreUniqueFileSafeAndInKnownBundles) {
    std::set<std::string> seen;
    for (const Art& a : *arts_) {
        EXPECT_TRUE(a.bundle == "ui" || a.bundle == "achievement" || a.bundle == "minigame") << a.bundle;
        // Insert reports false for a key already present. The bundle is part of the key because
        // each bundle has its own folder, so two bundles may use the same name.
        EXPECT_TRUE(seen.insert(a.bundle + "/" + a.name).second) << "duplicate " << a.bundle << "/" << a.name;
        EXPECT_FALSE(a.name.empty());
        for (char c : a.name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << a.name;
        }
        EXPECT_GT(a.w, 0) << a.name;
        EXPECT_GT(a.h, 0) << a.name;
        EXPECT_LE(a.w, 1080) << a.name;
        EXPECT_LE(a.h, 1920) << a.name;
        EXPECT_FALSE(a.purpose.empty()) << a.name;
    }
}

TEST_F(UiArtTest, HoldsThePicturesTheScreensName) {
    // Fixed names the layouts and the achievement table refer to.
    std::vector<std::pair<std::string, std::string>> wanted;
    // The medals are numbered from 0 to 13.
    for (int id = 0; id < 14; ++id) wanted.push_back({"achievement", "medal_" + std::to_string(id)});
    for (const char* tab : {"more", "home", "calendar", "trophy"}) {
        wanted.push_back({"ui", std::string("tab_") + tab + "_normal"});
        wanted.push_back({"ui", std::string("tab_") + tab + "_selected"});
    }
    for (const char* t : {"sound", "music", "vibration"}) {
        wanted.push_back({"ui", std::string("toggle_") + t + "_on"});
        wanted.push_back({"ui", std::string("toggle_") + t + "_off"});
    }
    // Driven by the game table, so a new row there needs both its card picture and a locked one in
    // the catalogue.
    for (const MiniGameRow& row : kMiniGames) {
        wanted.push_back({"ui", std::string(row.cardArt)});
        wanted.push_back({"ui", std::string(row.cardArt) + "_locked"});
    }
    for (const char* n : {"cell_normal", "cell_selected", "cell_completed", "cell_completed_selected",
                          "cell_future", "trophy_gold", "trophy_black", "trophy_glow", "indicator_unknown",
                          "indicator_found", "tap_marker", "btn_hint", "btn_hint_video", "btn_zoom_in",
                          "btn_zoom_out", "fade_white", "toast_bar", "window_medium"}) {
        wanted.push_back({"ui", n});
    }
    for (const char* n :
         {"tile_normal", "tile_selected", "memory_back", "gradient_tile", "mark_right", "mark_wrong"}) {
        wanted.push_back({"minigame", n});
    }
    for (const auto& [bundle, name] : wanted)
        EXPECT_NE(Find(*arts_, bundle, name), nullptr) << bundle << "/" << name;

    int tiles = 0;
    // Searching backwards from position 0 can match just at the start, so rfind works as a test
    // for a prefix, and the result adds 1 or 0.
    for (const Art& a : *arts_) tiles += a.bundle == "minigame" && a.name.rfind("pic_", 0) == 0;
    EXPECT_GE(tiles, 16);
}

TEST_F(UiArtTest, DeckAndTintsPointAtPicturesOfTheMiniGameBundle) {
    const auto& deck = LogicDeck();
    ASSERT_GE(deck.size(), 12u);
    std::set<std::string> pictures;
    for (const DeckCard& d : deck) {
        EXPECT_NE(Find(*arts_, "minigame", d.picture), nullptr) << d.picture;
        // Each card must have a picture of its own, so two cards cannot match by picture unless
        // they are the same card.
        EXPECT_TRUE(pictures.insert(d.picture).second) << "picture used twice: " << d.picture;
        EXPECT_GE(d.count, 1);
        EXPECT_LE(d.count, 4);
        EXPECT_FALSE(d.desc.empty());
    }
    int pads = 0;
    for (const Tint& t : Tints()) {
        EXPECT_NE(Find(*arts_, "minigame", t.picture), nullptr) << t.picture;
        // Counts the tints whose picture name starts with "rhythm_", at least four of which are
        // needed.
        pads += t.picture.rfind("rhythm_", 0) == 0;
    }
    EXPECT_GE(pads, 4);
}

// Separate blobs of opaque pixels (4-connected).
int Blobs(cairo_surface_t* s) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    // A pixel belongs to a shape when its alpha is above 128, so faint edges do not join
    // neighbouring shapes.
    auto solid = [&](int x, int y) {
        return (reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x] >> 24) > 128;
    };
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    int blobs = 0;
    // A stack of its own and not recursion, since a large shape would otherwise nest one call per
    // pixel.
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A solid pixel not seen before starts a new blob, and the loop below then marks all
            // of that blob, so it is counted once.
            if (seen[static_cast<size_t>(y) * w + x] || !solid(x, y)) continue;
            ++blobs;
            stack.push_back({x, y});
            seen[static_cast<size_t>(y) * w + x] = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                // The neighbours to the right, left, below and above. Shapes that touch just at a
                // corner therefore count as two.
                const int nx[] = {cx + 1, cx - 1, cx, cx}, ny[] = {cy, cy, cy + 1, cy - 1};
                for (int k = 0; k < 4; ++k) {
                    // The bounds are tested before the pixel is read, which keeps shapes at the
                    // edge from reaching outside the picture.
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                    const size_t i = static_cast<size_t>(ny[k]) * w + nx[k];
                    if (seen[i] || !solid(nx[k], ny[k])) continue;
                    // Marked when pushed and not when popped, so no pixel enters the stack twice.
                    seen[i] = 1;
                    stack.push_back({nx[k], ny[k]});
                }
            }
        }
    }
    return blobs;
}

TEST_F(UiArtTest, DeckPicturesShowTheirCount) {
    for (const DeckCard& d : LogicDeck()) {
        const Art* a = Find(*arts_, "minigame", d.picture);
        ASSERT_NE(a, nullptr) << d.picture;
        cairo_surface_t* s = Render(*a);
        // A card with a count of 3 must show exactly three separate shapes, so they may not touch,
        // and a loose detail would count as one more.
        EXPECT_EQ(Blobs(s), d.count) << d.picture;
        cairo_surface_destroy(s);
    }
}

TEST_F(UiArtTest, DeckGivesBothAnswersOften) {
    // The game asks "do the two cards share count, colour, description or picture?": a deck where
    // nearly every pair shares something (or nothing) makes one button always right.
    const auto& deck = LogicDeck();
    int match = 0, total = 0;
    // Goes through all ordered pairs, each card with itself included, and a card always matches
    // itself. A deck of 12 gives 144 pairs, 12 of them such matches, which add about 0.08 to the
    // share.
    for (const DeckCard& a : deck) {
        for (const DeckCard& b : deck) {
            const bool same = a.count == b.count || a.colorName == b.colorName || a.desc == b.desc ||
                              a.picture == b.picture;
            match += same;
            ++total;
        }
    }
    const double share = static_cast<double>(match) / total;
    EXPECT_GT(share, 0.35);
    EXPECT_LT(share, 0.65);
}

TEST_F(UiArtTest, EveryPictureDrawsAtItsSizeAndRepeatsExactly) {
    for (const Art& a : *arts_) {
        // Render hands over a plain cairo pointer, so each surface is destroyed by hand at the end
        // of the loop.
        cairo_surface_t* one = Render(a);
        cairo_surface_t* two = Render(a);
        // The size must be right before the buffers are compared, because the number of bytes is
        // worked out from the catalogue's height.
        ASSERT_EQ(cairo_image_surface_get_width(one), a.w) << a.name;
        ASSERT_EQ(cairo_image_surface_get_height(one), a.h) << a.name;
        EXPECT_GT(Stats(one).opaque, 0) << a.bundle << "/" << a.name << " draws nothing";
        const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(one)) * a.h;
        EXPECT_EQ(0, std::memcmp(cairo_image_surface_get_data(one), cairo_image_surface_get_data(two), bytes))
            << a.name << " differs between two renders";
        cairo_surface_destroy(one);
        cairo_surface_destroy(two);
    }
}

TEST_F(UiArtTest, TintedPicturesAreLightAndLockedLooksAreGrey) {
    // The screens colour these by multiplying: they must be near white, or the tint turns muddy.
    std::vector<const Art*> light{Find(*arts_, "minigame", "gradient_tile")};
    for (const DeckCard& d : LogicDeck()) light.push_back(Find(*arts_, "minigame", d.picture));
    // This one lies in the "ui" bundle, unlike the others in the list.
    light.push_back(Find(*arts_, "ui", "tap_marker"));
    for (const Art* a : light) {
        ASSERT_NE(a, nullptr);
        cairo_surface_t* s = Render(*a);
        const PixelStats st = Stats(s);
        // Multiplying by white keeps a tint as it is, while a grey of 0.5 would halve it. The low
        // saturation below keeps the picture's own hue from mixing into the tint.
        EXPECT_GT(st.luma, 0.8) << a->name;
        EXPECT_LT(st.saturation, 0.05) << a->name;
        cairo_surface_destroy(s);
    }
    for (const Art& a : *arts_) {
        // The flag on the picture decides, not its name. These are tested for lack of colour but
        // not for lightness, so a locked look may be dark.
        if (!a.greyed) continue;
        cairo_surface_t* s = Render(a);
        EXPECT_LT(Stats(s).saturation, 0.06) << a.name;
        cairo_surface_destroy(s);
    }
}

TEST(UiArtWriter, FolderMatchesManifestAndDropsStalePictures) {
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // folders.
    const fs::path dir = fs::temp_directory_path() / ("uiart_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "ui");
    { std::ofstream(dir / "ui" / "old_picture.png") << "stale"; }

    std::vector<Art> arts = BuildCatalogue();
    WriteStats stats;
    ASSERT_TRUE(WriteAll(arts, dir.string(), 2, stats));
    EXPECT_EQ(stats.pictures, static_cast<int>(arts.size()));
    // The folder was emptied first, so the planted file is the one stale picture there is to
    // remove.
    EXPECT_EQ(stats.removed, 1);
    EXPECT_FALSE(fs::exists(dir / "ui" / "old_picture.png"));

    std::ifstream f(dir / "catalogue.json");
    const auto manifest = nlohmann::json::parse(f);
    ASSERT_EQ(manifest["pictures"].size(), arts.size());
    for (const auto& p : manifest["pictures"]) {
        // The manifest gives file paths relative to the written folder.
        const fs::path file = dir / p["file"].get<std::string>();
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
        // Proves that the file exists and can be read as a PNG before its size is compared with
        // the manifest.
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << file;
        EXPECT_EQ(cairo_image_surface_get_width(s), p["width"].get<int>()) << file;
        EXPECT_EQ(cairo_image_surface_get_height(s), p["height"].get<int>()) << file;
        cairo_surface_destroy(s);
    }
    std::ifstream d(dir / "minigame" / "logic_deck.json");
    const auto deck = nlohmann::json::parse(d);
    ASSERT_EQ(deck.size(), LogicDeck().size());
    for (const auto& r : deck) {
        // The deck names its pictures without the extension, which is added here to find the file.
        EXPECT_TRUE(fs::exists(dir / "minigame" / (r["sprite"].get<std::string>() + ".png")));
        // Colour channels are written as fractions from 0 to 1, not as values up to 255.
        EXPECT_GE(r["color"]["r"].get<double>(), 0.0);
        EXPECT_LE(r["color"]["r"].get<double>(), 1.0);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ts::uiart
