/*
 * Builds the ad screen's nodes once and afterwards only changes them from the state handed to it.
 * Update ticks the network; Open switches the prepared overlay on, Refresh redraws it from one
 * LocalAdViewState, and CloseOverlay hides it again without destroying anything. Taps travel the
 * other way: the button listeners only call Click, Skip or Close on the network and leave the
 * screen as it is. The listeners, Update and OnDestroy read network_ at the moment they run, so
 * after Detach they do nothing.
 */
#include "platform/ads/LocalAdView.h"

#include <cmath>
#include <string>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/host/Locale.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"

namespace ts {
namespace {

using namespace palette;
constexpr Color kNight = Color::FromBytes(0x17, 0x15, 0x21);  // the ad's own backdrop

Node* Child(Node* parent, const char* name, Vec2 pos, Vec2 size) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(pos);
    n->SetSize(size);
    return n;
}

// The image keeps its default raycast setting, so a caller that wants taps to pass to what lies
// beneath turns it off on the returned pointer.
Image* Box(Node* node, Color color) {
    auto* image = node->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* Label(Node* node, std::string text, int size, Color color, TextAlign align = TextAlign::Center) {
    auto* label = node->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(align);
    // Text does not take the pointer, so a tap on the words of a button reaches the box under
    // them.
    label->SetRaycastTarget(false);
    return label;
}

// The size serves twice: as the side of the bubble's square node and as the font size of the
// circle drawn in it.
struct BubbleSpec {
    Vec2 pos;
    int size;
    Color color;
};
constexpr BubbleSpec kBubbles[4] = {
    {{-250, 120}, 260, kSun},
    {{210, 40}, 200, kCoral},
    {{-60, -160}, 150, kCream},
    {{260, -230}, 120, Color::FromBytes(0xFF, 0xB3, 0xA1)},
};

// The strip along the top (badge, label, skip, countdown, close) moves out of a notch as one row,
// 124 units high like its tallest piece; the status line and the progress bar come up off a home
// bar together, and the advertisement fills what is left between them.
constexpr float kHalfCanvas = 960, kStripY = 870, kStripHalf = 62, kStatusY = -740;

// Every piece of the row gets the same extent of 62 units each way, whatever its own height. The
// 64-high badge and the 124-high close button therefore shift by the same amount and stay in line.
void KeepInStrip(Node* n) {
    n->AddComponent<SafeArea>()->SetExtent(-kStripHalf, kStripHalf);
}

std::string WithNumber(std::string text, int n) {
    // Only the first {0} is replaced, and a text without one comes back unchanged. With n = 3,
    // "Skip in {0}" becomes "Skip in 3".
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

}  // namespace

std::string LocalAdView::Say(std::string_view key, std::string_view english) {
    // An empty answer from the source counts as a missing translation, so the English text is
    // shown rather than a blank label.
    if (texts) {
        std::string t = texts(key);
        if (!t.empty()) return t;
    }
    return std::string(english);
}

LocalAdView* LocalAdView::Create(Node* parent, LocalAdNetwork* network) {
    Node* node = parent->CreateChild(kNodeName);
    node->SetSize({1080, 1920});
    node->AddComponent<SafeArea>()->SetAnchor(Anchor::Fill);
    // A top node beside the canvas: it reads the way the canvas does.
    if (ReadsRightToLeft(Locale::Current().Language())) node->SetDirection(LayoutDirection::RightToLeft);
    auto* view = node->AddComponent<LocalAdView>();
    view->network_ = network;
    // Fixed wording such as the tagline is fetched once in Build, so a later change of language
    // does not reach it; the skip text is looked up again on each Refresh.
    view->Build();
    return view;
}

void LocalAdView::Build() {
    Node* root = node();
    Node* overlay = Child(root, "Overlay", {0, 0}, {1080, 1920});
    overlay->SetActive(false);
    overlay->AddComponent<SafeArea>()->SetAnchor(Anchor::Fill);
    Box(overlay, kNight);  // takes every touch: nothing behind the ad can be tapped
    overlay_ = overlay;

    // The advertisement itself, made up for the desktop; a tap on it is an ad click.
    Node* creative = Child(overlay, "Creative", {0, 30}, {960, 1300});
    Box(creative, kTeal);
    creative->AddComponent<SafeArea>()->SetBetween({kStatusY + 50, kStripY - kStripHalf},
                                                   {-kHalfCanvas, kStripY + kStripHalf});
    creative->AddComponent<Button>()->onClick().AddListener([this] {
        if (network_) network_->Click();
    });
    Node* band = Child(creative, "Band", {0, -430}, {960, 440});
    Box(band, Color::FromBytes(0x22, 0x96, 0x89))->SetRaycastTarget(false);
    for (int i = 0; i < 4; ++i) {
        Node* b = Child(creative, ("Bubble" + std::to_string(i)).c_str(), kBubbles[i].pos,
                        {static_cast<float>(kBubbles[i].size), static_cast<float>(kBubbles[i].size)});
        Label(b, "\xE2\x97\x8F", kBubbles[i].size, kBubbles[i].color);  // a filled circle
        bubbles_[i] = b;
    }
    Label(Child(creative, "Title", {0, 480}, {900, 120}), "Bubble Bay", 96, Color::White());
    Label(Child(creative, "Tagline", {0, 370}, {860, 70}), Say("Ad_Tagline", "Pop, match and relax"), 48,
          kCream);
    // The install box has no button of its own. With raycasts off on it and on its text, a tap
    // goes through to the creative and counts as an ordinary click.
    Node* install = Child(creative, "Install", {0, -470}, {600, 150});
    Box(install, kCoral)->SetRaycastTarget(false);
    Label(Child(install, "Text", {0, 0}, {600, 150}), Say("Ad_Install", "Play free"), 56, Color::White());
    Label(Child(creative, "Store", {0, -330}, {860, 60}), Say("Ad_Store", "Free on your app store"), 36,
          kCream);

    Node* badge = Child(overlay, "Badge", {-450, kStripY}, {100, 64});
    KeepInStrip(badge);
    Box(badge, kSun)->SetRaycastTarget(false);
    Label(Child(badge, "Text", {0, 0}, {100, 64}), Say("Ad_Badge", "Ad"), 36, kInk);
    Node* label = Child(overlay, "Label", {-220, kStripY}, {320, 64});
    KeepInStrip(label);
    Label(label, Say("Ad_Label", "Advertisement"), 34, kCream, TextAlign::Left);

    Node* countdown = Child(overlay, "Countdown", {438, kStripY}, {124, 124});
    KeepInStrip(countdown);
    Box(countdown, kInk)->SetRaycastTarget(false);
    countdownText_ = Label(Child(countdown, "Text", {0, 0}, {124, 124}), "", 52, Color::White());
    countdown_ = countdown;

    // Has the same place and size as the countdown; Refresh shows one of the two at a time.
    Node* close = Child(overlay, "Close", {438, kStripY}, {124, 124});
    KeepInStrip(close);
    Box(close, kInk);
    Label(Child(close, "Text", {0, 4}, {124, 124}), "\xC3\x97", 84, Color::White());  // a multiplication sign
    close->AddComponent<Button>()->onClick().AddListener([this] {
        if (network_) network_->Close();
    });
    close->SetActive(false);
    close_ = close;

    // Ends at x = 186 + 170 = 356, which leaves 20 units before the countdown's left edge at 438 -
    // 62 = 376.
    Node* skip = Child(overlay, "Skip", {186, kStripY}, {340, 100});
    KeepInStrip(skip);
    Box(skip, Color(1, 1, 1, 0.16f));
    skipText_ = Label(Child(skip, "Text", {0, 0}, {340, 100}), "", 34, Color::White());
    skip_ = skip->AddComponent<Button>();
    skip_->onClick().AddListener([this] {
        if (network_) network_->Skip();
    });

    // The upper extent of 50 is half the line's height. The lower one is -960 + 740 = -220, which
    // from y = -740 reaches exactly the canvas edge.
    Node* status = Child(overlay, "Status", {0, kStatusY}, {1000, 100});
    // Kept inside down to the canvas edge, so it comes up by as much as the progress bar.
    status->AddComponent<SafeArea>()->SetExtent(-kHalfCanvas - kStatusY, 50);
    status_ = Label(status, "", 42, kCream);

    Node* bar = Child(overlay, "Progress", {0, -946}, {1080, 28});
    bar->AddComponent<SafeArea>();
    Box(bar, Color(1, 1, 1, 0.18f))->SetRaycastTarget(false);
    Node* fill = Child(bar, "Fill", {0, 0}, {1080, 28});
    progress_ = Box(fill, kSun);
    progress_->SetRaycastTarget(false);
    progress_->SetFillMethod(FillMethod::Horizontal);
    progress_->SetFillAmount(0);
}

void LocalAdView::Open(bool rewarded) {
    node()->SetAsLastSibling();
    if (Node* o = overlay_.get()) o->SetActive(true);
    // This text stays up until Refresh is given a state with canClose set and replaces it.
    if (Text* s = status_.get())
        s->SetText(rewarded ? Say("Ad_WatchForReward", "Watch to the end to earn your reward")
                            : Say("Ad_GameContinues", "Your game continues after this ad"));
}

void LocalAdView::Refresh(const LocalAdViewState& st) {
    // Whatever was added after us (a canvas, a toast) must not cover the ad.
    if (Node* parent = node()->parent(); parent && parent->child(parent->childCount() - 1) != node())
        node()->SetAsLastSibling();

    // The total is rebuilt from its two parts: 3 seconds elapsed with 12 remaining fill 3 / 15 =
    // 0.2 of the bar. A zero length shows a full bar instead of dividing by zero.
    const double length = st.elapsed + st.remaining;
    if (Image* p = progress_.get())
        p->SetFillAmount(length > 0 ? static_cast<float>(st.elapsed / length) : 1.f);
    if (Node* c = countdown_.get()) c->SetActive(!st.canClose);
    if (Node* c = close_.get()) c->SetActive(st.canClose);
    // Rounded up, so 4.2 seconds left reads 5, and 0 appears only when nothing remains.
    if (Text* t = countdownText_.get()) t->SetText(std::to_string(static_cast<int>(std::ceil(st.remaining))));
    // While skipping is not yet allowed the button stays visible but cannot be pressed, so its
    // text can count down; it disappears when the close button takes over.
    if (Button* s = skip_.get()) {
        s->node()->SetActive(!st.canClose);
        s->SetInteractable(st.canSkip);
    }
    if (Text* t = skipText_.get()) {
        if (st.canSkip)
            t->SetText(st.rewarded ? Say("Ad_SkipNoReward", "Skip (no reward)") : Say("Ad_Skip", "Skip ad"));
        else
            t->SetText(WithNumber(Say("Ad_SkipIn", "Skip in {0}"), static_cast<int>(std::ceil(st.skipIn))));
    }
    if (Text* s = status_.get(); s && st.canClose)
        s->SetText(st.rewarded ? Say("Ad_RewardEarned", "Reward earned! Close the ad to collect it")
                               : Say("Ad_CloseToReturn", "Close the ad to go back"));
    for (int i = 0; i < 4; ++i)
        if (Node* b = bubbles_[i].get()) {
            // Each bubble swings 26 units above and below its place in kBubbles at its own pace:
            // bubble 0 advances 1.4 radians a second from phase 0, bubble 3 advances 1.4 + 0.9 =
            // 2.3 from phase 3. The position depends on elapsed alone, so uneven frames add no
            // drift.
            float phase = static_cast<float>(st.elapsed) * (1.4f + 0.3f * i) + i;
            b->SetLocalPosition({kBubbles[i].pos.x, kBubbles[i].pos.y + 26.f * std::sin(phase)});
        }
}

void LocalAdView::CloseOverlay() {
    if (Node* o = overlay_.get()) o->SetActive(false);
}

void LocalAdView::Update() {
    // Runs on the view's own node rather than the overlay, so hiding the overlay does not stop the
    // ticks.
    if (network_) network_->Tick();
}

void LocalAdView::OnDestroy() {
    // Tells the network that this view is going away, unless Detach has cut the link first.
    if (network_) network_->ViewGone(this);
}

}  // namespace ts
