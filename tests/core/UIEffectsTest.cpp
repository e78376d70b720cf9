// The screen fade, the toast host and the button effects, on small hand-built scenes.
#include <gtest/gtest.h>

#include "core/BtnClickSound.h"
#include "core/BtnGradient.h"
#include "core/BtnShockAnim.h"
#include "core/MessageHandler.h"
#include "core/base/UIGradient.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "tests/core/ShellFixture.h"

namespace ts {
namespace {

// Builds a canvas where tap point (0, 0) lies over both a button and the full-size mask, so a tap
// count shows which of the two took the touch. The mask starts clear and lets taps through, which
// is the state a finished fade must return to.
class FadeTest : public testing::ShellTest {
protected:
    void SetUp() override {
        canvas = game.root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
        Node* behind = canvas->CreateChild("Behind");
        behind->SetSize({400, 200});
        behind->AddComponent<Image>();
        // Counts taps that get past the mask to the old screen; the tests expect 0 as long as the
        // mask blocks.
        behind->AddComponent<Button>()->onClick().AddListener([this] { ++clicks; });
        Node* fadeNode = canvas->CreateChild("UIGradient");
        fadeNode->SetSize({1080, 1920});
        mask = fadeNode->AddComponent<Image>();
        mask->SetColor({0, 0, 0, 0});
        mask->SetRaycastTarget(false);
        fade = fadeNode->AddComponent<UIGradient>();
        canvas->CreateChild("Panel");  // a screen panel built after the fade node
    }

    Node* canvas = nullptr;
    Image* mask = nullptr;
    UIGradient* fade = nullptr;
    int clicks = 0;
};

// Follows one transition in time: covering at 0.2 s, covered with the action run by 0.32 s, clear
// again by 0.62 s. The mask must be the last child both right after Show and after the action has
// added a panel, because children are drawn and hit in order and a later sibling would otherwise
// show above it and take the taps.
TEST_F(FadeTest, TheChangeRunsWhileTheScreenIsCoveredAndTapsReachNothing) {
    EXPECT_EQ(UIGradient::instance, fade);
    float alphaDuringAction = -1;
    bool ran = false;
    int newClicks = 0;
    // The lambda captures locals by reference, which works because the action runs inside the
    // Advance calls below, while those locals are still alive.
    fade->Show([&] {
        ran = true;
        alphaDuringAction = mask->alpha();
        // The new screen, with a button where the taps land, built after the fade node.
        Node* panel = canvas->CreateChild("NewPanel");
        panel->SetSize({400, 200});
        panel->AddComponent<Image>();
        panel->AddComponent<Button>()->onClick().AddListener([&] { ++newClicks; });
    });
    // Blocking starts with Show itself, before any time has passed, so a quick second tap cannot
    // reach the old screen while the mask is still nearly clear.
    EXPECT_TRUE(mask->raycastTarget());
    EXPECT_EQ(canvas->children().back().get(), fade->node());

    game.Tap(Vec2{0, 0});  // reaches nothing: the mask takes it
    EXPECT_EQ(clicks, 0);
    game.Advance(0.2f);
    EXPECT_FALSE(ran);
    EXPECT_GT(mask->alpha(), 0.5f);
    game.Advance(0.12f);
    EXPECT_TRUE(ran);
    EXPECT_FLOAT_EQ(alphaDuringAction, 1.f);
    // Above the new screen while it fades out: it hides it and takes its taps.
    EXPECT_EQ(canvas->children().back().get(), fade->node());
    // The tap point now has both the old button and the new one under it, so the sum of the two
    // counters must stay 0.
    game.Tap(Vec2{0, 0});
    EXPECT_EQ(clicks + newClicks, 0);

    game.Advance(0.3f);
    EXPECT_FLOAT_EQ(mask->alpha(), 0.f);
    EXPECT_FALSE(mask->raycastTarget());
    // Still above the panel the action built, transparent, and letting taps through.
    EXPECT_EQ(canvas->children().back().get(), fade->node());
    game.Tap(Vec2{0, 0});
    EXPECT_EQ(newClicks, 1);
    EXPECT_EQ(clicks, 0) << "the new screen's button is in front";
}

// The second Show comes 0.1 s into the first fade. At 0.6 s both actions have run once, but the
// second fade is only 0.5 s old and still uncovering. At 0.8 s it is 0.7 s old and done. The end
// of the first fade must therefore not switch the mask's blocking off for the second.
TEST_F(FadeTest, ASecondFadeDuringTheFirstRunsToo) {
    int first = 0, second = 0;
    fade->Show([&] { ++first; });
    game.Advance(0.1f);
    fade->Show([&] { ++second; });
    game.Advance(0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The first transition has ended, the second still uncovers: touches stay blocked until it ends.
    EXPECT_TRUE(mask->raycastTarget());
    game.Advance(0.2f);
    EXPECT_FALSE(mask->raycastTarget());
    EXPECT_FLOAT_EQ(mask->alpha(), 0.f);
}

TEST_F(FadeTest, WithoutAnActionTheFadeStillRuns) {
    fade->Show(nullptr);
    game.Advance(0.7f);
    EXPECT_FLOAT_EQ(mask->alpha(), 0.f);
    EXPECT_FALSE(mask->raycastTarget());
}

// Provides an inactive template bar at y 1030 that the handler copies for each toast, plus a sound
// manager that knows the one clip "Ding". The template is a child of the same host as the toasts,
// so counting toasts has to leave it out.
class ToastTest : public testing::ShellTest {
protected:
    void SetUp() override {
        host = game.root()->CreateChild("MessageCanvas");
        bar = host->CreateChild("MessageBar");
        bar->SetActive(false);
        bar->SetLocalPosition({0, 1030});
        bar->AddComponent<Image>();
        Text* text = bar->CreateChild("Text")->AddComponent<Text>();
        text->SetColor(Color::FromBytes(0xFF, 0xF6, 0xE5));
        handler = host->AddComponent<MessageHandler>();
        handler->messageBar = bar;

        Node* sound = game.root()->CreateChild("Sound");
        sound->AddComponent<SoundChannel>();
        SoundManager* manager = new SoundManager;
        manager->audioClips = {"Ding"};
        // The node takes ownership of the manager through the unique_ptr, so the raw pointer must
        // not be deleted here.
        sound->AddComponent(std::unique_ptr<Component>(manager));
        // This flag is static and shared beyond the fixture; the ring test depends on it being on.
        Common::isSound = true;
    }
    // Toasts alive now (the template excluded).
    size_t Toasts() const {
        // Dying nodes are skipped because a destroyed node can stay in the child list until the
        // frame ends.
        size_t n = 0;
        for (const auto& c : host->children())
            if (c.get() != bar && !c->isDying()) ++n;
        return n;
    }

    Node* host = nullptr;
    Node* bar = nullptr;
    MessageHandler* handler = nullptr;
};

// Traces the whole life of a toast from y 1030: 680 at 0.3 s (overshoot of 350), 778 at 0.5 s
// (settled at 252 below the start), still 778 at 2.45 s, above 878 at 2.6 s on the way up, and
// destroyed by 2.75 s.
TEST_F(ToastTest, SlidesDownSettlesWaitsAndGoesBackUp) {
    Node* toast = handler->Show("Saved");
    ASSERT_TRUE(toast);
    // The Ref turns false once the node is destroyed, so the later checks go through it and not
    // through the raw pointer, which dangles by then.
    Ref<Node> ref = toast;
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(toast->GetComponentInChildren<Text>()->text(), "Saved");
    EXPECT_FLOAT_EQ(toast->position().y, 1030);
    game.Advance(0.3f);
    EXPECT_NEAR(toast->position().y, 1030 - 350, 0.01);
    game.Advance(0.2f);
    EXPECT_NEAR(toast->position().y, 1030 - 252, 0.01);
    game.Advance(1.95f);
    EXPECT_NEAR(toast->position().y, 1030 - 252, 0.01);
    game.Advance(0.15f);  // 2.6 s: on its way back up
    ASSERT_TRUE(ref);
    EXPECT_GT(ref->position().y, 1030 - 252 + 100);
    game.Advance(0.15f);
    EXPECT_FALSE(ref);  // 2.7 s in all, then destroyed
    EXPECT_TRUE(bar->activeSelf() == false);
}

// The second toast starts at 1.0 s. Both live at 1.5 s; at 2.8 s the first is gone while the
// second is 1.8 s old; at 3.8 s the second is 2.8 s old and gone too. Each copy thus keeps its own
// clock.
TEST_F(ToastTest, TwoToastsLiveAndDieIndependently) {
    Ref<Node> first = handler->Show("one");
    game.Advance(1.f);
    Ref<Node> second = handler->Show("two");
    game.Advance(0.5f);
    EXPECT_EQ(Toasts(), 2u);
    game.Advance(1.3f);  // 2.8 s after the first
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    game.Advance(1.f);
    EXPECT_FALSE(second);
}

TEST_F(ToastTest, ColouredToastRingsAndTintsItsText) {
    audio.ClearCalls();
    Node* toast = handler->Show("Reward!", Color::FromBytes(255, 235, 4));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->GetComponentInChildren<Text>()->color(), Color::FromBytes(255, 235, 4));
    auto shots = audio.CallsOf(NullAudioBackend::Op::PlayOneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "Ding");
    // The template keeps its own colour.
    EXPECT_EQ(bar->GetComponentInChildren<Text>(true)->color(), Color::FromBytes(0xFF, 0xF6, 0xE5));
}

TEST_F(ToastTest, KeyWShowsTheTestToastInYellow) {
    game.Frames(1);
    game.PressKey(Key::W);
    // Must hold before the last child is read below, since with no toast the last child would be
    // the template.
    ASSERT_EQ(Toasts(), 1u);
    Text* text = host->children().back()->GetComponentInChildren<Text>();
    EXPECT_EQ(text->text(), "测试");
    EXPECT_EQ(text->color(), Color::FromBytes(255, 235, 4));
}

class ButtonEffectsTest : public testing::ShellTest {};

TEST_F(ButtonEffectsTest, GradientFadesChildrenInAndRunsItsCallbackOnce) {
    Node* holder = game.root()->CreateChild("Buttons");
    // The holder stays inactive while its children get their colours and the callback is set, so
    // that the SetActive(true) below is what starts the fade.
    holder->SetActive(false);
    Image* image = holder->CreateChild("Menu")->AddComponent<Image>();
    image->SetColor({1, 0, 0, 1});
    Text* text = holder->CreateChild("Label")->AddComponent<Text>();
    // The half-transparent alpha checks that the fade ends at the graphic's own colour and not at
    // full opacity.
    text->SetColor({0, 0, 1, 0.5f});
    BtnGradient* gradient = holder->AddComponent<BtnGradient>();
    int ended = 0;
    gradient->SetAnimEndCallBack([&] { ++ended; });

    holder->SetActive(true);
    EXPECT_EQ(image->color(), Color::Clear());
    EXPECT_EQ(text->color(), Color::Clear());
    game.Advance(0.5f);
    EXPECT_GT(image->color().a, 0.f);
    EXPECT_EQ(ended, 0);
    game.Advance(0.55f);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(text->color(), Color(0, 0, 1, 0.5f));
    EXPECT_EQ(ended, 1);
    // The stored callback is emptied after it has run, which is why showing the holder again
    // leaves the count at 1.
    EXPECT_FALSE(gradient->_action);

    // Shown again: faded in again, the callback does not come back by itself.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(image->color(), Color::Clear());
    game.Advance(1.1f);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(ended, 1);

    // Hidden before the fade ends: colours back at once, the new callback stays armed for next time.
    gradient->SetAnimEndCallBack([&] { ended += 10; });
    holder->SetActive(false);
    holder->SetActive(true);
    game.Advance(0.4f);
    // Hidden at 0.4 s, before the end. The original colours must return now, or the next showing
    // would take the half-faded ones as its target.
    holder->SetActive(false);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
    game.Advance(1.f);
    EXPECT_EQ(ended, 1);
    holder->SetActive(true);
    game.Advance(1.1f);
    EXPECT_EQ(ended, 11);
}

// One cycle lasts 0.9 s: up to 1.1 at 0.3 s, down to 0.9 at 0.6 s, back to 1 at 0.9 s. The last
// three samples repeat the first three to show that it loops.
TEST_F(ButtonEffectsTest, ShockPulsesForever) {
    Node* button = game.root()->CreateChild("Start");
    button->AddComponent<BtnShockAnim>();
    const float at[] = {0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f};
    const float expected[] = {1.1f, 0.9f, 1.f, 1.1f, 0.9f, 1.f};
    float t = 0;
    for (size_t i = 0; i < std::size(at); ++i) {
        // The table holds absolute times, so each step advances by the difference, for example 0.6
        // - 0.3 = 0.3 s.
        game.Advance(at[i] - t);
        t = at[i];
        EXPECT_NEAR(button->localScale().x, expected[i], 0.02f) << "at " << at[i];
    }
}

TEST_F(ButtonEffectsTest, ClickSoundOnButtonsOnly) {
    Node* sound = game.root()->CreateChild("Sound");
    SoundManager* manager = new SoundManager;
    manager->audioClips = {"Btn"};
    sound->AddComponent(std::unique_ptr<Component>(manager));
    Common::isSound = true;

    Node* button = game.root()->CreateChild("Start");
    button->SetSize({200, 100});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    button->AddComponent<BtnClickSound>();
    Node* plain = game.root()->CreateChild("Plain");
    plain->AddComponent<BtnClickSound>();  // nothing to hook: nothing happens

    // Drops the calls recorded during setup, so the single shot counted below comes from the tap.
    audio.ClearCalls();
    game.Tap(button);
    auto shots = audio.CallsOf(NullAudioBackend::Op::PlayOneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "Btn");
}

}  // namespace
}  // namespace ts
