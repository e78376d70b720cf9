#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/GameCode.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace ts {
namespace {

TweenManager* gCurrent = nullptr;
uint32_t gNextSerial = 1;

// How many slots ahead Update asks the memory for the step it will play.
constexpr size_t kAhead = 8;

// A looping tween whose loop is far shorter than a frame would otherwise spin here; past this many
// loops in one Update the rest of the delta skips whole loops.
constexpr int kMaxLoopsPerUpdate = 1000;

// Floats each property holds, by TweenProperty.
constexpr int kWidth[] = {3, 1, 1, 3, 1, 1, 3, 1, 1, 3, 4, 1, 1, 1, 3, 4, 0};
static_assert(std::size(kWidth) == static_cast<size_t>(TweenProperty::Callback) + 1);
int Width(TweenProperty p) {
    return kWidth[static_cast<int>(p)];
}

bool IsCustom(TweenProperty p) {
    return p == TweenProperty::CustomFloat || p == TweenProperty::CustomVec3 ||
           p == TweenProperty::CustomColor;
}

double Seconds(float s) {
    return s > 0 && std::isfinite(s) ? s : 0.0;
}

// Exact at both ends, so a finished step sits exactly on its end value.
float Mix(float from, float to, float e) {
    if (e == 1) return to;
    if (e == 0) return from;
    return from + (to - from) * e;
}

void Store(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void Store(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

}  // namespace

struct TweenManager::Tweener {
    double start = 0;  // position in the owning timeline
    float duration = 0;
    float invDuration = 0;  // 0 for a step of no length
    TweenProperty property = TweenProperty::Callback;
    Ease ease = kDefaultEase;
    bool done = false;      // reached its end in the current loop
    bool captured = false;  // start value read; loops reuse it
    int16_t callback = -1;  // index in Extra::callbacks, run each time the step ends
    int16_t accessor = -1;  // index in Extra::accessors
    ObjectId target;
    float from[4] = {};
    float to[4] = {};  // for RotateBy, the amount added
};

// Steps kept inside the slot; a longer sequence moves all of its steps to Extra::steps.
constexpr uint32_t kInlineSteps = 4;
constexpr uint32_t kMaxSteps = 0x7fff;  // step, callback and accessor indices are 16 bits

// The per-frame state of one tween or sequence; a lone tween is a timeline with one step. The
// first cache line holds what Update reads every frame, the next ones the steps, so a frame walks
// the slots in memory order and touches two lines of each.
struct alignas(64) TweenManager::Slot {
    enum class State : uint8_t { Free, Live, Dead };
    uint32_t generation = 1;
    State state = State::Free;
    Ease ease = Ease::Linear;  // the timeline's curve
    bool sequence : 1 = false;
    bool started : 1 = false;           // seen by Update: steps can no longer be added
    bool spilled : 1 = false;           // the steps live in Extra::steps
    uint16_t cursor = 0;                // steps before it are done in this loop
    uint16_t stepCount = 0;             // sorted by start, then by the order they were added
    uint16_t watchCount = 0;            // the first in `watch`, the rest in Extra::moreWatch
    uint16_t runEnd = 0;                // steps from cursor up to here have started (see Plan)
    const Object* watchSeen = nullptr;  // where `watch` was last found; only ever prefetched
    ObjectId watch;
    double delay = 0;        // still to wait before playing
    double elapsed = 0;      // within the current loop
    double quickUntil = -1;  // until then a frame only moves the started steps (see Plan)
    double duration = 0;     // one loop
    Tweener inlineSteps[kInlineSteps];
};

// What Update does not touch every frame.
struct TweenManager::Extra {
    std::string id;
    std::function<void()> onComplete;
    std::vector<std::function<void()>> callbacks;
    std::vector<TweenAccessor> accessors;
    std::vector<ObjectId> moreWatch;
    std::vector<Tweener> steps;  // once the slot has spilled
    int32_t loops = 1;           // -1: forever
    int32_t loopsDone = 0;
    double pos = 0;        // with a curved timeline: the position reached in this loop; never goes back
    double stepStart = 0;  // where Join adds
};

TweenManager::TweenManager() : serial_(gNextSerial++) {
    static_assert(sizeof(Tweener) == 64 && sizeof(Slot) == 64 * (1 + kInlineSteps),
                  "a slot is one line of state and one line per inline step");
    if (!gCurrent) gCurrent = this;
}

TweenManager::~TweenManager() {
    if (gCurrent == this) gCurrent = nullptr;
}

TweenManager* TweenManager::Current() {
    return gCurrent;
}
void TweenManager::SetCurrent(TweenManager* manager) {
    gCurrent = manager;
}

// --- slots ---------------------------------------------------------------------------------

TweenManager::Slot& TweenManager::At(uint32_t slot) const {
    return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)];
}

TweenManager::Extra& TweenManager::ExtraAt(uint32_t slot) const {
    return extraChunks_[slot >> kChunkBits][slot & (kChunkSize - 1)];
}

TweenManager::Slot* TweenManager::Find(const TweenRef& ref) const {
    if (ref.manager_ != serial_ || ref.slot_ >= slotCount_) return nullptr;
    Slot& a = At(ref.slot_);
    return a.generation == ref.generation_ && a.state == Slot::State::Live ? &a : nullptr;
}

uint32_t TweenManager::NewSlot() {
    uint32_t s;
    if (!free_.empty()) {
        s = free_.back();
        free_.pop_back();
    } else {
        if ((slotCount_ & (kChunkSize - 1)) == 0) {
            chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
            extraChunks_.push_back(std::make_unique<Extra[]>(kChunkSize));
        }
        s = slotCount_++;
    }
    At(s).state = Slot::State::Live;
    order_.push_back(s);
    ++live_;
    return s;
}

void TweenManager::Recycle(uint32_t slot) {
    Slot& a = At(slot);
    uint32_t generation = a.generation + 1;
    if (generation == 0) generation = 1;
    a = Slot{};
    a.generation = generation;
    // The lists keep their capacity: the next tween in this slot reuses it without allocating.
    Extra& x = ExtraAt(slot);
    x.id.clear();
    x.onComplete = nullptr;
    x.callbacks.clear();
    x.accessors.clear();
    x.moreWatch.clear();
    x.steps.clear();
    x.stepStart = 0;
    x.loops = 1;
    x.loopsDone = 0;
    x.pos = 0;
    free_.push_back(slot);
}

TweenManager::Tweener* TweenManager::Steps(uint32_t slot) const {
    Slot& a = At(slot);
    return a.spilled ? ExtraAt(slot).steps.data() : a.inlineSteps;
}

void TweenManager::InsertStep(uint32_t slot, const Tweener& w) {
    Slot& a = At(slot);
    auto later = [](double t, const Tweener& x) { return t < x.start; };
    if (!a.spilled && a.stepCount < kInlineSteps) {
        Tweener* end = a.inlineSteps + a.stepCount;
        Tweener* at = std::upper_bound(a.inlineSteps, end, w.start, later);
        std::move_backward(at, end, end + 1);
        *at = w;
    } else {
        std::vector<Tweener>& steps = ExtraAt(slot).steps;
        if (!a.spilled) {
            steps.assign(a.inlineSteps, a.inlineSteps + a.stepCount);
            a.spilled = true;
        }
        steps.insert(std::upper_bound(steps.begin(), steps.end(), w.start, later), w);
    }
    ++a.stepCount;
}

void TweenManager::Drop(uint32_t slot) {
    Slot& a = At(slot);
    if (a.state != Slot::State::Live) return;
    a.state = Slot::State::Dead;
    --live_;
    dirty_ = true;
}

void TweenManager::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    // Freeing callbacks can run destructors of what they captured; keep the list stable meanwhile.
    ++busy_;
    compacting_ = true;
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t s = order_[i];
        if (At(s).state == Slot::State::Dead)
            Recycle(s);
        else
            order_[kept++] = s;
    }
    order_.resize(kept);
    compacting_ = false;
    --busy_;
}

void TweenManager::Watch(uint32_t slot, ObjectId id) {
    if (id.index == 0 || Watches(slot, id)) return;
    Slot& a = At(slot);
    if (a.watchCount == 0) {
        a.watch = id;
        a.watchSeen = Object::Resolve(id);
    } else {
        ExtraAt(slot).moreWatch.push_back(id);
    }
    ++a.watchCount;
}

bool TweenManager::Watches(uint32_t slot, ObjectId id) const {
    const Slot& a = At(slot);
    if (a.watchCount == 0) return false;
    if (a.watch == id) return true;
    if (a.watchCount > 1)
        for (ObjectId w : ExtraAt(slot).moreWatch)
            if (w == id) return true;
    return false;
}

bool TweenManager::WatchAlive(uint32_t slot, Object** firstOut) const {
    const Slot& a = At(slot);
    if (a.watchCount == 0) return true;
    Object* first = Object::Resolve(a.watch);
    if (!first || first->isDying()) return false;
    if (firstOut) *firstOut = first;
    if (a.watchCount > 1) {
        for (ObjectId id : ExtraAt(slot).moreWatch) {
            const Object* o = Object::Resolve(id);
            if (!o || o->isDying()) return false;
        }
    }
    return true;
}

// --- creation ------------------------------------------------------------------------------

Tween TweenManager::Add(TweenProperty property, const Object* target, const float* to, float duration,
                        TweenAccessor accessor) {
    const uint32_t s = NewSlot();
    Slot& a = At(s);
    Tweener w;
    w.property = property;
    w.duration = static_cast<float>(Seconds(duration));
    w.invDuration = w.duration > 0 ? 1 / w.duration : 0;
    w.target = target ? target->id() : ObjectId{};
    std::copy_n(to, Width(property), w.to);
    if (IsCustom(property)) {
        Extra& x = ExtraAt(s);
        x.accessors.push_back(std::move(accessor));
        w.accessor = 0;
    }
    InsertStep(s, w);
    a.duration = w.duration;
    if (target) Watch(s, target->id());
    return Tween(serial_, s, a.generation);
}

Sequence TweenManager::AddSequence() {
    const uint32_t s = NewSlot();
    Slot& a = At(s);
    a.sequence = true;
    return Sequence(serial_, s, a.generation);
}

// --- playing -------------------------------------------------------------------------------

void TweenManager::Update(float dt) {
    if (busy_) {
        LogWarning("TweenManager::Update called from inside a tween callback; ignored");
        return;
    }
    const double step = dt > 0 && std::isfinite(dt) ? dt : 0.0;
    ++busy_;
    // Only the tweens that exist now: those made by callbacks in this pass wait for the next.
    const size_t n = order_.size();
    walkEnd_ = n;
    for (size_t i = 0; i < n; ++i) {
        // Fetch ahead: the slot's first line now, and the step it is playing once that line is in.
        if (i + 2 * kAhead < n) __builtin_prefetch(&At(order_[i + 2 * kAhead]));
        if (i + kAhead < n) {
            const Slot& b = At(order_[i + kAhead]);
            if (!b.spilled)
                __builtin_prefetch(&b.inlineSteps[std::min<uint32_t>(b.cursor, kInlineSteps - 1)]);
            // The target's first lines, where a node keeps its flags and transform. The address may be
            // stale; a prefetch never faults, and the object is only read after Resolve.
            if (const auto* o = reinterpret_cast<const char*>(b.watchSeen)) {
                __builtin_prefetch(o);
                __builtin_prefetch(o + 128);
                __builtin_prefetch(o + 192);
            }
        }
        const uint32_t s = order_[i];
        Slot& a = At(s);
        if (a.state == Slot::State::Live && !QuickStep(s, a, step)) Advance(s, step);
    }
    walkEnd_ = 0;
    --busy_;
    Compact();
}

// Most tweens in most frames: playing, past any delay, on a linear timeline, with no step that
// starts without its start value, ends, or calls game code. Such a frame is only the eased writes.
// Anything else returns false before any state has changed (values it wrote are written again by
// the full path from the same position).
inline bool TweenManager::QuickStep(uint32_t slot, Slot& a, double dt) {
    const double pos = a.elapsed + dt;
    if (!(pos < a.quickUntil)) return false;
    Object* first = nullptr;
    if (a.watchCount == 1) {
        first = Object::Resolve(a.watch);
        if (!first || first->isDying()) return false;
        a.watchSeen = first;
    } else if (!WatchAlive(slot, &first)) {
        return false;
    }
    const Tweener* steps = a.spilled ? ExtraAt(slot).steps.data() : a.inlineSteps;
    for (uint32_t k = a.cursor; k < a.runEnd; ++k) {
        const Tweener& w = steps[k];
        if (w.done) continue;
        if (!Apply(slot, w, Evaluate(w.ease, static_cast<float>(pos - w.start) * w.invDuration), first))
            return false;
    }
    a.elapsed = pos;
    return true;
}

// After a full pass to `pos`: which steps have started, and how long nothing but their values
// changes (no step starts or ends, the loop does not end, no accessor runs). Only for a linear
// timeline; a curved one always takes the full path.
void TweenManager::Plan(uint32_t slot, double pos) {
    Slot& a = At(slot);
    a.quickUntil = -1;
    if (a.ease != Ease::Linear) return;
    const Tweener* steps = Steps(slot);
    double until = a.duration;
    uint32_t k = a.cursor;
    for (; k < a.stepCount; ++k) {
        const Tweener& w = steps[k];
        if (w.start > pos) {
            until = std::min(until, w.start);
            break;
        }
        if (w.done) continue;
        if (IsCustom(w.property)) return;
        until = std::min(until, w.start + w.duration);
    }
    a.runEnd = static_cast<uint16_t>(k);
    a.quickUntil = until;
}

void TweenManager::Advance(uint32_t slot, double dt) {
    Slot& a = At(slot);
    Object* first = nullptr;
    if (!WatchAlive(slot, &first)) return Drop(slot);
    a.started = true;
    if (a.delay > 0) {
        if (dt < a.delay) {
            a.delay -= dt;
            return;
        }
        dt -= a.delay;
        a.delay = 0;
    }
    // Time is kept per loop, not per step: what a step leaves over goes into the next one.
    a.elapsed += dt;
    for (int loop = 0;; ++loop) {
        const bool loopEnds = a.elapsed >= a.duration;
        double pos = loopEnds ? a.duration : a.elapsed;
        if (a.ease != Ease::Linear) {
            // A curve that overshoots or turns back is held, so no step is entered twice.
            Extra& x = ExtraAt(slot);
            if (!loopEnds)
                pos = std::min(a.duration,
                               Evaluate(a.ease, static_cast<float>(a.elapsed / a.duration)) * a.duration);
            x.pos = std::max(x.pos, pos);
            pos = x.pos;
        }
        if (!PlayTo(slot, pos, first)) return;
        if (!loopEnds) return Plan(slot, pos);
        Extra& x = ExtraAt(slot);
        if (x.loops >= 0 && ++x.loopsDone >= x.loops) return Finish(slot);
        // Restart: every step plays again from the start values it took in the first loop.
        a.elapsed -= a.duration;
        a.quickUntil = -1;
        x.pos = 0;
        a.cursor = 0;
        Tweener* steps = Steps(slot);
        for (uint32_t k = 0; k < a.stepCount; ++k) steps[k].done = false;
        // An empty loop plays once per frame. At an exact loop edge the frame shows the loop's end
        // value and the next loop starts playing in the next Update.
        if (a.duration <= 0 || a.elapsed <= 0) return;
        if (loop >= kMaxLoopsPerUpdate) a.elapsed = std::fmod(a.elapsed, a.duration);
    }
}

bool TweenManager::PlayTo(uint32_t slot, double pos, Object*& first) {
    Slot& a = At(slot);
    // Steps are sorted by start; callbacks may kill this slot but never move or free it mid-pass.
    Tweener* steps = Steps(slot);
    for (uint32_t k = a.cursor; k < a.stepCount; ++k) {
        Tweener& w = steps[k];
        if (w.start > pos) break;
        if (w.done) {
            if (k == a.cursor) ++a.cursor;
            continue;
        }
        const double local = pos - w.start;
        const bool ends = local >= w.duration;
        if (ends) {
            w.done = true;
            if (k == a.cursor) ++a.cursor;
        }
        const float e = ends ? 1.f : Evaluate(w.ease, static_cast<float>(local) * w.invDuration);
        if ((!w.captured && !Capture(slot, w)) || !Apply(slot, w, e, first)) {
            Drop(slot);
            return false;
        }
        // Game code ran (an accessor or a callback): it may have killed this tween or its targets.
        const bool ranCode = IsCustom(w.property) || (ends && w.callback >= 0);
        if (ends && w.callback >= 0) Run(ExtraAt(slot).callbacks[w.callback]);
        if (ranCode) {
            if (a.state != Slot::State::Live) return false;
            if (!WatchAlive(slot, &first)) {
                Drop(slot);
                return false;
            }
        }
    }
    return true;
}

bool TweenManager::Capture(uint32_t slot, Tweener& w) {
    const TweenProperty p = w.property;
    if (p == TweenProperty::Callback) {
        w.captured = true;
        return true;
    }
    if (IsCustom(p)) {
        const TweenAccessor& acc = ExtraAt(slot).accessors[w.accessor];
        GuardGameCode(nullptr, "tween getter", [&] {
            if (p == TweenProperty::CustomFloat) w.from[0] = acc.getFloat();
            if (p == TweenProperty::CustomVec3) Store(w.from, acc.getVec3());
            if (p == TweenProperty::CustomColor) Store(w.from, acc.getColor());
        });
        w.captured = true;
        return true;
    }
    Object* o = Object::Resolve(w.target);
    if (!o) return false;
    auto node = [o] { return static_cast<Node*>(o); };  // cast only once the kind is known
    auto graphic = [o] { return static_cast<Graphic*>(o); };
    switch (p) {
        case TweenProperty::LocalScale:
            Store(w.from, node()->localScale());
            break;
        case TweenProperty::LocalScaleX:
            w.from[0] = node()->localScale().x;
            break;
        case TweenProperty::LocalScaleY:
            w.from[0] = node()->localScale().y;
            break;
        case TweenProperty::Position:
            Store(w.from, node()->position());
            break;
        case TweenProperty::PositionX:
            w.from[0] = node()->position().x;
            break;
        case TweenProperty::PositionY:
            w.from[0] = node()->position().y;
            break;
        case TweenProperty::LocalPosition:
            Store(w.from, node()->localPosition());
            break;
        case TweenProperty::LocalPositionX:
            w.from[0] = node()->localPosition().x;
            break;
        case TweenProperty::LocalPositionY:
            w.from[0] = node()->localPosition().y;
            break;
        case TweenProperty::RotateBy:
            Store(w.from, node()->localEuler());
            break;
        case TweenProperty::Color:
            Store(w.from, graphic()->color());
            break;
        case TweenProperty::Alpha:
            w.from[0] = graphic()->alpha();
            break;
        case TweenProperty::Fill:
            w.from[0] = static_cast<Image*>(o)->fillAmount();
            break;
        default:
            break;
    }
    w.captured = true;
    return true;
}

bool TweenManager::Apply(uint32_t slot, const Tweener& w, float e, Object* hint) {
    const TweenProperty p = w.property;
    const float* f = w.from;
    const float* t = w.to;
    auto mix3 = [&] { return Vec3(Mix(f[0], t[0], e), Mix(f[1], t[1], e), Mix(f[2], t[2], e)); };
    auto mix4 = [&] {
        return ts::Color(Mix(f[0], t[0], e), Mix(f[1], t[1], e), Mix(f[2], t[2], e), Mix(f[3], t[3], e));
    };
    if (p == TweenProperty::Callback) return true;
    if (IsCustom(p)) {
        const TweenAccessor& acc = ExtraAt(slot).accessors[w.accessor];
        GuardGameCode(nullptr, "tween setter", [&] {
            if (p == TweenProperty::CustomFloat) acc.setFloat(Mix(f[0], t[0], e));
            if (p == TweenProperty::CustomVec3) acc.setVec3(mix3());
            if (p == TweenProperty::CustomColor) acc.setColor(mix4());
        });
        return true;
    }
    // The slot's first watched object is usually this step's target, and was just resolved.
    Object* o = hint && hint->id() == w.target ? hint : Object::Resolve(w.target);
    if (!o) return false;
    auto node = [o] { return static_cast<Node*>(o); };  // cast only once the kind is known
    auto graphic = [o] { return static_cast<Graphic*>(o); };
    const float v = Mix(f[0], t[0], e);
    switch (p) {
        case TweenProperty::LocalScale:
            node()->SetLocalScale(mix3());
            break;
        case TweenProperty::LocalScaleX: {
            Vec3 q = node()->localScale();
            q.x = v;
            node()->SetLocalScale(q);
            break;
        }
        case TweenProperty::LocalScaleY: {
            Vec3 q = node()->localScale();
            q.y = v;
            node()->SetLocalScale(q);
            break;
        }
        case TweenProperty::Position:
            node()->SetPosition(mix3());
            break;
        case TweenProperty::PositionX: {
            Vec3 q = node()->position();
            q.x = v;
            node()->SetPosition(q);
            break;
        }
        case TweenProperty::PositionY: {
            Vec3 q = node()->position();
            q.y = v;
            node()->SetPosition(q);
            break;
        }
        case TweenProperty::LocalPosition:
            node()->SetLocalPosition(mix3());
            break;
        case TweenProperty::LocalPositionX: {
            Vec3 q = node()->localPosition();
            q.x = v;
            node()->SetLocalPosition(q);
            break;
        }
        case TweenProperty::LocalPositionY: {
            Vec3 q = node()->localPosition();
            q.y = v;
            node()->SetLocalPosition(q);
            break;
        }
        case TweenProperty::RotateBy:
            // Relative: `to` is the amount added to the angles taken at the start.
            node()->SetLocalEuler(e == 0 ? Vec3(f[0], f[1], f[2])
                                         : Vec3(f[0] + t[0] * e, f[1] + t[1] * e, f[2] + t[2] * e));
            break;
        case TweenProperty::Color:
            graphic()->SetColor(mix4());
            break;
        case TweenProperty::Alpha:
            graphic()->SetAlpha(v);
            break;
        case TweenProperty::Fill:
            static_cast<Image*>(o)->SetFillAmount(v);
            break;
        default:
            break;
    }
    return true;
}

void TweenManager::Finish(uint32_t slot) {
    Drop(slot);
    if (!WatchAlive(slot)) return;
    // Moved out first: the callback may set a new OnComplete or kill things, even this tween.
    std::function<void()> fn = std::move(ExtraAt(slot).onComplete);
    ExtraAt(slot).onComplete = nullptr;
    Run(fn);
}

void TweenManager::Run(std::function<void()>& fn) {
    if (!fn) return;
    ++busy_;
    GuardGameCode(nullptr, "tween callback", fn);
    --busy_;
}

void TweenManager::KillSlot(uint32_t slot, bool complete) {
    Slot& a = At(slot);
    if (a.state != Slot::State::Live) return;
    Drop(slot);
    if (complete && WatchAlive(slot)) {
        ++busy_;
        bool quiet = false;
        // Jump to the end of the current loop in timeline order, running the callback steps passed.
        Tweener* steps = Steps(slot);
        for (uint32_t k = a.cursor; k < a.stepCount && !quiet; ++k) {
            Tweener& w = steps[k];
            if (w.done) continue;
            w.done = true;
            if ((!w.captured && !Capture(slot, w)) || !Apply(slot, w, 1, nullptr)) {
                quiet = true;
                break;
            }
            if (w.callback >= 0) {
                Run(ExtraAt(slot).callbacks[w.callback]);
                quiet = !WatchAlive(slot);
            }
        }
        if (!quiet && WatchAlive(slot)) {
            std::function<void()> fn = std::move(ExtraAt(slot).onComplete);
            ExtraAt(slot).onComplete = nullptr;
            Run(fn);
        }
        --busy_;
    }
}

// --- kills ---------------------------------------------------------------------------------

int TweenManager::KillById(std::string_view id, bool complete) {
    if (id.empty()) return 0;
    return KillWhere([&](uint32_t s) { return ExtraAt(s).id == id; }, complete);
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId id = target->id();
    return KillWhere([&](uint32_t s) { return Watches(s, id); }, complete);
}

int TweenManager::KillWhere(const std::function<bool(uint32_t)>& match, bool complete) {
    // Completions may make and adopt tweens; the walked part of the list must stay in place.
    const size_t n = order_.size();
    const size_t outer = walkEnd_;
    walkEnd_ = std::max(walkEnd_, n);
    int killed = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t s = order_[i];
        if (At(s).state == Slot::State::Live && match(s)) {
            KillSlot(s, complete);
            ++killed;
        }
    }
    walkEnd_ = outer;
    return killed;
}

void TweenManager::KillAll() {
    for (uint32_t s : order_) Drop(s);
}

// --- handle operations ---------------------------------------------------------------------

void TweenManager::SetDelay(const TweenRef& ref, float seconds) {
    if (Slot* a = Find(ref); a && !a->started) a->delay = Seconds(seconds);
}

void TweenManager::SetEase(const TweenRef& ref, Ease ease) {
    Slot* a = Find(ref);
    if (!a) return;
    a->quickUntil = -1;  // the next frame plans again
    if (a->sequence)
        a->ease = ease;
    else
        Steps(ref.slot_)[0].ease = ease;
}

void TweenManager::SetId(const TweenRef& ref, std::string_view id) {
    if (Find(ref)) ExtraAt(ref.slot_).id.assign(id);
}

void TweenManager::SetLoops(const TweenRef& ref, int loops) {
    if (Find(ref)) ExtraAt(ref.slot_).loops = loops < 0 ? -1 : std::max(loops, 1);
}

void TweenManager::SetLink(const TweenRef& ref, const Object* owner) {
    if (owner && Find(ref)) Watch(ref.slot_, owner->id());
}

void TweenManager::SetOnComplete(const TweenRef& ref, std::function<void()> fn) {
    if (Find(ref)) ExtraAt(ref.slot_).onComplete = std::move(fn);
}

bool TweenManager::IsActive(const TweenRef& ref) const {
    return Find(ref) && WatchAlive(ref.slot_);
}

void TweenManager::KillRef(const TweenRef& ref, bool complete) {
    if (Find(ref)) KillSlot(ref.slot_, complete);
}

TweenManager::Slot* TweenManager::Buildable(const Sequence& seq, const char* what) {
    Slot* a = Find(seq);
    if (!a) {
        LogWarning(std::string("Sequence::") + what + " on a sequence that is no longer active; ignored");
        return nullptr;
    }
    if (a->started) {
        LogWarning(std::string("Sequence::") + what + " on a sequence that has started playing; ignored");
        return nullptr;
    }
    if (a->stepCount >= kMaxSteps) {
        LogWarning(std::string("Sequence::") + what + ": a sequence holds at most 32767 steps; ignored");
        return nullptr;
    }
    return a;
}

void TweenManager::AddToSequence(const Sequence& seq, const Tween& tween, Place place, float time) {
    static constexpr const char* kNames[] = {"Append", "Join", "Insert"};
    Slot* a = Buildable(seq, kNames[static_cast<int>(place)]);
    if (!a) return;
    Slot* c = Find(tween);
    if (!c || c->sequence) {
        LogWarning(
            "a tween that has finished, was killed or is in a sequence already cannot join a sequence");
        return;
    }
    if (ExtraAt(tween.slot_).loops != 1) LogWarning("a tween's own loops are ignored inside a sequence");
    Tweener w = Steps(tween.slot_)[0];
    w.done = false;
    w.captured = false;
    Extra& cx = ExtraAt(tween.slot_);
    Extra& ax = ExtraAt(seq.slot_);
    double base = ax.stepStart;
    if (place == Place::Append) base = a->duration;
    if (place == Place::Insert) base = Seconds(time);
    w.start = base + c->delay;
    if (cx.onComplete) {
        ax.callbacks.push_back(std::move(cx.onComplete));
        w.callback = static_cast<int16_t>(ax.callbacks.size() - 1);
    }
    if (w.accessor >= 0) {
        ax.accessors.push_back(std::move(cx.accessors[w.accessor]));
        w.accessor = static_cast<int16_t>(ax.accessors.size() - 1);
    }
    InsertStep(seq.slot_, w);
    if (place != Place::Join) ax.stepStart = base;
    a->duration = std::max(a->duration, w.start + w.duration);
    if (c->watchCount > 0) Watch(seq.slot_, c->watch);
    for (ObjectId id : cx.moreWatch) Watch(seq.slot_, id);
    Drop(tween.slot_);
    // The tween was almost always made just before this call: give its slot back at once, so that
    // a sequence built from tweens leaves no holes behind it in the slot chunks.
    if (!order_.empty() && order_.back() == tween.slot_ && order_.size() > walkEnd_ && !compacting_) {
        order_.pop_back();
        Recycle(tween.slot_);
    }
}

void TweenManager::AddInterval(const Sequence& seq, float seconds) {
    Slot* a = Buildable(seq, "AppendInterval");
    if (!a) return;
    ExtraAt(seq.slot_).stepStart = a->duration;
    a->duration += Seconds(seconds);
}

void TweenManager::AddCallback(const Sequence& seq, std::function<void()> fn, bool insert, float time) {
    Slot* a = Buildable(seq, insert ? "InsertCallback" : "AppendCallback");
    if (!a || !fn) return;
    Extra& ax = ExtraAt(seq.slot_);
    ax.callbacks.push_back(std::move(fn));
    Tweener w;
    w.property = TweenProperty::Callback;
    w.captured = true;
    w.callback = static_cast<int16_t>(ax.callbacks.size() - 1);
    w.start = insert ? Seconds(time) : a->duration;
    InsertStep(seq.slot_, w);
    ax.stepStart = w.start;
    a->duration = std::max(a->duration, w.start);
}

float TweenManager::Duration(const Sequence& seq) const {
    const Slot* a = Find(seq);
    return a ? static_cast<float>(a->duration) : 0.f;
}

}  // namespace ts
