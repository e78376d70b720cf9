/*
 * Keeps separate lists of initialisations, loads and shows, and calls no listener while recording.
 * Initialisation and show callbacks go to the latest entry of their list, while AnswerLoads goes
 * through the open loads of one placement. Entries are never removed, so the counts cover the
 * object's whole life. Callbacks run inside the answering call and may record new calls while it
 * is still running.
 */
#include "platform/ads/FakeAdSdk.h"

namespace ts {

void FakeAdSdk::Initialize(std::string_view gameId, bool testMode,
                           std::shared_ptr<AdInitializationListener> listener) {
    inits_.push_back({std::string(gameId), testMode, std::move(listener)});
}

void FakeAdSdk::Load(std::string_view placementId, std::shared_ptr<AdLoadListener> listener) {
    loads_.push_back({std::string(placementId), std::move(listener)});
}

void FakeAdSdk::Show(std::string_view placementId, std::shared_ptr<AdShowListener> listener) {
    shows_.push_back({std::string(placementId), std::move(listener)});
}

size_t FakeAdSdk::LoadCount(std::string_view placement) const {
    size_t n = 0;
    // The comparison adds 1 or 0; answered loads count as well.
    for (const auto& l : loads_) n += l.placement == placement;
    return n;
}

size_t FakeAdSdk::ShowCount(std::string_view placement) const {
    size_t n = 0;
    for (const auto& s : shows_) n += s.placement == placement;
    return n;
}

void FakeAdSdk::CompleteInitialization() {
    if (inits_.empty() || !inits_.back().listener) return;
    auto l = inits_.back().listener;  // the callback may initialise again
    l->OnInitializationComplete();
}

void FakeAdSdk::FailInitialization(AdInitializationError error, const std::string& message) {
    if (inits_.empty() || !inits_.back().listener) return;
    auto l = inits_.back().listener;
    l->OnInitializationFailed(error, message);
}

int FakeAdSdk::AnswerLoads(std::string_view placement, bool loaded, AdLoadError error,
                           const std::string& message) {
    // Collected first: a callback may start a new load, which must wait for the next answer.
    std::vector<std::shared_ptr<AdLoadListener>> due;
    for (auto& l : loads_)
        if (l.placement == placement && !l.answered) {
            // Marked before any callback runs, so a callback that calls AnswerLoads again cannot
            // answer the same load twice.
            l.answered = true;
            due.push_back(l.listener);
        }
    const std::string id(placement);
    for (auto& l : due) {
        // A load recorded without a listener gets no callback, yet is marked answered and counted
        // in the result.
        if (!l) continue;
        if (loaded)
            l->OnAdLoaded(id);
        else
            l->OnAdFailedToLoad(id, error, message);
    }
    return static_cast<int>(due.size());
}

void FakeAdSdk::ShowStarts() {
    if (shows_.empty() || !shows_.back().listener) return;
    // The entry is copied because a callback may show another ad, which can move the elements of
    // shows_. The copy also keeps the listener alive during the call.
    auto s = shows_.back();
    s.listener->OnShowStart(s.placement);
}

void FakeAdSdk::ShowClicked() {
    if (shows_.empty() || !shows_.back().listener) return;
    auto s = shows_.back();
    s.listener->OnShowClick(s.placement);
}

void FakeAdSdk::ShowCompletes(AdShowCompletionState state) {
    if (shows_.empty() || !shows_.back().listener) return;
    auto s = shows_.back();
    s.listener->OnShowComplete(s.placement, state);
}

void FakeAdSdk::ShowFails(AdShowError error, const std::string& message) {
    if (shows_.empty() || !shows_.back().listener) return;
    auto s = shows_.back();
    s.listener->OnShowFailure(s.placement, error, message);
}

}  // namespace ts
