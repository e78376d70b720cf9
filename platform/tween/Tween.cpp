/*
 * Forwards calls on tween and sequence handles to the current TweenManager, which holds all the
 * state; a handle carries only the numbers that find its slot. Calls on a handle go through
 * Manager() first, and when it returns null they do nothing or report an inactive, zero-length
 * tween. The sequence builders return the same handle even when a step is refused, so a chain of
 * calls keeps going.
 */
#include "platform/tween/Tween.h"

#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

namespace ts {

// A handle only talks to the manager that made it, and only while that manager is current, so a
// handle kept past its manager's life is inert rather than dangling.
TweenManager* TweenRef::Manager() const {
    TweenManager* m = TweenManager::Current();
    return m && manager_ != 0 && m->serial_ == manager_ ? m : nullptr;
}

bool TweenRef::IsActive() const {
    const TweenManager* m = Manager();
    return m && m->IsActive(*this);
}

void TweenRef::Kill(bool complete) {
    if (TweenManager* m = Manager()) m->KillRef(*this, complete);
}

// Ignored once the tween has started in an Update; a negative or non-finite delay counts as 0.
void TweenRef::DoSetDelay(float seconds) const {
    if (TweenManager* m = Manager()) m->SetDelay(*this, seconds);
}

void TweenRef::DoSetEase(Ease ease) const {
    if (TweenManager* m = Manager()) m->SetEase(*this, ease);
}

void TweenRef::DoSetId(std::string_view id) const {
    if (TweenManager* m = Manager()) m->SetId(*this, id);
}

void TweenRef::DoSetLoops(int loops) const {
    if (TweenManager* m = Manager()) m->SetLoops(*this, loops);
}

void TweenRef::DoSetLink(const Object* owner) const {
    if (TweenManager* m = Manager()) m->SetLink(*this, owner);
}

void TweenRef::DoOnComplete(std::function<void()> fn) const {
    if (TweenManager* m = Manager()) m->SetOnComplete(*this, std::move(fn));
}

Sequence Sequence::Create() {
    TweenManager* m = TweenManager::Current();
    if (!m) {
        LogError("Sequence::Create: no tween manager");
        return {};
    }
    return m->AddSequence();
}

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenManager* m = Manager()) m->AddToSequence(*this, tween, TweenManager::Place::Append, 0);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenManager* m = Manager()) m->AddToSequence(*this, tween, TweenManager::Place::Join, 0);
    return *this;
}

// Also moves the point where Join adds: a Join after Insert(2, ...) starts at 2 s plus its own
// delay. A negative or non-finite time counts as 0.
Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (TweenManager* m = Manager()) m->AddToSequence(*this, tween, TweenManager::Place::Insert, time);
    return *this;
}

// A later Join starts where the gap began, not where it ends: after a 1 s step and a 0.5 s
// interval, an undelayed Join starts at 1 s and an undelayed Append at 1.5 s.
Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = Manager()) m->AddInterval(*this, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenManager* m = Manager()) m->AddCallback(*this, std::move(fn), false, 0);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (TweenManager* m = Manager()) m->AddCallback(*this, std::move(fn), true, time);
    return *this;
}

float Sequence::Duration() const {
    const TweenManager* m = Manager();
    return m ? m->Duration(*this) : 0.f;
}

}  // namespace ts
