// The rules every screen and window keeps on every shape of screen, in every language: nothing
// that can be tapped or read overlaps another such piece, leaves the canvas or the safe area; no
// black bars show; every tappable node has a hit area a finger finds (48 x 48 dp) and every label
// is at least 12 dp high after fitting. Each screen is opened as a player opens it (the shared
// tour) on a 9:16, a 19.5:9 and a 20:9 phone and a 3:4 tablet, each with and without a notch and a
// home bar, and on the 19.5:9 phone and the tablet under a 480-unit notch or home bar. A broken
// rule names the screen, language, shape, node and figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "achievements/AchievementDataHandler.h"
#include "core/base/Common.h"
#include "platform/assets/DataFolder.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "play/LevelItem.h"
#include "tests/support/RenderedLanguage.h"
#include "tests/support/ScreenTour.h"

namespace ts::testing {
namespace {

// The canvas is 1080 units across a phone about 390 dp wide; a tablet gives a unit more dp, so
// the phone's figure is the one that holds everywhere.
constexpr float kDpPerUnit = 390.f / 1080;
constexpr float kMinTargetDp = 48, kMinLabelDp = 12;

struct Shape {
    const char* name;
    int windowW, windowH;  // a window of the shape, in points
    SafeInsets insets;
    bool tablet;
};

const Shape kShapes[] = {
    {"9x16", 540, 960, {}, false},
    {"9x16_notch", 540, 960, {120, 90}, false},
    {"19_5x9", 390, 844, {}, false},
    {"19_5x9_notch", 390, 844, {120, 90}, false},
    {"20x9", 360, 800, {}, false},
    {"20x9_notch", 360, 800, {120, 90}, false},
    {"3x4", 768, 1024, {}, true},
    {"3x4_notch", 768, 1024, {120, 90}, true},
    // The largest notch and the largest home bar the options accept alone, on the tall phone and
    // on the tablet, whose 1920-unit height leaves the shortest band.
    {"19_5x9_top480", 390, 844, {480, 0}, false},
    {"19_5x9_bottom480", 390, 844, {0, 480}, false},
    {"3x4_top480", 768, 1024, {480, 0}, true},
    {"3x4_bottom480", 768, 1024, {0, 480}, true},
};

struct Box {
    float left = 0, right = 0, bottom = 0, top = 0;
    float w() const { return right - left; }
    float h() const { return top - bottom; }
    bool empty() const { return w() <= 0 || h() <= 0; }
};

Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::min(a.right, b.right), std::max(a.bottom, b.bottom),
            std::min(a.top, b.top)};
}

// A rectangle of the node's own space in world units.
Box WorldBox(const Node* n, const Rect& r) {
    const Vec2 c[4] = {n->TransformPoint({r.x, r.y}), n->TransformPoint({r.x + r.w, r.y}),
                       n->TransformPoint({r.x, r.y + r.h}), n->TransformPoint({r.x + r.w, r.y + r.h})};
    Box b{c[0].x, c[0].x, c[0].y, c[0].y};
    for (const Vec2& p : c) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

std::string Figure(const Box& b) {
    std::ostringstream s;
    s << "[" << b.left << ".." << b.right << " x " << b.bottom << ".." << b.top << "]";
    return s.str();
}

bool Related(const Node* a, const Node* b) {
    for (const Node* n = a; n; n = n->parent())
        if (n == b) return true;
    for (const Node* n = b; n; n = n->parent())
        if (n == a) return true;
    return false;
}

class ScreenRulesTest : public ScreenTourTest,
                        public ::testing::WithParamInterface<std::tuple<Shape, DeviceLanguage>> {
protected:
    ScreenRulesTest() : ScreenTourTest(TS_DATA_DIR) {
        const Shape& shape = std::get<0>(GetParam());
        RendererOptions options;
        options.headless = true;
        options.fontFolder = DataPath("Fonts");
        options.windowWidth = shape.windowW;
        options.windowHeight = shape.windowH;
        renderer = SdlRenderer::Create(options);
        previous = Renderer::SetCurrent(renderer.get());
        locale.Set(std::get<1>(GetParam()));
        const CanvasFit fit = CanvasFit::Fit(shape.windowW, shape.windowH);
        SafeArea::SetCanvas({fit.width, fit.height}, fit.layoutWidth());
        SafeArea::SetInsets(shape.insets);
        Common::isPad = shape.tablet;
    }
    ~ScreenRulesTest() override {
        session.reset();  // the screens go while their renderer is still current
        Renderer::SetCurrent(previous);
        SafeArea::SetInsets({});
        SafeArea::SetCanvas({kCanvasWidth, kCanvasHeight}, kCanvasWidth);
    }

    struct Piece {
        const Node* node;
        Box box;  // what is drawn (a label: its text), clipped by any mask above it
        Box hit;  // a target's hit area
        bool target;
    };

    // Where the node is clipped to by the masks above it (the whole plane when none).
    static Box ClipOf(const Node* n) {
        Box clip{-1e9f, 1e9f, -1e9f, 1e9f};
        for (const Node* p = n->parent(); p; p = p->parent())
            if (const auto* mask = p->GetComponent<RectMask>(); mask && mask->isActiveAndEnabled())
                clip = Intersect(clip, WorldBox(p, p->localRect()));
        return clip;
    }

    // The drawn text of a label inside its box, as its alignment places it.
    Box TextBox(const Text& text) {
        const Node* n = text.node();
        const Rect r = n->localRect();
        TextExtent extent;
        if (!renderer->MeasureText(text.text(), text.fontSize(), text.wrap() ? int(r.w) : 0, extent))
            return {};
        const float w = std::min<float>(static_cast<float>(extent.width), r.w);
        const float h = std::min<float>(static_cast<float>(extent.height), r.h);
        float x = r.x + (r.w - w) / 2, y = r.y + (r.h - h) / 2;
        switch (text.alignment()) {
            case TextAlign::Left:
            case TextAlign::TopLeft:
            case TextAlign::BottomLeft:
                x = r.x;
                break;
            case TextAlign::Right:
            case TextAlign::TopRight:
            case TextAlign::BottomRight:
                x = r.x + r.w - w;
                break;
            default:
                break;
        }
        if (text.alignment() == TextAlign::Top || text.alignment() == TextAlign::TopLeft ||
            text.alignment() == TextAlign::TopRight)
            y = r.y + r.h - h;
        if (text.alignment() == TextAlign::Bottom || text.alignment() == TextAlign::BottomLeft ||
            text.alignment() == TextAlign::BottomRight)
            y = r.y;
        return WorldBox(n, {x, y, w, h});
    }

    // The labels and targets a player sees and reaches: in front of the frontmost screen or dimmed
    // backdrop, unmasked.
    std::vector<Piece> Pieces(Node* under) {
        std::vector<const Node*> order;
        auto walk = [&](auto& self, const Node* n) -> void {
            if (!n->activeInHierarchy()) return;
            order.push_back(n);
            for (const auto& c : n->children()) self(self, c.get());
        };
        walk(walk, under ? under : game().root());
        const Box canvasBox{-SafeArea::CanvasSize().x / 2, SafeArea::CanvasSize().x / 2,
                            -SafeArea::CanvasSize().y / 2, SafeArea::CanvasSize().y / 2};
        size_t front = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const auto* image = order[i]->GetComponent<Image>();
            // An opaque screen hides what is behind it; a dimmed backdrop takes its taps.
            if (!image || !image->isActiveAndEnabled() || image->drawColor().a < 0.5f) continue;
            const Box b = WorldBox(order[i], order[i]->localRect());
            if (b.left <= canvasBox.left + 1 && b.right >= canvasBox.right - 1 &&
                b.bottom <= canvasBox.bottom + 1 && b.top >= canvasBox.top - 1)
                front = i;
        }
        std::vector<Piece> out;
        for (size_t i = front; i < order.size(); ++i) {
            const Node* n = order[i];
            if (n->GetComponentInParent<LevelItem>()) continue;  // a picture's differences are the picture
            const Box clip = ClipOf(n);
            const auto* text = n->GetComponent<Text>();
            if (text && text->isActiveAndEnabled() && !text->text().empty() && text->drawColor().a > 0) {
                const Box b = Intersect(TextBox(*text), clip);
                if (!b.empty()) out.push_back({n, b, b, false});
            }
            const Selectable* widget = n->GetComponent<Button>();
            if (!widget) widget = n->GetComponent<Toggle>();
            if (widget && widget->isActiveAndEnabled() && widget->interactable()) {
                const auto* graphic = n->GetComponent<Graphic>();
                const Rect hitRect = graphic ? graphic->HitRect() : n->localRect();
                const Box b = Intersect(WorldBox(n, n->localRect()), clip);
                if (!b.empty()) out.push_back({n, b, WorldBox(n, hitRect), true});
            }
        }
        return out;
    }

    void Check(const std::string& screen, Node* under) {
        const Shape& shape = std::get<0>(GetParam());
        const std::string where = screen + ", " + std::string(DeviceLanguageName(std::get<1>(GetParam()))) +
                                  ", " + shape.name + ": ";
        const std::vector<Piece> pieces = Pieces(under);
        const Rect area = SafeArea::Area();
        const Box safe{area.x, area.x + area.w, area.y, area.y + area.h};
        constexpr float kSlack = 0.5f;
        for (const Piece& p : pieces) {
            const std::string name = p.node->Path();
            if (p.box.left < safe.left - kSlack || p.box.right > safe.right + kSlack ||
                p.box.bottom < safe.bottom - kSlack || p.box.top > safe.top + kSlack)
                ADD_FAILURE() << where << name << " leaves the safe area " << Figure(safe) << ": "
                              << Figure(p.box);
            if (p.target) {
                const float w = p.hit.w() * kDpPerUnit, h = p.hit.h() * kDpPerUnit;
                if (w < kMinTargetDp - 0.01f || h < kMinTargetDp - 0.01f)
                    ADD_FAILURE() << where << name << " is a target of " << w << " x " << h << " dp, under "
                                  << kMinTargetDp << " x " << kMinTargetDp;
            } else {
                const auto* text = p.node->GetComponent<Text>();
                const float dp = text->fontSize() * p.node->lossyScale().y * kDpPerUnit;
                if (dp < kMinLabelDp - 0.01f)
                    ADD_FAILURE() << where << name << " \"" << text->text() << "\" is " << dp << " dp, under "
                                  << kMinLabelDp;
            }
        }
        // Labels over labels, and targets over targets, of different pieces.
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece &a = pieces[i], &b = pieces[j];
                if (a.target != b.target || Related(a.node, b.node)) continue;
                const Box both = Intersect(a.box, b.box);
                if (both.w() > 1 && both.h() > 1)
                    ADD_FAILURE() << where << a.node->Path() << " " << Figure(a.box) << " overlaps "
                                  << b.node->Path() << " " << Figure(b.box);
            }
        if (checkPixels) CheckNoBars(where);
    }

    // No edge of the frame shows a black bar.
    void CheckNoBars(const std::string& where) {
        SurfacePtr shot = renderer->Capture(*game().root());
        ASSERT_TRUE(shot) << where << "no frame";
        const int w = shot->w, h = shot->h;
        int tw = 0, th = 0;
        const Shape& shape = std::get<0>(GetParam());
        CanvasFit::TargetAtScaleOne(shape.windowW, shape.windowH, tw, th);
        EXPECT_EQ(w, tw) << where << "the frame is not the canvas at the window's shape";
        EXPECT_EQ(h, th) << where << "the frame is not the canvas at the window's shape";
        auto black = [&](int x, int y) {
            const auto* q = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
            return q[0] < 8 && q[1] < 8 && q[2] < 8;
        };
        struct Edge {
            const char* name;
            int x0, y0, dx, dy, n;
        };
        const Edge edges[] = {{"top", 0, 0, 1, 0, w},
                              {"bottom", 0, h - 1, 1, 0, w},
                              {"left", 0, 0, 0, 1, h},
                              {"right", w - 1, 0, 0, 1, h}};
        for (const Edge& e : edges) {
            int dark = 0;
            for (int i = 0; i < e.n; ++i) dark += black(e.x0 + i * e.dx, e.y0 + i * e.dy);
            EXPECT_LT(dark, e.n / 2) << where << "a black bar along the " << e.name << " edge (" << dark
                                     << " of " << e.n << " pixels)";
        }
    }

    std::unique_ptr<SdlRenderer> renderer;
    Renderer* previous = nullptr;
    // Frames are drawn in one language per shape: the bars do not depend on the words.
    bool checkPixels = std::get<1>(GetParam()) == DeviceLanguage::English;
};

TEST_P(ScreenRulesTest, EveryScreenKeepsTheLayoutRules) {
    ASSERT_TRUE(renderer) << "no headless renderer";
    TourEveryScreen([this](const std::string& screen, Node* under) { Check(screen, under); });
}

INSTANTIATE_TEST_SUITE_P(EveryShapeAndLanguage, ScreenRulesTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes),
                                            ::testing::ValuesIn(kEveryLanguage)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::string(DeviceLanguageName(std::get<1>(param.param)));
                         });

}  // namespace
}  // namespace ts::testing
