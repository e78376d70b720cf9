#pragma once
// Pointer, touch and key state for one frame, in canvas units.
//
// The platform layer (SDL) and tests feed it through the injection calls; they may come at any
// time and are queued. BeginFrame() ends the previous frame and applies everything queued since, in
// order, so the frame function runs:
//   pump OS events (injections) -> input.BeginFrame() -> events.Process(input, world) -> updates
// and a test injects, then steps. Within a frame the state reads the same from every component.
//
// Pointers. The mouse is pointer -1. The first finger that touches down while no other finger is
// down drives pointer events as pointer <its finger id> until it lifts; further fingers only show
// up as touches (for gestures). pointerEvents() lists this frame's downs, moves and ups in order
// for the event system, so a press and release within one frame still make a click.
//
// Touches. touch(i) for i < touchCount(), in the order the fingers went down. A finger reads
// Began in the frame it went down (even if it also moved), Moved in a frame it moved, Stationary
// otherwise, and Ended or Canceled in the frame it lifted, after which it is gone. deltaPosition is
// the movement within this frame.
//
// Wheel pinch. A mouse has no second finger, so Wheel(x, y, delta) emulates a two-finger pinch
// around (x, y): two synthetic touches appear kWheelPinchRadius to the left and right of the point
// (Began), then move apart (delta > 0, the wheel turned away from the user) or together (delta < 0)
// by kWheelSpreadPerNotch of finger distance per notch, at most kWheelSpreadPerFrame per frame, and
// lift (Ended) after kWheelIdleFrames frames without wheel input. They never drive pointer events.
// With the game's pinch rule (scale change = distance change / 250) one notch is 0.1 of scale.
// A real finger touching down ends the emulation at once (its touches read Canceled).
#include <cstdint>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/ui/Key.h"
#include "platform/ui/PointerEvent.h"

namespace ts {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    bool synthetic = false;  // made by the wheel pinch
};

struct PointerInput {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    int pointerId = kMousePointerId;
    Vec2 position;
};

class Input {
public:
    static constexpr float kWheelPinchRadius = 80;
    static constexpr float kWheelSpreadPerNotch = 25;
    static constexpr float kWheelSpreadPerFrame = 12.5f;
    static constexpr float kWheelMinDistance = 20;
    static constexpr int kWheelIdleFrames = 8;
    // Finger ids of the synthetic pinch; real finger ids are small non-negative numbers.
    static constexpr int kWheelTouchA = 0x7fff0000;
    static constexpr int kWheelTouchB = 0x7fff0001;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The first Input made becomes current; the game loop sets it explicitly.
    static Input* Current();
    static void SetCurrent(Input* input);

    // --- injection (queued until the next BeginFrame) ------------------------------------------
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    void TouchDown(int fingerId, float x, float y);
    void TouchMove(int fingerId, float x, float y);
    void TouchUp(int fingerId, float x, float y);
    void TouchCancel(int fingerId);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void Wheel(float x, float y, float delta);

    void BeginFrame();
    // Everything released and forgotten, nothing queued (between test cases).
    void Reset();
    // Counts BeginFrame calls; the event system uses it to process each frame once.
    uint64_t frame() const { return frame_; }

    // --- mouse pointer ---------------------------------------------------------------------
    Vec2 pointerPosition() const { return pointerPos_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressedThisFrame() const { return pointerPressed_; }
    bool pointerReleasedThisFrame() const { return pointerReleased_; }

    // --- touches ---------------------------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Out of range: a default touch (and a log line), never a crash.
    const Touch& touch(int index) const;
    const Touch* FindTouch(int fingerId) const;
    // Position of a pointer id as the event system knows it (-1: the mouse); false if unknown.
    bool PointerPosition(int pointerId, Vec2& out) const;

    // --- keys ------------------------------------------------------------------------------
    bool GetKeyDown(Key key) const { return !keysBlocked_ && Has(keysDown_, key); }  // went down this frame
    bool GetKeyUp(Key key) const { return !keysBlocked_ && Has(keysUp_, key); }      // went up this frame
    bool GetKey(Key key) const { return !keysBlocked_ && Has(keysHeld_, key); }      // held
    // While something covers the whole game (a shown ad) keys reach nobody; a key pressed meanwhile
    // never reads as having gone down.
    void SetKeysBlocked(bool blocked) { keysBlocked_ = blocked; }
    bool keysBlocked() const { return keysBlocked_; }

    // This frame's pointer downs, moves and ups, in order (for EventSystem::Process).
    const std::vector<PointerInput>& pointerEvents() const { return frameEvents_; }

private:
    struct Raw {
        enum class Kind { PDown, PMove, PUp, TDown, TMove, TUp, TCancel, KDown, KUp, Wheel };
        Kind kind;
        int id = 0;
        Vec2 pos;
        float delta = 0;
        Key key = Key::Unknown;
    };
    static bool Has(uint64_t bits, Key k) { return (bits >> static_cast<unsigned>(k)) & 1u; }
    static void Set(uint64_t& bits, Key k, bool on) {
        uint64_t m = uint64_t{1} << static_cast<unsigned>(k);
        bits = on ? (bits | m) : (bits & ~m);
    }
    void Apply(const Raw& r);
    Touch* Find(int fingerId);
    void TouchMoved(Touch& t, Vec2 pos);
    void Emit(PointerInput::Kind kind, int id, Vec2 pos) { frameEvents_.push_back({kind, id, pos}); }
    void StartWheelPinch(Vec2 centre, float delta);
    void StepWheelPinch();
    void PlaceWheelTouches();
    void CancelWheelPinch();

    std::vector<Raw> pending_;
    std::vector<PointerInput> frameEvents_;
    std::vector<Touch> touches_;
    uint64_t frame_ = 0;

    Vec2 pointerPos_;
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    static constexpr int kNoFinger = -2;
    int primaryFinger_ = kNoFinger;

    uint64_t keysDown_ = 0, keysUp_ = 0, keysHeld_ = 0;
    bool keysBlocked_ = false;
    static_assert(static_cast<int>(Key::Count) <= 64, "key bits must fit one word");

    struct WheelPinch {
        bool active = false;
        bool ending = false;  // its touches read Ended this frame
        Vec2 centre;
        float distance = 0, target = 0;
        int idleFrames = 0;
        float carry = 0;  // wheel input that arrived while the last pinch was lifting
        Vec2 carryPos;
    } wheel_;
};

}  // namespace ts
