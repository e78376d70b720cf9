#pragma once
// Handles to running tweens and sequences. A handle is three numbers (manager, slot, generation):
// cheap to copy and keep, and inert once its tween has finished or been killed, so game code may
// hold one across frames and call Kill or IsActive on it at any time.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/tween/Ease.h"

namespace ts {

class Object;
class TweenManager;

// What a tween animates. Node properties take a Node target, Color and Alpha a Graphic, Fill an Image.
enum class TweenProperty : uint8_t {
    LocalScale,
    LocalScaleX,
    LocalScaleY,
    Position,  // world position
    PositionX,
    PositionY,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    RotateBy,  // adds to the local Euler angles
    Color,
    Alpha,
    Fill,
    CustomFloat,
    CustomVec3,
    CustomColor,
    Callback,  // a sequence's callback step
};

// The part of a handle shared by tweens and sequences.
class TweenRef {
public:
    // False once the tween has completed, been killed, or its target (or link) is gone or dying.
    bool IsActive() const;
    // Stops the tween. With complete, every property first jumps to its end value, callback steps
    // not yet reached run, then OnComplete runs once; without, nothing more runs.
    void Kill(bool complete = false);
    bool operator==(const TweenRef&) const = default;

protected:
    TweenRef() = default;
    TweenRef(uint32_t manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}

    void DoSetDelay(float seconds) const;
    void DoSetEase(Ease ease) const;
    void DoSetId(std::string_view id) const;
    void DoSetLoops(int loops) const;
    void DoSetLink(const Object* owner) const;
    void DoOnComplete(std::function<void()> fn) const;

    TweenManager* Manager() const;

    uint32_t manager_ = 0;  // serial of the manager that made it; 0 for an empty handle
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    friend class TweenManager;
};

// Fluent setters shared by Tween and Sequence; each returns the handle it was called on.
template <class Self>
class TweenOps : public TweenRef {
public:
    // Seconds before the tween starts playing; its start values are read when the delay ends.
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return self();
    }
    // On a tween, the curve of its value (default OutQuad). On a sequence, the curve of its whole
    // timeline (default Linear), on top of the curves of its tweens.
    Self& SetEase(Ease ease) {
        DoSetEase(ease);
        return self();
    }
    // A name shared by tweens that are killed together (KillById).
    Self& SetId(std::string_view id) {
        DoSetId(id);
        return self();
    }
    // Plays this many times (-1: forever). Each loop restarts from the start values the tween
    // took when it first started, so a pulse returns to its start.
    Self& SetLoops(int loops) {
        DoSetLoops(loops);
        return self();
    }
    // The tween dies quietly (no OnComplete) once `owner` is destroyed or dying. Targets are
    // linked already; this is for callbacks that reach other objects.
    Self& SetLink(const Object* owner) {
        DoSetLink(owner);
        return self();
    }
    // Runs once, in the tween phase of the frame in which the last loop ends.
    Self& OnComplete(std::function<void()> fn) {
        DoOnComplete(std::move(fn));
        return self();
    }

protected:
    TweenOps() = default;
    TweenOps(uint32_t manager, uint32_t slot, uint32_t generation) : TweenRef(manager, slot, generation) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// One property of one target. Made by the functions in Tweens.h; it starts playing at the next
// tween phase unless it is put into a sequence first.
class Tween final : public TweenOps<Tween> {
public:
    Tween() = default;

private:
    Tween(uint32_t manager, uint32_t slot, uint32_t generation) : TweenOps(manager, slot, generation) {}
    friend class TweenManager;
};

// A timeline of tweens and callbacks. Append opens a new step at the current end; Join adds to
// the step opened last; Insert places at an absolute time. A tween put into a sequence belongs to
// it from then on: its own handle goes inactive, its delay offsets it within its step, its ease
// and OnComplete are kept (the OnComplete runs each time the tween ends inside the sequence).
// Build a sequence before its first tween phase; a sequence that has started refuses new steps.
class Sequence final : public TweenOps<Sequence> {
public:
    Sequence() = default;  // an empty handle; use Create
    // A new, empty sequence in the current manager, playing from the next tween phase.
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);
    // Length of one loop in seconds, without the delay.
    float Duration() const;

private:
    Sequence(uint32_t manager, uint32_t slot, uint32_t generation) : TweenOps(manager, slot, generation) {}
    friend class TweenManager;
};

}  // namespace ts
