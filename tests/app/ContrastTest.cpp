// Every text a player can see stands out from what is drawn behind it, in every language, on every
// screen and window the tour opens (locked rows, disabled buttons and future calendar days included):
// a contrast of at least 4.5 : 1, or 3 : 1 for text drawn at 24 dp and larger (the canvas is 1080 units
// across a phone about 390 dp wide).
//
// How a text is measured, from frames the headless renderer draws of the settled screen:
//  - the frame as it is, the frame with the texts hidden (what lies behind them), and the texts in
//    opaque white and in opaque black. White minus black at a pixel is how strongly the glyphs show
//    there, through whatever translucent veil lies in front of them (a locked row's veil lowers it);
//  - a text's glyph pixels are those of its box (a little padded) where its glyphs show at 90 % or more
//    of their strongest: the solid insides of the strokes, whose colour in the frame is the text as the
//    player sees it;
//  - at each of them that colour is compared with the same pixel with the text hidden, by the ratio of
//    relative luminances; the text's figure is the ratio that nine in ten of its glyph pixels reach, so
//    a stray pixel does not decide it but a text half over a light patch does;
//  - texts boxes that overlap are drawn white and black in separate frames, so each pixel is one text's;
//  - a text with a picture spanning the whole canvas drawn after it (a window's backdrop, a screen on
//    top) is behind that window and not measured; neither is a text hidden by what lies in front of it.
// With TS_CONTRAST_REPORT set in the environment every figure is printed, one tab-separated line each.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/render/SdlRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/RenderedLanguage.h"
#include "tests/support/ScreenTour.h"

namespace ts::testing {
namespace {

constexpr float kUnitsPerDp = 1080.f / 390.f;
constexpr float kLargeTextUnits = 24 * kUnitsPerDp;
constexpr double kBodyRatio = 4.5, kLargeRatio = 3.0;
constexpr float kSolidGlyph = 0.9f;
constexpr float kVisibleGlyph = 0.05f;
constexpr float kBoxPadding = 6;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(double r, double g, double b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}
double Ratio(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A captured frame, read as 0..1 channels; the canvas centre is the frame's centre, y up.
struct Frame {
    SurfacePtr surface;
    const uint8_t* At(int x, int y) const {
        return static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    }
};

class ContrastTest : public RenderedLanguageTest<ScreenTourTest> {
protected:
    ContrastTest() : RenderedLanguageTest(TS_DATA_DIR) {
        report = std::getenv("TS_CONTRAST_REPORT") != nullptr;
    }

    struct Shown {
        Text* text;
        Color color;
        float x0, y0, x1, y1;  // the padded box in canvas units, y up
        float drawnSize;       // canvas units
        int group = 0;
        bool behindWindow = false;
    };

    // A frame with the texts of group `lit` drawn in `as` and every other text of `texts` not drawn
    // (`as` null: none drawn); the widgets' tints stay.
    Frame Draw(std::vector<Shown>& texts, int lit, const Color* as) {
        for (Shown& s : texts) s.text->SetColor(as && s.group == lit ? *as : Color{0, 0, 0, 0});
        Frame f{renderer->Capture(*game().root())};
        for (Shown& s : texts) s.text->SetColor(s.color);
        return f;
    }

    // The texts to measure, with their boxes, in groups whose boxes do not overlap: a group is drawn
    // white and black on its own, so every covered pixel belongs to one text.
    // Nodes in drawing order (children after their parent, in order), with the place of the last
    // picture that spans the whole canvas.
    void Order(const Node& n, std::unordered_map<const Node*, int>& order, int& lastFullCanvas) {
        if (!n.activeSelf()) return;
        const int place = static_cast<int>(order.size());
        order[&n] = place;
        if (const Image* image = n.GetComponent<Image>();
            image && image->isActiveAndEnabled() && image->drawColor().a > 0) {
            Vec2 c[4];
            n.WorldCorners(c);
            float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
            for (Vec2 p : c) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            if (x0 <= -canvas.x / 2 + 1 && x1 >= canvas.x / 2 - 1 && y0 <= -canvas.y / 2 + 1 &&
                y1 >= canvas.y / 2 - 1)
                lastFullCanvas = place;
        }
        for (const auto& child : n.children()) Order(*child, order, lastFullCanvas);
    }

    std::vector<Shown> Gather(Node* under, int& groups) {
        std::vector<Shown> texts;
        groups = 0;
        std::unordered_map<const Node*, int> order;
        int lastFullCanvas = -1;
        Order(*game().root(), order, lastFullCanvas);
        for (Text* text : (under ? under : game().root())->GetComponentsInChildren<Text>()) {
            if (!text->isActiveAndEnabled() || text->text().empty() || text->drawColor().a <= 0) continue;
            Node* node = text->node();
            Vec2 c[4];
            node->WorldCorners(c);
            float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
            for (Vec2 p : c) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            Shown s{text,
                    text->color(),
                    x0 - kBoxPadding,
                    y0 - kBoxPadding,
                    x1 + kBoxPadding,
                    y1 + kBoxPadding,
                    static_cast<float>(text->fontSize()) *
                        (node->size().y > 0 ? (y1 - y0) / node->size().y : 1.f)};
            for (bool placed = false; !placed; ++s.group) {
                placed = true;
                for (const Shown& o : texts)
                    if (o.group == s.group && o.x0 < s.x1 && s.x0 < o.x1 && o.y0 < s.y1 && s.y0 < o.y1)
                        placed = false;
                if (placed) break;
            }
            const auto at = order.find(node);
            s.behindWindow = at != order.end() && at->second < lastFullCanvas;
            groups = std::max(groups, s.group + 1);
            texts.push_back(s);
        }
        return texts;
    }

    void Check(const std::string& screen, Node* under) {
        SCOPED_TRACE(screen);
        const Frame shown{renderer->Capture(*game().root())};
        ASSERT_TRUE(shown.surface) << "no frame captured";
        // The frame is the canvas at one pixel per unit, its centre the canvas origin.
        const int w = shown.surface->w, h = shown.surface->h;
        canvas = {static_cast<float>(w), static_cast<float>(h)};
        int groups = 0;
        std::vector<Shown> texts = Gather(under, groups);
        const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
        const Frame behind = Draw(texts, -1, nullptr);
        ASSERT_TRUE(behind.surface) << "no frame captured";

        int measured = 0;
        for (int group = 0; group < groups; ++group) {
            const Frame light = Draw(texts, group, &white), dark = Draw(texts, group, &black);
            ASSERT_TRUE(light.surface && dark.surface) << "no frame captured";
            for (const Shown& s : texts) {
                if (s.group != group || s.behindWindow) continue;
                const double needed = s.drawnSize >= kLargeTextUnits ? kLargeRatio : kBodyRatio;
                const int px0 = std::max(0, static_cast<int>(std::floor(s.x0 + w / 2.f)));
                const int px1 = std::min(w, static_cast<int>(std::ceil(s.x1 + w / 2.f)));
                const int py0 = std::max(0, static_cast<int>(std::floor(h / 2.f - s.y1)));
                const int py1 = std::min(h, static_cast<int>(std::ceil(h / 2.f - s.y0)));
                auto strength = [&](int x, int y) {
                    const uint8_t *l = light.At(x, y), *d = dark.At(x, y);
                    return ((l[0] - d[0]) + (l[1] - d[1]) + (l[2] - d[2])) / (3.f * 255.f);
                };
                float strongest = 0;
                for (int y = py0; y < py1; ++y)
                    for (int x = px0; x < px1; ++x) strongest = std::max(strongest, strength(x, y));
                if (strongest < kVisibleGlyph) continue;  // hidden by what lies in front
                std::vector<double> ratios;
                for (int y = py0; y < py1; ++y)
                    for (int x = px0; x < px1; ++x) {
                        if (strength(x, y) < kSolidGlyph * strongest) continue;
                        const uint8_t *f = shown.At(x, y), *b = behind.At(x, y);
                        ratios.push_back(Ratio(Luminance(f[0] / 255.0, f[1] / 255.0, f[2] / 255.0),
                                               Luminance(b[0] / 255.0, b[1] / 255.0, b[2] / 255.0)));
                    }
                ++measured;
                const auto tenth = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 10);
                std::nth_element(ratios.begin(), tenth, ratios.end());
                const double figure = *tenth;
                Node* node = s.text->node();
                if (report)
                    std::cout << "contrast\t" << DeviceLanguageName(language()) << "\t" << screen << "\t"
                              << node->Path() << "\t\"" << s.text->text() << "\"\t" << std::fixed
                              << std::setprecision(2) << figure << "\t" << needed << "\n";
                EXPECT_GE(figure, needed)
                    << screen << ", " << DeviceLanguageName(language()) << ": " << node->Path() << " \""
                    << s.text->text() << "\" at " << std::setprecision(3) << s.drawnSize / kUnitsPerDp
                    << " dp measures " << figure << " : 1 against the pixels behind its glyphs, under "
                    << needed << " : 1";
            }
        }
        EXPECT_GT(measured, 0) << "no text could be measured";
    }

    bool report = false;
    Vec2 canvas{kCanvasWidth, kCanvasHeight};
};

TEST_P(ContrastTest, EveryTextOfEveryScreenStandsOutFromThePixelsBehindIt) {
    ASSERT_TRUE(renderer) << "no headless renderer";
    TourEveryScreen([this](const std::string& screen, Node* under) { Check(screen, under); });
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ContrastTest, EveryLanguage(), LanguageCaseName);

}  // namespace
}  // namespace ts::testing
