#pragma once
// The local ad network's screen: a top node of the scene that ticks the network every frame (paused
// or not) and holds the full-screen overlay of a shown ad: a mock advertisement, an "Ad" badge, the
// countdown, a skip button, a close button once the countdown has run out, a status line and a
// progress bar. The overlay takes every pointer event, so nothing behind it can be tapped. Its
// backdrop covers the whole canvas; everything on it stays inside the display's safe area.
//
// Node names (for the automation driver): AdNetwork/Overlay/{Creative, Countdown, Skip, Close, Status,
// Progress/Fill}.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ts {

class LocalAdNetwork;
class Image;
class Text;
class Button;

// What the overlay shows at one moment, in the network's seconds.
struct LocalAdViewState {
    double elapsed = 0;
    double remaining = 0;  // of the countdown
    double skipIn = 0;     // until the skip button works
    bool canSkip = false;
    bool canClose = false;
    bool rewarded = false;
};

class LocalAdView : public Cloneable<LocalAdView> {
public:
    static constexpr const char* kNodeName = "AdNetwork";

    // Where the overlay's words come from: the game sets its language table here; without it the
    // English text given beside each key is shown. `{0}` in a text receives a number.
    using TextSource = std::string (*)(std::string_view key);
    static inline TextSource texts = nullptr;
    static std::string Say(std::string_view key, std::string_view english);

    // Builds the view's node tree as the last child of `parent` (the scene's root in the game).
    static LocalAdView* Create(Node* parent, LocalAdNetwork* network);

    void Detach() { network_ = nullptr; }
    // Shows the overlay in front of everything.
    void Open(bool rewarded);
    void Refresh(const LocalAdViewState& state);
    void CloseOverlay();

    Node* overlay() const { return overlay_.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build();

    LocalAdNetwork* network_ = nullptr;
    Ref<Node> overlay_;
    Ref<Node> countdown_;
    Ref<Text> countdownText_;
    Ref<Node> close_;
    Ref<Button> skip_;
    Ref<Text> skipText_;
    Ref<Text> status_;
    Ref<Image> progress_;
    Ref<Node> bubbles_[4];
};

}  // namespace ts
