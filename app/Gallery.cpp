/*
 * Builds a scene that shows the toolkit's parts side by side: pictures, masks, a button, a toggle
 * and text in ten languages. BuildGallery sets up the canvas and background, then hands the
 * gallery node to one builder per section. The nodes are made once, during that call; afterwards
 * tweens and listeners keep the scene alive. Closures that outlive the builders hold Ref handles
 * or shared state, not plain pointers or references to locals. Node names form the paths by which
 * scripts find nodes, so renaming one can break a script.
 */
#include "app/Gallery.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/HoleOverlay.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ts {
namespace {

using namespace palette;

// The base of the other helpers. pos is local to parent, so moving a section's node moves what is
// in it.
Node* Add(Node* parent, const char* name, Vec2 pos, Vec2 size) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(pos);
    n->SetSize(size);
    return n;
}

// A null sprite is passed on as it is; the plain coloured boxes of this scene use that.
Image* AddImage(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color,
                SpritePtr sprite = nullptr) {
    Image* img = Add(parent, name, pos, size)->AddComponent<Image>();
    img->SetColor(color);
    img->SetSprite(std::move(sprite));
    return img;
}

Text* AddText(Node* parent, const char* name, Vec2 pos, Vec2 size, const std::string& text, int fontSize,
              Color color = kInk) {
    Text* t = Add(parent, name, pos, size)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    // Text here is a label, sometimes lying over a button, and must not catch the pointer meant
    // for what is under it.
    t->SetRaycastTarget(false);
    return t;
}

// Pictures drawn in code, so the gallery needs nothing from the data folder but its fonts.
SpritePtr PaintSprite(const char* name, int w, int h, uint32_t (*paint)(float u, float v)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        // Rows start pitch bytes apart, which can be more than w * 4, so the row address comes
        // from pitch.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Sample at pixel centres: with w = 128, u runs from 0.0039 to 0.9961, so both edges
            // are treated alike.
            uint32_t rgba = paint((x + 0.5f) / w, (y + 0.5f) / h);
            // paint returns 0xRRGGBBAA; SDL_MapRGBA turns the four parts into the surface's own
            // layout.
            row[x] = SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
        }
    }
    return MakeSprite(name, s);
}

uint32_t Ball(float u, float v) {
    // A sun-yellow ball with a dark outline, a soft shade at the lower right and a highlight.
    float dx = u - 0.5f, dy = v - 0.5f, r = std::sqrt(dx * dx + dy * dy);
    // The tests run in order and the first hit wins: clear beyond 0.49, outline down to 0.45, then
    // highlight, stripe and body.
    if (r > 0.49f) return 0;
    if (r > 0.45f) return 0xB0811EFF;
    // Zero towards the upper left. At dx = dy = 0.2 it is 0.24, so 0xFF falls to 193; the clamp
    // stops the darkening at a quarter.
    float shade = std::clamp((dx + dy) * 0.6f, 0.f, 0.25f);
    float hx = u - 0.36f, hy = v - 0.32f;
    if (hx * hx + hy * hy < 0.006f) return 0xFFF3C8FF;
    // Returns an unsigned value because 0xFF shifted by 24 does not fit a signed int.
    auto c = [&](int base) { return static_cast<uint32_t>(base * (1 - shade)); };
    // A stripe, so the turn shows.
    if (std::fabs(dx) < 0.07f) return (c(0xFF) << 24) | (c(0x7A) << 16) | (c(0x59) << 8) | 0xFF;
    return (c(0xFF) << 24) | (c(0xC8) << 16) | (c(0x3D) << 8) | 0xFF;
}

uint32_t Card(float u, float v) {
    // A rounded teal card with a cream star-like diamond in the middle.
    float cx = std::fabs(u - 0.5f), cy = std::fabs(v - 0.5f);
    // How far the point lies outside an inner box; within the box both are 0. Past it the limit is
    // a radius of about 0.11 (0.012 is its square), which rounds the corners.
    float rx = std::max(cx - 0.38f, 0.f), ry = std::max(cy - 0.4f, 0.f);
    if (rx * rx + ry * ry > 0.012f) return 0;
    // A diamond 0.22 wide and 0.275 high from its centre, in fractions of the picture.
    if (cx + cy * 0.8f < 0.22f) return 0xFFF6E5FF;
    return 0x2BB3A3FF;
}

void BuildPictures(Node* gallery) {
    Node* row = Add(gallery, "Pictures", {0, 590}, {1080, 260});
    Image* spinner =
        AddImage(row, "Spinner", {-390, 0}, {190, 190}, Color::White(), PaintSprite("ball", 128, 128, Ball));
    // A full turn at even speed ends on the angle it began with, so the loop shows no jump.
    Tweens::Rotate(spinner->node(), {0, 0, -360}, 3).SetEase(Ease::Linear).SetLoops(-1);

    Image* flip =
        AddImage(row, "Flip", {-130, 0}, {160, 220}, Color::White(), PaintSprite("card", 96, 132, Card));
    Tweens::Rotate(flip->node(), {0, 360, 0}, 2.4f).SetEase(Ease::Linear).SetLoops(-1);

    Image* pulse = AddImage(row, "Pulse", {130, 0}, {160, 160}, kCoral);
    // Up and back down, so each round starts from the scale the last one ended on.
    Sequence::Create()
        .Append(Tweens::LocalScale(pulse->node(), 1.15f, 0.5f).SetEase(Ease::InOutSine))
        .Append(Tweens::LocalScale(pulse->node(), 1.f, 0.5f).SetEase(Ease::InOutSine))
        .SetLoops(-1);

    AddImage(row, "RadialTrack", {390, 0}, {190, 190}, kGrey,
             PaintSprite("disc", 192, 192, [](float u, float v) {
                 float dx = u - 0.5f, dy = v - 0.5f;
                 return dx * dx + dy * dy < 0.24f ? 0xFFFFFFFFu : 0u;
             }));
    // The same disc in the same place as RadialTrack, added after it, so the teal fills over the
    // grey.
    Image* radial = AddImage(row, "Radial", {390, 0}, {190, 190}, kTeal,
                             PaintSprite("disc", 192, 192, [](float u, float v) {
                                 float dx = u - 0.5f, dy = v - 0.5f;
                                 return dx * dx + dy * dy < 0.24f ? 0xFFFFFFFFu : 0u;
                             }));
    radial->SetFillMethod(FillMethod::Radial);
    // Start empty, since the tween below is given only its end value, 1.
    radial->SetFillAmount(0);
    Tweens::Fill(radial, 1, 2).SetEase(Ease::Linear).SetLoops(-1);
}

void BuildMasks(Node* gallery) {
    // A grid of twelve cells taller than its mask, sliding up and down behind it.
    AddImage(gallery, "GridFrame", {-270, 250}, {500, 320}, kInk);
    Node* mask = Add(gallery, "GridMask", {-270, 250}, {480, 300});
    mask->AddComponent<RectMask>();
    AddImage(mask, "GridBack", {0, 0}, {480, 300}, kCream);
    // 4 columns of 104 with 3 gaps of 16 make 464. 3 rows with 2 gaps make 344, more than the
    // mask's 300, so part of the grid is cut off wherever it slides.
    Node* grid = Add(mask, "Grid", {0, 0}, {464, 348});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->SetConstraint(GridConstraint::FixedColumnCount);
    layout->SetCount(4);
    layout->SetCellSize({104, 104});
    layout->SetSpacing({16, 16});
    const Color cells[] = {kCoral, kTeal, kSun, kInk};
    for (int i = 0; i < 12; ++i) {
        std::string name = "Cell" + std::to_string(i);
        // i / 4 is the row and shifts the colours by one each time: row 0 starts at index 0, row 1
        // at 1 and row 2 at 2, so no column is all one colour. The position stays 0 here because
        // GridLayout places the cells.
        AddImage(grid, name.c_str(), {0, 0}, {104, 104}, cells[(i + i / 4) % 4]);
    }
    Sequence::Create()
        .Append(Tweens::LocalMoveY(grid, 140, 1.6f).SetEase(Ease::InOutSine))
        .Append(Tweens::LocalMoveY(grid, -140, 1.6f).SetEase(Ease::InOutSine))
        .SetLoops(-1);

    // The hint hole gliding over a striped panel.
    Node* panel = Add(gallery, "HolePanel", {270, 250}, {480, 300});
    panel->AddComponent<RectMask>();
    for (int i = 0; i < 6; ++i) {
        std::string name = "Stripe" + std::to_string(i);
        // Centres run from -200 to 200 in steps of 80 and each stripe is 80 wide, so the six cover
        // -240 to 240, the panel's full 480.
        AddImage(panel, name.c_str(), {-200.f + 80 * i, 0}, {80, 300}, i % 2 ? kSun : kTeal);
    }
    Node* overlayNode = Add(panel, "Hint", {0, 0}, {480, 300});
    auto* hole = overlayNode->AddComponent<HoleOverlay>();
    hole->SetCenter({140, 250});
    hole->SetRadius(90);
    // The tweens call these closures later, when the overlay may be gone, so both test the Ref
    // first. Only x is driven; y is kept as it is.
    Ref<HoleOverlay> ref(hole);
    auto getX = [ref] { return ref ? ref->center().x : 0.f; };
    auto setX = [ref](float x) {
        if (ref) ref->SetCenter({x, ref->center().y});
    };
    Sequence::Create()
        .Append(Tweens::To(getX, setX, 400, 1.8f, hole).SetEase(Ease::InOutSine))
        .Append(Tweens::To(getX, setX, 140, 1.8f, hole).SetEase(Ease::InOutSine))
        .SetLoops(-1);
}

void BuildWidgets(Node* gallery) {
    Image* face = AddImage(gallery, "TapButton", {-270, -30}, {420, 130}, kCoral);
    auto* button = face->node()->AddComponent<Button>();
    button->SetTransition(Transition::Tint);
    AddText(face->node(), "Label", {0, 0}, {420, 130}, "Tap me", 48, Color::White());
    Ref<Text> count = AddText(gallery, "TapCount", {-270, -140}, {420, 70}, "Taps: 0", 40);
    // Shared, because the listener lives on after this function returns and needs its own hold on
    // the count.
    auto taps = std::make_shared<int>(0);
    button->onClick().AddListener([count, taps] {
        ++*taps;
        if (count) count->SetText("Taps: " + std::to_string(*taps));
        // A script can look for this line with expect log.
        LogInfo("gallery: button tapped " + std::to_string(*taps) + " times");
    });

    Image* box = AddImage(gallery, "Toggle", {120, -30}, {130, 130}, kTeal);
    auto* toggle = box->node()->AddComponent<Toggle>();
    toggle->SetTransition(Transition::Tint);
    Image* check = AddImage(box->node(), "Check", {0, 0}, {70, 70}, Color::White());
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    // Set without notice and before the listener is added, so nothing updates the label from here;
    // its first text, Sound: on, has to agree with this value.
    toggle->SetIsOnWithoutNotify(true);
    Ref<Text> state = AddText(gallery, "ToggleState", {350, -30}, {300, 70}, "Sound: on", 40);
    state->SetAlignment(TextAlign::Left);
    toggle->onValueChanged().AddListener([state](bool on) {
        if (state) state->SetText(on ? "Sound: on" : "Sound: off");
    });
}

void BuildLanguages(Node* gallery) {
    struct Line {
        const char* code;
        const char* text;
    };
    static const Line kLines[] = {
        {"zh-Hans", "简体中文：找不同，每日挑战"},
        {"zh-Hant", "繁體中文：找不同，每日挑戰"},
        {"ja", "日本語：まちがい探し、今日のチャレンジ"},
        {"en", "English: Spot the differences"},
        {"pt", "Português: Encontre as diferenças"},
        {"es", "Español: ¡Encuentra las diferencias!"},
        {"ru", "Русский: Найди все отличия"},
        {"fr", "Français : Trouvez les différences"},
        {"ar", "العربية: ابحث عن الاختلافات"},
        {"de", "Deutsch: Finde die Unterschiede – Größe"},
    };
    Node* list = Add(gallery, "Languages", {0, -560}, {1000, 660});
    AddImage(list, "Panel", {0, 0}, {1020, 680}, Color::White());
    // Ten rows 66 apart run from 297 to -297, even about the panel's middle. A row added to the
    // table needs a new start value to stay centred.
    float y = 297;
    for (const Line& l : kLines) {
        // The code doubles as the node's name, so a script can address one line, as in
        // Canvas/Gallery/Languages/ja.
        AddText(list, l.code, {0, y}, {960, 62}, l.text, 40);
        y -= 66;
    }
}

}  // namespace

// Each call adds a new Canvas under the root and leaves an earlier one in place.
void BuildGallery(World& world) {
    Node* canvasNode = world.root()->CreateChild("Canvas");
    canvasNode->SetSize({1080, 1920});
    canvasNode->AddComponent<Canvas>();
    canvasNode->AddComponent<SafeArea>()->SetAnchor(Anchor::Fill);
    Node* gallery = Add(canvasNode, "Gallery", {0, 0}, {1080, 1920});
    gallery->AddComponent<SafeArea>()->SetAnchor(Anchor::Fill);
    // Added before the sections so that it lies behind them, and it takes no pointer input.
    Image* background = AddImage(gallery, "Background", {0, 0}, {1080, 1920}, kCream);
    background->SetRaycastTarget(false);
    background->node()->AddComponent<SafeArea>()->SetAnchor(Anchor::Fill);
    AddText(gallery, "Title", {0, 850}, {1000, 110}, "Toolkit gallery", 72);
    AddText(gallery, "Hint", {0, 770}, {1000, 60}, "Tap the button, flip the toggle", 32,
            Color::FromBytes(0x7A, 0x74, 0x6E));
    BuildPictures(gallery);
    BuildMasks(gallery);
    BuildWidgets(gallery);
    BuildLanguages(gallery);
}

}  // namespace ts
