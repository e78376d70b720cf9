#pragma once
// An ad SDK for tests: records every call with its listener and answers only when the test says so,
// so each callback path of the game's ad code can be driven on its own.
//
//   FakeAdSdk sdk;
//   ScopedCurrent<AdSdk> use(sdk);
//   AdsManager::Init();
//   sdk.CompleteInitialization();
//   sdk.AnswerLoads("Rewarded_Android", true);
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"

namespace ts {

class FakeAdSdk : public AdSdk {
public:
    struct InitCall {
        std::string gameId;
        bool testMode = false;
        std::shared_ptr<AdInitializationListener> listener;
    };
    struct LoadCall {
        std::string placement;
        std::shared_ptr<AdLoadListener> listener;
        bool answered = false;
    };
    struct ShowCall {
        std::string placement;
        std::shared_ptr<AdShowListener> listener;  // null: shown without a listener
    };

    void Initialize(std::string_view gameId, bool testMode,
                    std::shared_ptr<AdInitializationListener> listener) override;
    void Load(std::string_view placementId, std::shared_ptr<AdLoadListener> listener) override;
    void Show(std::string_view placementId, std::shared_ptr<AdShowListener> listener) override;

    const std::vector<InitCall>& inits() const { return inits_; }
    const std::vector<LoadCall>& loads() const { return loads_; }
    const std::vector<ShowCall>& shows() const { return shows_; }
    // Calls for one placement.
    size_t LoadCount(std::string_view placement) const;
    size_t ShowCount(std::string_view placement) const;

    // Answers the latest Initialize (nothing when there was none).
    void CompleteInitialization();
    void FailInitialization(AdInitializationError error = AdInitializationError::InternalError,
                            const std::string& message = "initialisation failed");
    // Answers every unanswered load of the placement; returns how many were answered.
    int AnswerLoads(std::string_view placement, bool loaded, AdLoadError error = AdLoadError::NoFill,
                    const std::string& message = "no fill");
    // Callbacks of the latest show (nothing when it had no listener).
    void ShowStarts();
    void ShowClicked();
    void ShowCompletes(AdShowCompletionState state);
    void ShowFails(AdShowError error = AdShowError::VideoPlayerError,
                   const std::string& message = "playback error");

private:
    std::vector<InitCall> inits_;
    std::vector<LoadCall> loads_;
    std::vector<ShowCall> shows_;
};

}  // namespace ts
