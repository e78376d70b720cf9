#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace ts {
namespace {

TweenManager* gCurrent = nullptr;
uint32_t gNextSerial = 1;

// A looping tween whose loop is far shorter than a frame would otherwise spin here; past this many
// loops in one Update the rest of the delta skips whole loops.
constexpr int kMaxLoopsPerUpdate = 1000;

int Width(TweenProperty p) {
    switch (p) {
        case TweenProperty::LocalScale:
        case TweenProperty::Position:
        case TweenProperty::LocalPosition:
        case TweenProperty::RotateBy:
        case TweenProperty::CustomVec3:
            return 3;
        case TweenProperty::Color:
        case TweenProperty::CustomColor:
            return 4;
        case TweenProperty::Callback:
            return 0;
        default:
            return 1;
    }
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
    TweenProperty property = TweenProperty::Callback;
    Ease ease = kDefaultEase;
    bool done = false;      // reached its end in the current loop
    bool captured = false;  // start value read; loops reuse it
    int32_t callback = -1;  // index in Extra::callbacks, run each time the step ends
    int32_t accessor = -1;  // index in Extra::accessors
    ObjectId target;
    float from[4] = {};
    float to[4] = {};  // for RotateBy, the amount added
};

// The per-frame state of one tween or sequence. A lone tween is a timeline with one step.
struct TweenManager::Slot {
    enum class State : uint8_t { Free, Live, Dead };
    uint32_t generation = 1;
    State state = State::Free;
    bool sequence = false;
    bool started = false;      // seen by Update: steps can no longer be added
    Ease ease = Ease::Linear;  // the timeline's curve
    int loops = 1;             // -1: forever
    int loopsDone = 0;
    uint32_t cursor = 0;      // steps before it are done in this loop
    uint32_t watchCount = 0;  // first two in `watch`, the rest in Extra::moreWatch
    double delay = 0;         // still to wait before playing
    double elapsed = 0;       // within the current loop
    double pos = 0;           // eased position reached in this loop; never goes back
    double duration = 0;      // one loop
    double stepStart = 0;     // where Join adds
    ObjectId watch[2];
    std::vector<Tweener> steps;  // sorted by start, then by the order they were added
};

// What Update does not touch every frame.
struct TweenManager::Extra {
    std::string id;
    std::function<void()> onComplete;
    std::vector<std::function<void()>> callbacks;
    std::vector<TweenAccessor> accessors;
    std::vector<ObjectId> moreWatch;
};

TweenManager::TweenManager() : serial_(gNextSerial++) {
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
    // Keep the step list's capacity: the next tween in this slot reuses it without allocating.
    std::vector<Tweener> steps = std::move(a.steps);
    steps.clear();
    a = Slot{};
    a.generation = generation;
    a.steps = std::move(steps);
    Extra& x = ExtraAt(slot);
    x.id.clear();
    x.onComplete = nullptr;
    x.callbacks.clear();
    x.accessors.clear();
    x.moreWatch.clear();
    free_.push_back(slot);
}

void TweenManager::Drop(uint32_t slot) {
    Slot& a = At(slot);
    if (a.state != Slot::State::Live) return;
    a.state = Slot::State::Dead;
    --live_;
    dirty_ = true;
}

void TweenManager::CompactIfIdle() {
    if (busy_ || !dirty_) return;
    dirty_ = false;
    // Freeing callbacks can run destructors of what they captured; keep the list stable meanwhile.
    ++busy_;
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t s = order_[i];
        if (At(s).state == Slot::State::Dead)
            Recycle(s);
        else
            order_[kept++] = s;
    }
    order_.resize(kept);
    --busy_;
}

void TweenManager::Watch(uint32_t slot, ObjectId id) {
    if (id.index == 0 || Watches(slot, id)) return;
    Slot& a = At(slot);
    if (a.watchCount < 2)
        a.watch[a.watchCount] = id;
    else
        ExtraAt(slot).moreWatch.push_back(id);
    ++a.watchCount;
}

bool TweenManager::Watches(uint32_t slot, ObjectId id) const {
    const Slot& a = At(slot);
    for (uint32_t i = 0; i < std::min(a.watchCount, 2u); ++i)
        if (a.watch[i] == id) return true;
    if (a.watchCount > 2)
        for (ObjectId w : ExtraAt(slot).moreWatch)
            if (w == id) return true;
    return false;
}

bool TweenManager::WatchAlive(uint32_t slot) const {
    const Slot& a = At(slot);
    for (uint32_t i = 0; i < std::min(a.watchCount, 2u); ++i) {
        const Object* o = Object::Resolve(a.watch[i]);
        if (!o || o->isDying()) return false;
    }
    if (a.watchCount > 2) {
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
    w.target = target ? target->id() : ObjectId{};
    std::copy_n(to, Width(property), w.to);
    if (IsCustom(property)) {
        Extra& x = ExtraAt(s);
        x.accessors.push_back(std::move(accessor));
        w.accessor = 0;
    }
    a.steps.push_back(w);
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
    for (size_t i = 0; i < n; ++i) {
        const uint32_t s = order_[i];
        if (At(s).state == Slot::State::Live) Advance(s, step);
    }
    --busy_;
    CompactIfIdle();
}

void TweenManager::Advance(uint32_t slot, double dt) {
    Slot& a = At(slot);
    if (!WatchAlive(slot)) return Drop(slot);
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
        double pos = a.elapsed;
        if (loopEnds) {
            pos = a.duration;
        } else if (a.ease != Ease::Linear) {
            // A curve that overshoots or turns back is held, so no step is entered twice.
            pos = std::min(a.duration,
                           Evaluate(a.ease, static_cast<float>(a.elapsed / a.duration)) * a.duration);
        }
        a.pos = std::max(a.pos, pos);
        if (!PlayTo(slot, a.pos) || !loopEnds) return;
        if (a.loops >= 0 && ++a.loopsDone >= a.loops) return Finish(slot);
        // Restart: every step plays again from the start values it took in the first loop.
        a.elapsed -= a.duration;
        a.pos = 0;
        a.cursor = 0;
        for (Tweener& w : a.steps) w.done = false;
        // An empty loop plays once per frame. At an exact loop edge the frame shows the loop's end
        // value and the next loop starts playing in the next Update.
        if (a.duration <= 0 || a.elapsed <= 0) return;
        if (loop >= kMaxLoopsPerUpdate) a.elapsed = std::fmod(a.elapsed, a.duration);
    }
}

bool TweenManager::PlayTo(uint32_t slot, double pos) {
    Slot& a = At(slot);
    // Steps are sorted by start; callbacks may kill this slot but never move or free it mid-pass.
    for (uint32_t k = a.cursor; k < a.steps.size(); ++k) {
        Tweener& w = a.steps[k];
        if (w.start > pos) break;
        if (w.done) {
            if (k == a.cursor) ++a.cursor;
            continue;
        }
        if (!w.captured && !Capture(slot, w)) {
            Drop(slot);
            return false;
        }
        const double local = pos - w.start;
        if (local < w.duration) {
            if (!Apply(slot, w, Evaluate(w.ease, static_cast<float>(local / w.duration)))) {
                Drop(slot);
                return false;
            }
            continue;
        }
        w.done = true;
        if (k == a.cursor) ++a.cursor;
        if (!Apply(slot, w, 1)) {
            Drop(slot);
            return false;
        }
        if (w.callback >= 0) {
            Run(ExtraAt(slot).callbacks[w.callback]);
            if (a.state != Slot::State::Live) return false;
            if (!WatchAlive(slot)) {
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
        if (p == TweenProperty::CustomFloat) w.from[0] = acc.getFloat();
        if (p == TweenProperty::CustomVec3) Store(w.from, acc.getVec3());
        if (p == TweenProperty::CustomColor) Store(w.from, acc.getColor());
        w.captured = true;
        return true;
    }
    Object* o = Object::Resolve(w.target);
    if (!o) return false;
    auto* node = static_cast<Node*>(o);
    auto* graphic = static_cast<Graphic*>(o);
    switch (p) {
        case TweenProperty::LocalScale:
            Store(w.from, node->localScale());
            break;
        case TweenProperty::LocalScaleX:
            w.from[0] = node->localScale().x;
            break;
        case TweenProperty::LocalScaleY:
            w.from[0] = node->localScale().y;
            break;
        case TweenProperty::Position:
            Store(w.from, node->position());
            break;
        case TweenProperty::PositionX:
            w.from[0] = node->position().x;
            break;
        case TweenProperty::PositionY:
            w.from[0] = node->position().y;
            break;
        case TweenProperty::LocalPosition:
            Store(w.from, node->localPosition());
            break;
        case TweenProperty::LocalPositionX:
            w.from[0] = node->localPosition().x;
            break;
        case TweenProperty::LocalPositionY:
            w.from[0] = node->localPosition().y;
            break;
        case TweenProperty::RotateBy:
            Store(w.from, node->localEuler());
            break;
        case TweenProperty::Color:
            Store(w.from, graphic->color());
            break;
        case TweenProperty::Alpha:
            w.from[0] = graphic->alpha();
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

bool TweenManager::Apply(uint32_t slot, const Tweener& w, float e) {
    const TweenProperty p = w.property;
    if (p == TweenProperty::Callback) return true;
    float v[4] = {};
    const int n = Width(p);
    if (p == TweenProperty::RotateBy) {
        for (int i = 0; i < n; ++i) v[i] = e == 0 ? w.from[i] : w.from[i] + w.to[i] * e;
    } else {
        for (int i = 0; i < n; ++i) v[i] = Mix(w.from[i], w.to[i], e);
    }
    const Vec3 v3(v[0], v[1], v[2]);
    if (IsCustom(p)) {
        const TweenAccessor& acc = ExtraAt(slot).accessors[w.accessor];
        if (p == TweenProperty::CustomFloat) acc.setFloat(v[0]);
        if (p == TweenProperty::CustomVec3) acc.setVec3(v3);
        if (p == TweenProperty::CustomColor) acc.setColor(ts::Color(v[0], v[1], v[2], v[3]));
        return true;
    }
    Object* o = Object::Resolve(w.target);
    if (!o) return false;
    auto* node = static_cast<Node*>(o);
    auto* graphic = static_cast<Graphic*>(o);
    switch (p) {
        case TweenProperty::LocalScale:
            node->SetLocalScale(v3);
            break;
        case TweenProperty::LocalScaleX: {
            Vec3 s = node->localScale();
            s.x = v[0];
            node->SetLocalScale(s);
            break;
        }
        case TweenProperty::LocalScaleY: {
            Vec3 s = node->localScale();
            s.y = v[0];
            node->SetLocalScale(s);
            break;
        }
        case TweenProperty::Position:
            node->SetPosition(v3);
            break;
        case TweenProperty::PositionX: {
            Vec3 q = node->position();
            q.x = v[0];
            node->SetPosition(q);
            break;
        }
        case TweenProperty::PositionY: {
            Vec3 q = node->position();
            q.y = v[0];
            node->SetPosition(q);
            break;
        }
        case TweenProperty::LocalPosition:
            node->SetLocalPosition(v3);
            break;
        case TweenProperty::LocalPositionX: {
            Vec3 q = node->localPosition();
            q.x = v[0];
            node->SetLocalPosition(q);
            break;
        }
        case TweenProperty::LocalPositionY: {
            Vec3 q = node->localPosition();
            q.y = v[0];
            node->SetLocalPosition(q);
            break;
        }
        case TweenProperty::RotateBy:
            node->SetLocalEuler(v3);
            break;
        case TweenProperty::Color:
            graphic->SetColor(ts::Color(v[0], v[1], v[2], v[3]));
            break;
        case TweenProperty::Alpha:
            graphic->SetAlpha(v[0]);
            break;
        case TweenProperty::Fill:
            static_cast<Image*>(o)->SetFillAmount(v[0]);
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
    try {
        fn();
    } catch (const std::exception& e) {
        LogError(std::string("a tween callback threw: ") + e.what());
    } catch (...) {
        LogError("a tween callback threw");
    }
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
        for (uint32_t k = a.cursor; k < a.steps.size() && !quiet; ++k) {
            Tweener& w = a.steps[k];
            if (w.done) continue;
            w.done = true;
            if ((!w.captured && !Capture(slot, w)) || !Apply(slot, w, 1)) {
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
    CompactIfIdle();
}

// --- kills ---------------------------------------------------------------------------------

int TweenManager::KillById(std::string_view id, bool complete) {
    if (id.empty()) return 0;
    int killed = 0;
    ++busy_;
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t s = order_[i];
        if (At(s).state == Slot::State::Live && ExtraAt(s).id == id) {
            KillSlot(s, complete);
            ++killed;
        }
    }
    --busy_;
    CompactIfIdle();
    return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId id = target->id();
    int killed = 0;
    ++busy_;
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t s = order_[i];
        if (At(s).state == Slot::State::Live && Watches(s, id)) {
            KillSlot(s, complete);
            ++killed;
        }
    }
    --busy_;
    CompactIfIdle();
    return killed;
}

void TweenManager::KillAll() {
    for (uint32_t s : order_) Drop(s);
    CompactIfIdle();
}

// --- handle operations ---------------------------------------------------------------------

void TweenManager::SetDelay(const TweenRef& ref, float seconds) {
    if (Slot* a = Find(ref); a && !a->started) a->delay = Seconds(seconds);
}

void TweenManager::SetEase(const TweenRef& ref, Ease ease) {
    Slot* a = Find(ref);
    if (!a) return;
    if (a->sequence)
        a->ease = ease;
    else
        a->steps[0].ease = ease;
}

void TweenManager::SetId(const TweenRef& ref, std::string_view id) {
    if (Find(ref)) ExtraAt(ref.slot_).id.assign(id);
}

void TweenManager::SetLoops(const TweenRef& ref, int loops) {
    if (Slot* a = Find(ref)) a->loops = loops < 0 ? -1 : std::max(loops, 1);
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
    return a;
}

namespace {
template <class T>
void InsertSorted(std::vector<T>& steps, const T& w) {
    auto it = std::upper_bound(steps.begin(), steps.end(), w.start,
                               [](double t, const T& x) { return t < x.start; });
    steps.insert(it, w);
}
}  // namespace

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
    if (c->loops != 1) LogWarning("a tween's own loops are ignored inside a sequence");
    Tweener w = c->steps[0];
    w.done = false;
    w.captured = false;
    double base = a->stepStart;
    if (place == Place::Append) base = a->duration;
    if (place == Place::Insert) base = Seconds(time);
    if (place != Place::Join) a->stepStart = base;
    w.start = base + c->delay;
    a->duration = std::max(a->duration, w.start + w.duration);

    Extra& cx = ExtraAt(tween.slot_);
    Extra& ax = ExtraAt(seq.slot_);
    if (cx.onComplete) {
        ax.callbacks.push_back(std::move(cx.onComplete));
        w.callback = static_cast<int32_t>(ax.callbacks.size() - 1);
    }
    if (w.accessor >= 0) {
        ax.accessors.push_back(std::move(cx.accessors[w.accessor]));
        w.accessor = static_cast<int32_t>(ax.accessors.size() - 1);
    }
    for (uint32_t i = 0; i < std::min(c->watchCount, 2u); ++i) Watch(seq.slot_, c->watch[i]);
    for (ObjectId id : cx.moreWatch) Watch(seq.slot_, id);
    InsertSorted(a->steps, w);
    Drop(tween.slot_);
    CompactIfIdle();
}

void TweenManager::AddInterval(const Sequence& seq, float seconds) {
    Slot* a = Buildable(seq, "AppendInterval");
    if (!a) return;
    a->stepStart = a->duration;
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
    w.callback = static_cast<int32_t>(ax.callbacks.size() - 1);
    w.start = insert ? Seconds(time) : a->duration;
    a->stepStart = w.start;
    a->duration = std::max(a->duration, w.start);
    InsertSorted(a->steps, w);
}

float TweenManager::Duration(const Sequence& seq) const {
    const Slot* a = Find(seq);
    return a ? static_cast<float>(a->duration) : 0.f;
}

}  // namespace ts
