/*
 * Composes sample screens of 1080 x 1920 pixels from the finished art. RenderMockups gives each
 * layout function a fresh Screen, which looks pictures up by bundle and name, renders them on
 * first use and keeps them until it is destroyed. Layouts work from the screen centre with y up,
 * and Screen converts that to cairo's top-left origin with y down. Whatever is put later covers
 * what came before, so backgrounds go first and labels follow their buttons. The finished surfaces
 * outlive their Screen and belong to the caller.
 */
#include "Mockups.h"

#include <cmath>
#include <map>

#include "Art.h"
#include "Objects.h"

namespace ts::uiart {

namespace {

class Screen {
public:
    explicit Screen(const std::vector<Art>& arts) : arts_(arts) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1080, 1920);
        cr = cairo_create(surface);
    }
    // Frees the context and the cached pictures but leaves surface alone, because RenderMockups
    // has handed that reference on. Any other user of Screen must take over surface as well, or it
    // leaks.
    ~Screen() {
        cairo_destroy(cr);
        for (auto& [k, s] : cache_) cairo_surface_destroy(s);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Places a picture centred at canvas position (x, y): origin at the screen centre, y up.
    void Put(const std::string& name, double x, double y, double scale = 1,
             const std::string& bundle = "ui") {
        cairo_surface_t* s = Get(name, bundle);
        // A name that is not among the arts leaves a gap in the mock-up and the rest is still
        // drawn.
        if (!s) return;
        const double w = cairo_image_surface_get_width(s) * scale,
                     h = cairo_image_surface_get_height(s) * scale;
        cairo_save(cr);
        // A 200-pixel picture put at (0, 560) gets its top-left corner at (440, 300). The move
        // comes before the scale so that it is measured in canvas pixels; w and h already include
        // the scale.
        cairo_translate(cr, 540 + x - w / 2, 960 - y - h / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // The picture multiplied by a colour, as the renderer tints an image.
    void PutTinted(const std::string& name, double x, double y, double scale, const Color& tint,
                   const std::string& bundle) {
        cairo_surface_t* src = Get(name, bundle);
        if (!src) return;
        const double w = cairo_image_surface_get_width(src) * scale,
                     h = cairo_image_surface_get_height(src) * scale;
        cairo_save(cr);
        cairo_translate(cr, 540 + x - w / 2, 960 - y - h / 2);
        cairo_scale(cr, scale, scale);
        // The group keeps the multiply to the picture itself; without it the tint would also mix
        // with the background already painted.
        cairo_push_group(cr);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        SetColor(cr, tint);
        // Using the picture as the mask limits the tint to its own pixels, so transparent parts
        // stay transparent. White turns into the tint and black stays black.
        cairo_mask_surface(cr, src, 0, 0);
        // Ending the group also restores the operator in force before it, so the paint below lays
        // the result over the canvas normally.
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    void Label(const std::string& text, double x, double y, double size, const Color& fill,
               const Color& line) {
        cairo_save(cr);
        cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, text.c_str(), &e);
        // Centres the text on x by its advance width. The baseline is set 0.36 of the size below
        // y, which puts the letters roughly in the middle: 36 pixels down at size 100.
        cairo_move_to(cr, 540 + x - e.x_advance / 2, 960 - y + size * 0.36);
        cairo_text_path(cr, text.c_str());
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A line colour with zero alpha, such as kNone, means no outline.
        if (line.a > 0) {
            cairo_set_line_width(cr, size * 0.16);
            SetColor(cr, line);
            // Keeps the path for the fill, which then covers the inner half of the stroke. At size
            // 92 the stroke is about 14.7 wide and some 7.4 of it shows outside the letters.
            cairo_stroke_preserve(cr);
        }
        SetColor(cr, fill);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // A stand-in for a stage picture: a little scene made of tile objects.
    void FakePicture(double x, double y, double w, double h, uint64_t seed) {
        cairo_save(cr);
        cairo_translate(cr, 540 + x - w / 2, 960 - y - h / 2);
        const Path frame = RoundRect(0, 0, w, h, 24);
        // Must come before the clip, which would cut away the part of the shadow outside the
        // frame.
        SoftShadow(cr, frame, 0, 6, 10, WithAlpha(pal::kInk, 0.25));
        cairo_new_path(cr);
        frame(cr);
        cairo_clip(cr);
        FillLinear(cr, Rect(0, 0, w, h), 0, 0, Hex(0xBDE8FF), 0, h, Hex(0xE8F7FF));
        Fill(cr, Ellipse(w * 0.3, h * 1.1, w * 0.6, h * 0.5), Hex(0x8CD46A));
        Fill(cr, Ellipse(w * 0.85, h * 1.15, w * 0.5, h * 0.5), Hex(0x74C257));
        // The same seed and size give the same scene, which is how StageMock gets two matching
        // panels.
        Rng rng(seed);
        const char* objs[] = {"sun", "house",    "flower", "cat",   "balloon",
                              "car", "mushroom", "chick",  "rabbit"};
        // Spreads nine objects from 0.08 to 0.92 of the width. The sun and the balloon, i = 0 and
        // 4, hang at a quarter of the height and the others stand at 0.7, each shifted by up to 20
        // pixels.
        for (int i = 0; i < 9; ++i) {
            DrawTileObject(cr, objs[i], w * (0.08 + i * 0.105),
                           h * (i == 0 || i == 4 ? 0.25 : 0.7) + rng.Range(-20, 20), rng.Range(90, 130), 3.5);
        }
        cairo_restore(cr);
        // Drawn in canvas coordinates after the clip is gone, so the full 6-pixel border shows and
        // not just its inner half.
        Stroke(cr, RoundRect(540 + x - w / 2, 960 - y - h / 2, w, h, 24), Hex(0xD9B894), 6);
    }

    cairo_surface_t* surface;
    cairo_t* cr;

private:
    // The returned surface belongs to the cache, so callers must not destroy it. The bundle is
    // part of the key because two bundles may use the same name. A miss is not remembered and
    // searches the list again.
    cairo_surface_t* Get(const std::string& name, const std::string& bundle) {
        const std::string key = bundle + "/" + name;
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        for (const Art& a : arts_) {
            if (a.name == name && a.bundle == bundle) return cache_[key] = Render(a);
        }
        return nullptr;
    }
    // A reference to the caller's list, which must outlive the Screen.
    const std::vector<Art>& arts_;
    std::map<std::string, cairo_surface_t*> cache_;
};

// Labels on the coral, teal and yellow faces are ink, as in the game: white on them does not read.
const Color kFaceText = pal::kInk;
const Color kInkText = pal::kInk;
const Color kNone{0, 0, 0, 0};

void TabBar(Screen& s, int selected) {
    s.Put("tabbar_bg", 0, -960 + 105);
    const char* tabs[] = {"more", "home", "calendar", "trophy"};
    for (int i = 0; i < 4; ++i) {
        // Builds names such as tab_home_selected. The tabs are centred at -405, -135, 135 and 405,
        // and selected is an index into the list above.
        s.Put(std::string("tab_") + tabs[i] + (i == selected ? "_selected" : "_normal"), -405 + i * 270,
              -960 + 92);
    }
}

void MenuMock(Screen& s) {
    s.Put("bg_menu", 0, 0);
    s.Put("logo_emblem", 0, 560);
    s.Label("Twinsight", 0, 300, 92, pal::kCoral, pal::kWhite);
    s.Put("btn_coral_large", 0, 70);
    s.Label("Start", 0, 100, 56, kFaceText, kNone);
    s.Label("Level 12", 0, 40, 36, Hex(0xFFE8DE), kNone);
    s.Put("btn_yellow_large", 0, -150);
    s.Put("ico_calendar", -230, -142);
    s.Label("Daily  7 Mar", 30, -142, 50, kFaceText, kNone);
    s.Put("ico_new", 272, -92, 0.6);
    s.Put("btn_teal_large", 0, -370);
    s.Put("ico_puzzle", -230, -362);
    s.Label("Mini games", 30, -362, 50, kFaceText, kNone);
    s.Put("btn_settings", 430, 860);
    TabBar(s, 1);
}

void StageMock(Screen& s, bool window) {
    s.Put("bg_stage", 0, 0);
    s.FakePicture(0, 364, 1035, 590, 3);
    s.FakePicture(0, -240, 1035, 590, 3);
    s.Put("stage_topbar", 0, 960 - 140);
    s.Put("btn_back", -440, 840);
    s.Put("btn_pause", 440, 840);
    s.Put("plate_level", 0, 880);
    s.Label("Level 12", 0, 884, 44, kInkText, kNone);
    s.Put("plate_timer", 0, 780);
    s.Label("01:34", 40, 782, 44, kInkText, kNone);
    for (int i = 0; i < 5; ++i) s.Put(i < 2 ? "indicator_found" : "indicator_unknown", -180 + i * 90, 712);
    s.Put("stage_bottombar", 0, -960 + 210);
    s.Put("btn_hint_video", -330, -720);
    s.Put("btn_zoom_in", 330, -720);
    // The two panels are centred at y = 364 and -240, 604 apart, and the rings at 300 and -304
    // keep that distance, so both mark the same spot of the scene.
    s.Put("found_ring", -200, 300, 0.9);
    s.Put("found_ring", -200, -304, 0.9);
    s.Put("tap_marker", 250, -200);
    // Everything below lies on top of the finished stage, so the win window reuses the whole
    // screen as its background.
    if (!window) return;
    // The scale comes to 62, at which a 32-pixel picture spans 1984 pixels, a little more than the
    // screen's height.
    s.Put("dim_backdrop", 0, 0, 1920 / 32.0 + 2);
    s.Put("win_rays", 0, 320, 1.1);
    s.Put("window_medium", 0, 0);
    s.Put("banner_coral", 0, 430);
    s.Label("Well done!", 0, 450, 56, kFaceText, kNone);
    for (int i = 0; i < 3; ++i)
        s.Put(i < 3 ? "star_full" : "star_empty", -170 + i * 170, 220 + (i == 1 ? 30 : 0));
    s.Label("All 5 differences found", 0, 40, 40, kInkText, kNone);
    s.Put("btn_coral_medium", 0, -130);
    s.Label("Continue", 0, -122, 48, kFaceText, kNone);
    s.Put("btn_outline_medium", 0, -290);
    s.Label("Menu", 0, -282, 48, pal::kCoral, kNone);
}

void CalendarMock(Screen& s) {
    s.Put("bg_calendar", 0, 0);
    s.Put("plate_wide", 0, 800);
    s.Label("March 2024", 0, 804, 52, kInkText, kNone);
    s.Put("btn_arrow_left", -410, 800);
    s.Put("btn_arrow_right", 410, 800);
    s.Put("card_panel", 0, 160, 1.0);
    s.Put("weekday_bar", 0, 560, 0.94);
    const char* days[] = {"S", "M", "T", "W", "T", "F", "S"};
    // Uses the same x steps as the day cells below, so the letters stand over their columns.
    for (int i = 0; i < 7; ++i) s.Label(days[i], -390 + i * 130, 564, 36, OutlineOf(pal::kTeal), kNone);
    int day = 25;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const int idx = r * 7 + c;
            const double x = -390 + c * 130, y = 440 - r * 130;
            int d;
            std::string look;
            // The month starts in the sixth cell (idx 5), so the five cells before it show 25 to
            // 29 of the month before.
            if (idx < 5) {
                d = day++;
                look = "cell_future";
            } else if (idx - 4 > 31 || idx - 4 > 14) {
                // Days after the 14th look like future ones. From idx 36 on the count starts again
                // for the next month: 36 gives 1 and 41 gives 6.
                d = idx - 4 > 31 ? idx - 35 : idx - 4;
                look = "cell_future";
            } else {
                d = idx - 4;
                // Day 1 and every third day count as completed. The two lines below override that
                // for days 14 and 12, so they have to come after it.
                look = d % 3 == 0 || d == 1 ? "cell_completed" : "cell_normal";
                if (d == 14) look = "cell_selected";
                if (d == 12) look = "cell_completed_selected";
            }
            s.Put(look, x, y);
            // Only these three looks get a number written on them; completed cells are left as the
            // picture shows them.
            if (look == "cell_normal" || look == "cell_future" || look == "cell_selected") {
                s.Label(std::to_string(d), x, y + 4, 44,
                        look == "cell_selected" ? kFaceText
                        : look == "cell_future" ? Hex(0xB5AEC2)
                                                : kInkText,
                        kNone);
            }
        }
    }
    s.Put("trophy_black", 280, -560, 0.6);
    s.Put("plate_counter", -200, -560);
    s.Label("6/31", -160, -556, 44, kInkText, kNone);
    s.Put("btn_coral_large", 0, -720, 0.8);
    s.Label("Play", 0, -712, 48, kFaceText, kNone);
    TabBar(s, 2);
}

void HubMock(Screen& s) {
    s.Put("bg_minigame", 0, 0);
    s.Put("banner_teal", 0, 800);
    s.Label("Mini games", 0, 822, 56, kFaceText, kNone);
    s.Put("btn_back", -450, 900, 0.8);
    const char* games[] = {"AttentionGame",      "MemoryGame",         "NumberGame", "LogicGame",
                           "GradientMemoryGame", "ImageAttentionGame", "RhythmGame"};
    const char* titles[] = {"Attention", "Memory", "Numbers", "Logic", "Glow grid", "Look again", "Rhythm"};
    for (int i = 0; i < 7; ++i) {
        // Two columns, with the integer division moving down a row after every second card. The
        // seventh card, i = 6, stands alone on the left at y = -560.
        const double x = i % 2 == 0 ? -250 : 250, y = 520 - (i / 2) * 360;
        s.Put(std::string("card_") + games[i], x, y);
        s.Label(titles[i], x, y - 122, 40, kInkText, kNone);
    }
}

void GameMock(Screen& s) {
    // The bundle is passed on each call here, since Put would otherwise look in "ui".
    s.Put("bg_game", 0, 0, 1, "minigame");
    s.Put("game_topbar", 0, 960 - 140, 1, "minigame");
    // As the game's top bar: time and the end button, then score and best score.
    s.Put("plate_timer", -270, 872, 1, "minigame");
    s.Label("Time: 01:12", -230, 874, 40, kInkText, kNone);
    s.Put("btn_coral_small", 360, 872, 1, "minigame");
    s.Label("End", 360, 878, 40, kFaceText, kNone);
    s.Put("plate_score", -270, 754, 1, "minigame");
    s.Label("Score: 35", -230, 756, 40, kInkText, kNone);
    s.Put("plate_best", 270, 754, 1, "minigame");
    s.Label("Best Score: 120", 310, 756, 40, kInkText, kNone);
    const char* objs[] = {"apple",  "cat",   "rocket", "sun",      "fish",    "star",
                          "grapes", "house", "frog",   "umbrella", "cupcake", "star"};
    for (int i = 0; i < 12; ++i) {
        const double x = -330 + (i % 4) * 220, y = 420 - (i / 4) * 220;
        // Tiles fill rows of four from the top left. The selected one, i = 5, lands at (-110,
        // 200), and the mark put below at (110, 280) sits over the upper part of its right-hand
        // neighbour.
        s.Put(i == 5 ? "tile_selected" : "tile_normal", x, y, 1, "minigame");
        s.Put(std::string("pic_") + objs[i], x, y + 6, 1, "minigame");
    }
    s.Put("mark_right", 110, 280, 1, "minigame");
    s.Put("logic_card", -230, -470, 0.7, "minigame");
    // The symbol takes the card's position and scale and is put after it, so it lies centred on
    // the card in its tint.
    s.PutTinted("logic_star_2", -230, -470, 0.7, pal::kCoral, "minigame");
    s.Put("logic_card", 230, -470, 0.7, "minigame");
    s.PutTinted("logic_heart_3", 230, -470, 0.7, pal::kViolet, "minigame");
    s.Put("logic_btn_same", -210, -760, 1, "minigame");
    s.Put("logic_btn_none", 210, -760, 1, "minigame");
}

}  // namespace

std::vector<Mockup> RenderMockups(const std::vector<Art>& arts) {
    std::vector<Mockup> out;
    auto make = [&](const std::string& name, auto fn) {
        Screen s(arts);
        fn(s);
        // Makes sure pending drawing has reached the pixels before anyone reads them directly.
        cairo_surface_flush(s.surface);
        out.push_back(Mockup{name, s.surface});  // the screen leaves its surface to the caller
    };
    make("mock: menu", MenuMock);
    // The lambda supplies the window flag, because make calls its function with the screen alone.
    make("mock: stage", [](Screen& s) { StageMock(s, false); });
    make("mock: win window", [](Screen& s) { StageMock(s, true); });
    make("mock: calendar", CalendarMock);
    make("mock: mini-game hub", HubMock);
    make("mock: mini-game screen", GameMock);
    return out;
}

}  // namespace ts::uiart
