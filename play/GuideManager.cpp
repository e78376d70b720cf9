/*
 * Rings a spot of the picture with a hole in a dark overlay and closes that hole over the
 * following frames. SetHole measures the spot and the canvas, leaving the end radius in diameter
 * and the start radius in current; Update then moves current toward diameter frame by frame and
 * passes it to the overlay. The target has to be set before SetHole, which otherwise returns
 * without showing anything.
 */
#include "play/GuideManager.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Input.h"
#include "play/EventPermeate.h"

namespace ts {
namespace {

// The tolerance grows with the values, with a floor near zero: at a radius of 500 a change below
// 0.0005 counts as none.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.2e-6f);
}

}  // namespace

void GuideManager::Awake() {
    if (!canvas && node()->parent()) canvas = node()->parent()->GetComponentInParent<Canvas>();
    if (!mask) mask = node()->GetComponentInChildren<HoleOverlay>(true);
}

Vec2 GuideManager::WordToCanvasPos(const Canvas* canvas, Vec3 world) {
    // The root canvas is a screen-space overlay without a camera: screen and world points coincide.
    Vec2 local;
    if (!canvas || !canvas->node()->InverseTransformPoint(world.xy(), local)) return {0, 0};
    return local;
}

void GuideManager::SetHole() {
    HoleOverlay* overlay = mask.get();
    Image* spot = target.get();
    if (!overlay) {
        LogWarning("GuideManager: no overlay to show on " + node()->Path());
        return;
    }
    if (!spot) {
        // No hint has chosen a spot yet, or its stage is gone: nothing to point at.
        LogInfo("GuideManager: no target to highlight");
        return;
    }
    overlay->node()->SetActive(true);
    if (auto* permeate = node()->GetComponent<EventPermeate>()) permeate->target = spot->node();

    Vec2 c4[4];
    spot->node()->WorldCorners(c4);
    for (int i = 0; i < 4; ++i) corners[static_cast<size_t>(i)] = Vec3(c4[i]);
    const Vec2 bottomLeft = WordToCanvasPos(canvas.get(), corners[0]);
    const Vec2 topRight = WordToCanvasPos(canvas.get(), corners[2]);
    // Despite its name this is a radius, half the spot's diagonal, so the circle reaches the
    // corners: a 60 by 80 spot gives 50.
    diameter = (topRight - bottomLeft).Length() * 0.5f;

    const Vec3 centreWorld(corners[0].x + (corners[3].x - corners[0].x) * 0.5f,
                           corners[0].y + (corners[1].y - corners[0].y) * 0.5f, 0);
    const Vec2 centre = WordToCanvasPos(canvas.get(), centreWorld);

    material = overlay;
    material->SetCenter(centre);  // "_Center"

    if (const Canvas* root = canvas.get()) {
        Vec2 cc[4];
        root->node()->WorldCorners(cc);
        for (const Vec2& corner : cc) {
            const float d = (WordToCanvasPos(root, Vec3(corner)) - centre).Length();
            // The farthest canvas corner sets the start radius, so the hole begins by covering the
            // whole canvas; max keeps a larger radius that is already there.
            current = std::max(current, d);
        }
    }

    overlay->node()->SetAsLastSibling();
    material->SetRadius(current);  // "_Silder"
}

bool GuideManager::IsMask() const {
    const HoleOverlay* overlay = mask.get();
    return overlay && overlay->node()->activeSelf();
}

void GuideManager::HideMask() {
    if (HoleOverlay* overlay = mask.get()) overlay->node()->SetActive(false);
}

void GuideManager::Update() {
    // Critically damped smoothing of the radius toward the spot's, over this frame's step.
    const float dt = Time::Delta();
    const float omega = 2.f / kSmoothTime;
    const float x = omega * dt;
    // For a frame of 0.02 s, x is 0.2 and e about 0.82; from 500 toward 50, starting at rest, r
    // comes out near 492.
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float c = current - diameter;
    const float t = (yVelocity + omega * c) * dt;
    yVelocity = (yVelocity - omega * t) * e;
    float r = diameter + (c + t) * e;
    // True when the step reached or crossed the end radius, from either side; snapping there stops
    // the hole from swinging past it.
    if ((diameter - current > 0) == (r > diameter)) {
        r = diameter;
        yVelocity = 0;
    }
    if (!Approximately(r, current)) {
        current = r;
        if (material) material->SetRadius(r);
    }

    // Developer key: place the highlight again.
    if (Input* input = Input::Current(); input && input->GetKeyDown(Key::O)) SetHole();
}

}  // namespace ts
