// The two pop-ups of the ad business as the game ships them: the rate prompt of ui.ab (its texts, its
// buttons, the store page) and the ad notice window of the start scene (developer key E, continue).
// The rate prompt is also drawn headless in three languages into the build folder for review.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CoreComponents.h"
#include "core/base/Common.h"
#include "core/base/NotificationCenter.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/RecordingUrlOpener.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SdlRenderer.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "services/AdTipWindow.h"
#include "services/AndroidSdkCore.h"
#include "services/Language.h"
#include "services/LanguageKey.h"
#include "services/RateWindow.h"
#include "services/ServiceComponents.h"
#include "services/SoundChannel.h"
#include "tests/support/GameDoubles.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

class AdsWindowsTest : public ::testing::Test, public testing::DeviceDoubles {
protected:
    // MakeRegistry runs while assets is being initialised and fills registry, so registry must
    // stay declared before assets; the other way round it would be used before it is constructed.
    AdsWindowsTest() : assets(MakeRegistry()) {
        SetDataFolder(TS_DATA_DIR);
        SoundChannel::SetBackend(&audio);
    }
    // SoundChannel holds the backend beyond this fixture, so it is cleared while the base's audio
    // object still exists.
    ~AdsWindowsTest() override { SoundChannel::SetBackend(nullptr); }
    ComponentRegistry& MakeRegistry() {
        RegisterToolkitComponents(registry);
        RegisterRenderComponents(registry);
        RegisterCoreComponents(registry);
        RegisterServiceComponents(registry);
        InstallComponentLookup(registry);
        return registry;
    }

    // The rate prompt, built from ui.ab under a canvas as the win window builds it.
    RateWindow* BuildRateWindow() {
        // Every call adds another canvas with the same name, so callers reach the prompt through
        // the returned component and not by a path from the root.
        Node* canvas = game.root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
        Bundle ui = assets.Open("ui.ab");
        TemplatePtr t = ui.LoadTemplate("RateWindow");
        Node* panel = Instantiate(*t, canvas);
        return panel->GetComponent<RateWindow>();
    }
    static std::string TextOf(Node* n) {
        // A missing node or text gives a marker string, so the comparison fails with a readable
        // message instead of crashing on null.
        auto* t = n ? n->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }

    ComponentRegistry registry;
    AssetBundles assets;
    FakeAdSdk sdk;
    ScopedCurrent<AdSdk> useSdk{sdk};
    testing::TestGame game;  // last: its world goes first
};

TEST_F(AdsWindowsTest, TheRatePromptShowsItsTextsAndPopsIn) {
    RateWindow* rate = BuildRateWindow();
    ASSERT_NE(rate, nullptr);
    Node* window = rate->node()->Find("window");
    // No frame has run since the prompt was instantiated, so the texts must already be in place
    // when BuildRateWindow returns.
    EXPECT_EQ(TextOf(window->Find("Text")), Language::GetNativeLanguage(LanguageKey::GoToRate));
    EXPECT_EQ(TextOf(window->Find("Go")), Language::GetNativeLanguage(LanguageKey::Rate));
    EXPECT_EQ(TextOf(window->Find("Close")), Language::GetNativeLanguage(LanguageKey::Continue));
    EXPECT_EQ(window->localScale().x, 0.f) << "pops in from nothing";
    game.Advance(0.45f);
    EXPECT_FLOAT_EQ(window->localScale().x, 1.f);
}

TEST_F(AdsWindowsTest, RatingOpensTheStorePageAndClosesThePrompt) {
    struct Case {
        const char* button;
        bool opensStore;
    };
    for (const Case& c : {Case{"Go", true}, Case{"Close", false}}) {
        SCOPED_TRACE(c.button);
        RateWindow* rate = BuildRateWindow();
        game.Advance(0.45f);
        // The opener keeps its list over both rounds, so the count is taken relative to this
        // value: Go takes it from 0 to 1, and Close must leave it at 1.
        size_t opened = opener.Opened().size();
        Node* button = rate->node()->Find("window")->Find(c.button);
        game.Tap(button);
        game.Tap(button);  // a second press while it closes changes nothing
        // Closing is animated, so the prompt is expected to be inactive only after this time has
        // passed.
        game.Advance(0.45f);
        EXPECT_FALSE(rate->node()->activeSelf());
        ASSERT_EQ(opener.Opened().size(), opened + (c.opensStore ? 1 : 0));
        if (c.opensStore) {
            EXPECT_EQ(opener.Opened().back(), AndroidSdkCore::AppUrl);
        }
    }
}

TEST_F(AdsWindowsTest, TheRatePromptIsDrawnInEveryScript) {
    testing::Screenshots shots(TS_BINARY_DIR);
    ASSERT_TRUE(shots.renderer);
    struct Case {
        DeviceLanguage language;
        const char* name;
    };
    for (const Case& c :
         {Case{DeviceLanguage::English, "english"}, Case{DeviceLanguage::ChineseSimplified, "chinese"},
          Case{DeviceLanguage::Arabic, "arabic"}}) {
        // The language is set before the prompt is built, because that is when its texts are
        // filled in.
        locale.Set(c.language);
        RateWindow* rate = BuildRateWindow();
        game.Advance(0.45f);
        SurfacePtr shot = shots.renderer->Capture(*game.root());
        ASSERT_TRUE(shot);
        // The card's face at the centre is cream over the dimmed screen, not the backdrop.
        const auto* px = static_cast<const uint8_t*>(shot->pixels) + (960 + 200) * shot->pitch + 540 * 4;
        // The sample is column 540, row 1160, at four bytes a pixel: the middle of the 1080 wide
        // canvas and 200 rows below its centre. Two of its colour bytes must be bright.
        EXPECT_GT(px[0], 200) << c.name;
        EXPECT_GT(px[1], 200) << c.name;
        shots.Save(*game.root(), "RateWindow-" + std::string(c.name) + ".png");
        // The canvas is destroyed along with the prompt it holds, so the next language is not
        // drawn together with the previous one.
        game.world().Destroy(rate->node()->parent());
        game.Frames(1);
    }
}

TEST_F(AdsWindowsTest, TheAdNoticeOfTheStartSceneOpensWithEAndClosesAtOnce) {
    ASSERT_TRUE(LoadScene("scene.json", game.world(), assets));
    game.Frames(2);
    Node* tip = game.root()->Find("PopupCanvas/AdTipWindow");
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->GetComponent<AdTipWindow>(), nullptr);
    EXPECT_FALSE(tip->activeSelf());

    // The second round shows that the notice can be opened again after it was closed, and that it
    // is again moved in front.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        game.PressKey(Key::E);
        game.Frames(1);
        ASSERT_TRUE(tip->activeInHierarchy());
        // The last child is drawn over its siblings, so being in front means having the highest
        // child index.
        EXPECT_EQ(tip->parent()->child(tip->parent()->childCount() - 1), tip) << "in front of its siblings";
        EXPECT_EQ(TextOf(tip->Find("window/Desc")), Language::GetNativeLanguage(LanguageKey::AdTip));
        EXPECT_EQ(TextOf(tip->Find("window/Close")), Language::GetNativeLanguage(LanguageKey::Continue));
        game.Advance(0.45f);
        EXPECT_FLOAT_EQ(tip->Find("window")->localScale().x, 1.f);
        game.Tap(tip->Find("window/Close"));
        // No time is advanced after the tap: unlike the rate prompt, this window has no closing
        // animation to wait for.
        EXPECT_FALSE(tip->activeSelf()) << "continue closes the notice at once";
    }
}

}  // namespace
}  // namespace ts
