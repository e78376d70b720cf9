/*
 * Turns queued raw mouse, touch, key and wheel input into state that is rebuilt once per frame.
 * The injection calls only append to pending_; BeginFrame clears the last frame's edges, ages the
 * touches, advances the wheel pinch and then runs Apply on each queued entry in order. Apply
 * updates the state behind the queries and, through Emit, the pointer event list. The wheel pinch
 * shares touches_ with real fingers, marked synthetic, and lives across frames in wheel_. Lifted
 * touches stay listed until the next BeginFrame, so lookups can return them.
 */
#include "platform/ui/Input.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace ts {
namespace {
Input* gCurrent = nullptr;

bool Lifted(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}
}  // namespace

Input::Input() {
    // Room for a busy frame up front, so steady play never grows these.
    pending_.reserve(64);
    frameEvents_.reserve(64);
    touches_.reserve(10);
    if (!gCurrent) gCurrent = this;
}

Input::~Input() {
    if (gCurrent == this) gCurrent = nullptr;
}

Input* Input::Current() {
    return gCurrent;
}
void Input::SetCurrent(Input* input) {
    gCurrent = input;
}

// --- injection -----------------------------------------------------------------------------

void Input::PointerDown(float x, float y) {
    pending_.push_back({Raw::Kind::PDown, kMousePointerId, {x, y}});
}
void Input::PointerMove(float x, float y) {
    pending_.push_back({Raw::Kind::PMove, kMousePointerId, {x, y}});
}
void Input::PointerUp(float x, float y) {
    pending_.push_back({Raw::Kind::PUp, kMousePointerId, {x, y}});
}
void Input::TouchDown(int id, float x, float y) {
    pending_.push_back({Raw::Kind::TDown, id, {x, y}});
}
void Input::TouchMove(int id, float x, float y) {
    pending_.push_back({Raw::Kind::TMove, id, {x, y}});
}
void Input::TouchUp(int id, float x, float y) {
    pending_.push_back({Raw::Kind::TUp, id, {x, y}});
}
void Input::TouchCancel(int id) {
    pending_.push_back({Raw::Kind::TCancel, id, {}});
}
void Input::KeyDown(Key key) {
    pending_.push_back({Raw::Kind::KDown, 0, {}, 0, key});
}
void Input::KeyUp(Key key) {
    pending_.push_back({Raw::Kind::KUp, 0, {}, 0, key});
}
void Input::Wheel(float x, float y, float delta) {
    pending_.push_back({Raw::Kind::Wheel, 0, {x, y}, delta});
}

// --- the frame -----------------------------------------------------------------------------

void Input::BeginFrame() {
    ++frame_;
    frameEvents_.clear();
    pointerPressed_ = pointerReleased_ = false;
    keysDown_ = keysUp_ = 0;

    // Fingers that lifted last frame are gone; the others start this frame at rest.
    std::erase_if(touches_, Lifted);
    // This has to follow the erase: a lifted touch set to Stationary here would count as down
    // again and never leave.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Runs after the phases are reset, which would otherwise wipe the Began or Ended it sets, and
    // before the queue, so a notch applied below starts to move the fingers next frame.
    StepWheelPinch();

    for (const Raw& r : pending_) Apply(r);
    pending_.clear();
}

void Input::Reset() {
    pending_.clear();
    frameEvents_.clear();
    touches_.clear();
    pointerHeld_ = pointerPressed_ = pointerReleased_ = false;
    primaryFinger_ = kNoFinger;
    keysDown_ = keysUp_ = keysHeld_ = 0;
    wheel_ = {};
}

// The pointer goes stale once touches_ grows or drops an entry, so use it before any push_back.
// Lifted and synthetic touches are found too.
Touch* Input::Find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::TouchMoved(Touch& t, Vec2 pos) {
    // Movements add up within a frame: x going 10, 14, 11 gives a delta of 4 - 3 = 1.
    t.deltaPosition = t.deltaPosition + (pos - t.position);
    t.position = pos;
    if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
}

void Input::Apply(const Raw& r) {
    switch (r.kind) {
        case Raw::Kind::PDown:
            pointerPos_ = r.pos;
            if (pointerHeld_) {  // a second down without an up: a move
                Emit(PointerInput::Kind::Move, kMousePointerId, r.pos);
                break;
            }
            pointerHeld_ = pointerPressed_ = true;
            Emit(PointerInput::Kind::Down, kMousePointerId, r.pos);
            break;
        case Raw::Kind::PMove:
            pointerPos_ = r.pos;
            if (pointerHeld_) Emit(PointerInput::Kind::Move, kMousePointerId, r.pos);
            break;
        case Raw::Kind::PUp:
            pointerPos_ = r.pos;
            if (!pointerHeld_) break;
            pointerHeld_ = false;
            pointerReleased_ = true;
            Emit(PointerInput::Kind::Up, kMousePointerId, r.pos);
            break;

        case Raw::Kind::TDown: {
            if (r.id == kWheelTouchA || r.id == kWheelTouchB) {
                LogWarning("touch id " + std::to_string(r.id) + " is reserved for the wheel pinch; ignored");
                break;
            }
            if (wheel_.active) CancelWheelPinch();
            Touch* t = Find(r.id);
            if (t && !Lifted(*t)) {  // a repeated down: a move
                TouchMoved(*t, r.pos);
                if (r.id == primaryFinger_) Emit(PointerInput::Kind::Move, r.id, r.pos);
                break;
            }
            if (t) {  // lifted and down again within one frame: a new touch in the same slot
                *t = Touch{r.id, r.pos, {}, TouchPhase::Began, false};
            } else {
                touches_.push_back({r.id, r.pos, {}, TouchPhase::Began, false});
            }
            // Only a finger landing on an empty screen becomes the pointer.
            bool alone = std::none_of(touches_.begin(), touches_.end(), [&](const Touch& o) {
                return o.fingerId != r.id && !o.synthetic && !Lifted(o);
            });
            // With fingers 0 and 1 down, when 0 lifts 1 does not take over, and a finger 2 landing
            // now is not alone either. A new pointer starts only after the rest have lifted.
            if (primaryFinger_ == kNoFinger && alone) {
                primaryFinger_ = r.id;
                Emit(PointerInput::Kind::Down, r.id, r.pos);
            }
            break;
        }
        case Raw::Kind::TMove: {
            Touch* t = Find(r.id);
            if (!t || Lifted(*t) || t->synthetic) break;  // motion of a finger we never saw go down
            TouchMoved(*t, r.pos);
            if (r.id == primaryFinger_) Emit(PointerInput::Kind::Move, r.id, r.pos);
            break;
        }
        case Raw::Kind::TUp:
        case Raw::Kind::TCancel: {
            Touch* t = Find(r.id);
            if (!t || Lifted(*t) || t->synthetic) break;
            bool cancel = r.kind == Raw::Kind::TCancel;
            // The last stretch of movement counts into this frame's delta. A cancel is queued
            // without a position, so the touch keeps its last one.
            if (!cancel) TouchMoved(*t, r.pos);
            t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            if (r.id == primaryFinger_) {
                Emit(cancel ? PointerInput::Kind::Cancel : PointerInput::Kind::Up, r.id, t->position);
                primaryFinger_ = kNoFinger;
            }
            break;
        }

        case Raw::Kind::KDown:
            if (r.key == Key::Unknown) break;
            // The test has to come before the held bit is set; the other way round a first press
            // would look like a repeat.
            if (!GetKey(r.key)) Set(keysDown_, r.key, true);  // auto-repeat is not a new press
            Set(keysHeld_, r.key, true);
            break;
        case Raw::Kind::KUp:
            if (r.key == Key::Unknown || !GetKey(r.key)) break;
            Set(keysHeld_, r.key, false);
            Set(keysUp_, r.key, true);
            break;

        case Raw::Kind::Wheel: {
            if (r.delta == 0) break;
            bool realFinger = std::any_of(touches_.begin(), touches_.end(),
                                          [](const Touch& t) { return !t.synthetic && !Lifted(t); });
            if (realFinger) break;  // real fingers win over the emulation
            if (!wheel_.active) {
                StartWheelPinch(r.pos, r.delta);
            } else if (wheel_.ending) {
                wheel_.carry += r.delta;  // a new pinch begins once these fingers are gone
                wheel_.carryPos = r.pos;
            } else {
                // Adds to the target, not to the current distance, so notches faster than the
                // animation add up: from 160, two notches of 1 give 185 and then 210.
                wheel_.target = std::max(kWheelMinDistance, wheel_.target + r.delta * kWheelSpreadPerNotch);
                wheel_.idleFrames = 0;
            }
            break;
        }
    }
}

// --- wheel pinch ---------------------------------------------------------------------------

void Input::StartWheelPinch(Vec2 centre, float delta) {
    // Needs the previous pair to be out of touches_ already, since every pair uses the same two
    // ids.
    wheel_.active = true;
    wheel_.ending = false;
    wheel_.centre = centre;
    wheel_.distance = 2 * kWheelPinchRadius;
    // The fingers start 160 apart; a delta of 1 sets the target to 185, while -10 would give -90
    // and is held at 20.
    wheel_.target = std::max(kWheelMinDistance, wheel_.distance + delta * kWheelSpreadPerNotch);
    wheel_.idleFrames = 0;
    touches_.push_back({kWheelTouchA, {}, {}, TouchPhase::Began, true});
    touches_.push_back({kWheelTouchB, {}, {}, TouchPhase::Began, true});
    PlaceWheelTouches();
}

void Input::PlaceWheelTouches() {
    float half = wheel_.distance / 2;
    Vec2 pos[2] = {wheel_.centre - Vec2{half, 0}, wheel_.centre + Vec2{half, 0}};
    for (Touch& t : touches_) {
        if (!t.synthetic) continue;
        Vec2 p = pos[t.fingerId == kWheelTouchA ? 0 : 1];
        if (t.phase == TouchPhase::Began) {
            t.position = p;
        } else {
            TouchMoved(t, p);
        }
    }
}

// Runs at the start of each frame, after last frame's lifted fingers were dropped.
void Input::StepWheelPinch() {
    // active stays set through the frame in which the touches read lifted, so wheel input in that
    // frame goes to carry instead of adding a second pair with the same ids. By now BeginFrame has
    // erased the old pair.
    if (wheel_.active && wheel_.ending) {
        wheel_.active = false;
        if (wheel_.carry != 0) {
            float carry = wheel_.carry;
            // Cleared here because StartWheelPinch does not do it; left set, it would start yet
            // another pinch after this one.
            wheel_.carry = 0;
            StartWheelPinch(wheel_.carryPos, carry);
        }
        return;
    }
    if (!wheel_.active) return;
    float gap = wheel_.target - wheel_.distance;
    if (gap != 0) {
        // At most 12.5 a frame: 160 to 185 takes two frames, by way of 172.5. A gap smaller than
        // that is closed in one step, without overshoot.
        wheel_.distance += std::clamp(gap, -kWheelSpreadPerFrame, kWheelSpreadPerFrame);
        wheel_.idleFrames = 0;
        PlaceWheelTouches();
        return;
    }
    // Counts only frames spent at the target, so the fingers rest there before they lift; the
    // eighth such frame ends the pinch.
    if (++wheel_.idleFrames >= kWheelIdleFrames) {
        wheel_.ending = true;
        for (Touch& t : touches_)
            if (t.synthetic) t.phase = TouchPhase::Ended;
    }
}

// The touches stay listed as Canceled for the rest of the frame, and the next StepWheelPinch
// clears active. Dropping carry keeps the pinch from starting again under the real finger.
void Input::CancelWheelPinch() {
    for (Touch& t : touches_)
        if (t.synthetic) t.phase = TouchPhase::Canceled;
    wheel_.ending = true;
    wheel_.carry = 0;
}

// --- queries -------------------------------------------------------------------------------

const Touch& Input::touch(int index) const {
    // Static, so the reference handed out for a bad index stays valid.
    static const Touch kNone{};
    if (index < 0 || index >= touchCount()) {
        LogError("touch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) + " touches");
        return kNone;
    }
    // Refers into touches_, so it must not be kept past the next BeginFrame.
    return touches_[static_cast<size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// A finger that lifted this frame is still found. When the result is false, out is left untouched.
bool Input::PointerPosition(int pointerId, Vec2& out) const {
    if (pointerId == kMousePointerId) {
        out = pointerPos_;
        return true;
    }
    if (const Touch* t = FindTouch(pointerId)) {
        out = t->position;
        return true;
    }
    return false;
}

}  // namespace ts
