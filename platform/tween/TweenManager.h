#pragma once
// Owns and advances every tween and sequence. The frame calls Update once, in its tween phase
// (after timers, before deferred destroys); completion callbacks run inside it.
//
// Order: tweens are advanced in the order they were created, so callbacks that fall in the same
// frame run in that order, and callbacks of different frames in the order their tweens ended.
// Tweens created during Update (in a callback) are first advanced by the next Update. Kills take
// effect at once; a dead slot is reused only after the next Update's pass, so nothing that is
// being iterated is ever invalidated.
// A tween whose target or link is destroyed or dying dies quietly at the next Update; a target
// under an inactive node keeps tweening.
//
// Storage: slots live in fixed-size chunks that never move, and a finished slot keeps the capacity
// of its step and callback lists for the next tween, so Update does not allocate.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace ts {

// Accessors of a custom tween (Tweens::To).
struct TweenAccessor {
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vec3()> getVec3;
    std::function<void(Vec3)> setVec3;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The first manager constructed becomes current; the factories in Tweens.h add to it.
    static TweenManager* Current();
    static void SetCurrent(TweenManager* manager);

    // Advances every tween by `dt` seconds (negative or NaN counts as 0).
    void Update(float dt);

    // Each returns how many tweens and sequences it killed. `target` matches the object a tween
    // animates or is linked to, exactly (a node's tweens, not those of its components).
    int KillById(std::string_view id, bool complete = false);
    int Kill(const Object* target, bool complete = false);
    void KillAll();
    // Tweens and sequences not yet finished or killed (a sequence counts once).
    size_t Count() const { return live_; }

    // Used by the factories in Tweens.h: `to` holds 1, 3 or 4 floats as the property needs.
    Tween Add(TweenProperty property, const Object* target, const float* to, float duration,
              TweenAccessor accessor = {});
    Sequence AddSequence();

private:
    friend class TweenRef;
    friend class Sequence;
    struct Tweener;
    struct Slot;
    struct Extra;
    enum class Place { Append, Join, Insert };

    // --- slots -----------------------------------------------------------------------------
    Slot& At(uint32_t slot) const;
    Extra& ExtraAt(uint32_t slot) const;
    Slot* Find(const TweenRef& ref) const;  // live slot of a handle, or null
    uint32_t NewSlot();
    void Recycle(uint32_t slot);
    void Drop(uint32_t slot);
    Tweener* Steps(uint32_t slot) const;
    void InsertStep(uint32_t slot, const Tweener& w);  // keeps the steps sorted by start  // dies without
                                                       // callbacks; recycled once nothing iterates
    void Compact();  // recycles dead slots; only at the end of Update, when nothing iterates

    // --- playing ---------------------------------------------------------------------------
    bool QuickStep(uint32_t slot, Slot& a, double dt);
    void Plan(uint32_t slot, double pos);
    void Advance(uint32_t slot, double dt);
    // Brings every step whose start is at or before `pos` up to date; false once the slot died.
    // `first` is the slot's first watched object, resolved by the caller and refreshed after callbacks.
    bool PlayTo(uint32_t slot, double pos, Object*& first);
    bool Capture(uint32_t slot, Tweener& w);
    bool Apply(uint32_t slot, const Tweener& w, float eased, Object* hint);
    bool WatchAlive(uint32_t slot, Object** first = nullptr) const;
    void Watch(uint32_t slot, ObjectId id);
    bool Watches(uint32_t slot, ObjectId id) const;
    void Finish(uint32_t slot);
    void KillSlot(uint32_t slot, bool complete);
    int KillWhere(const std::function<bool(uint32_t)>& match, bool complete);
    void Run(std::function<void()>& fn);

    // --- handle operations -------------------------------------------------------------------
    void SetDelay(const TweenRef& ref, float seconds);
    void SetEase(const TweenRef& ref, Ease ease);
    void SetId(const TweenRef& ref, std::string_view id);
    void SetLoops(const TweenRef& ref, int loops);
    void SetLink(const TweenRef& ref, const Object* owner);
    void SetOnComplete(const TweenRef& ref, std::function<void()> fn);
    bool IsActive(const TweenRef& ref) const;
    void KillRef(const TweenRef& ref, bool complete);
    void AddToSequence(const Sequence& seq, const Tween& tween, Place place, float time);
    void AddInterval(const Sequence& seq, float seconds);
    void AddCallback(const Sequence& seq, std::function<void()> fn, bool insert, float time);
    float Duration(const Sequence& seq) const;
    Slot* Buildable(const Sequence& seq, const char* what);

    static constexpr uint32_t kChunkBits = 10;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    uint32_t serial_;
    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::vector<std::unique_ptr<Extra[]>> extraChunks_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // live and dead-not-yet-recycled slots, in creation order
    size_t live_ = 0;
    int busy_ = 0;  // Update or a callback is running
    bool dirty_ = false;
    bool compacting_ = false;
    size_t walkEnd_ = 0;  // entries of order_ that a running Update or kill is walking  // something died
                          // since the last compaction
};

}  // namespace ts
