// Every label a player can see fits its box, in the languages whose labels run longest (French,
// German, Portuguese and Russian words, Japanese and Arabic glyphs), measured in the shipped fonts
// by the headless renderer that the screens fit their texts with. Each screen is opened as a player
// opens it, the stage windows and the mini-game guides included, and checked once its animations
// have settled.
#include <gtest/gtest.h>

#include "achievements/AchieveCompletePanel.h"
#include "achievements/AchievementDataHandler.h"
#include "achievements/AchievementType.h"
#include "core/InitPanel.h"
#include "core/UIPanelName.h"
#include "core/base/Common.h"
#include "core/base/TextFit.h"
#include "core/base/UIFactory.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/SceneLoader.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/GameWin.h"
#include "play/LevelItem.h"
#include "play/ZelGamePanel.h"
#include "services/AdsManager.h"
#include "tests/support/ShippedGame.h"

namespace ts::testing {
namespace {

class TextFitTest : public ShippedGameTest, public ::testing::WithParamInterface<DeviceLanguage> {
protected:
    TextFitTest() : ShippedGameTest(TS_DATA_DIR) {
        RendererOptions options;
        options.headless = true;
        options.fontFolder = DataPath("Fonts");
        renderer = SdlRenderer::Create(options);
        previous = Renderer::SetCurrent(renderer.get());
        locale.Set(GetParam());
        AchievementDataHandler::ResetForTests();
    }
    ~TextFitTest() override {
        session.reset();  // the screens go while their renderer is still current
        Renderer::SetCurrent(previous);
        AchievementDataHandler::ResetForTests();
    }

    // Every visible label of the scene (or of one window of it), measured at its size as it is drawn.
    void Check(const std::string& screen, Node* under = nullptr) {
        SCOPED_TRACE(screen);
        int seen = 0;
        for (Text* text : (under ? under : game().root())->GetComponentsInChildren<Text>()) {
            if (!text->isActiveAndEnabled() || text->text().empty() || text->drawColor().a <= 0) continue;
            ++seen;
            const Vec2 box = text->node()->size();
            TextExtent extent;
            ASSERT_TRUE(
                renderer->MeasureText(text->text(), text->fontSize(), text->wrap() ? int(box.x) : 0, extent))
                << text->node()->Path();
            EXPECT_TRUE(TextFits(extent, box, text->wrap()))
                << text->node()->Path() << " \"" << text->text() << "\" at size " << text->fontSize() << ": "
                << extent.width << " x " << extent.height << " (" << extent.lines << " lines) in a box of "
                << box.x << " x " << box.y;
        }
        EXPECT_GT(seen, 0) << "no label shows";
    }

    void Tap(Node* node, float settle = 1.f) {
        ASSERT_TRUE(node);
        ASSERT_TRUE(game().Tap(node)) << node->Path();
        game().Advance(settle);
    }
    void Tap(const std::string& path, float settle = 1.f) {
        Node* node = canvas->Find(path);
        ASSERT_TRUE(node) << path;
        Tap(node, settle);
    }
    InitPanel* Tabs() { return FindObjectOfType<InitPanel>(); }

    std::unique_ptr<SdlRenderer> renderer;
    Renderer* previous = nullptr;
};

TEST_P(TextFitTest, EveryLabelOfEveryScreenFitsItsBox) {
    ASSERT_TRUE(renderer) << "no headless renderer";
    StartGame();
    game().Advance(1.f);
    Check("menu");
    Tap("MenuPanel(Clone)/Settings");
    Check("settings");
    Tap("SetPanel(Clone)/Quit");

    Tap(Tabs()->_challengeButton->node());
    Check("calendar");
    Tap("DailyChallengesPanel(Clone)/Trophies");
    Check("trophies");
    Tap("TrophyPanel(Clone)/Quit");
    Tap("DailyChallengesPanel(Clone)/Start", 1.5f);
    Check("daily stage");
    Tap("DailyGamePanel(Clone)/TopBar/Back");
    Check("daily quit confirmation");
    Tap("DailyGamePanel(Clone)/Tip/window/Quit", 1.5f);

    Tap(Tabs()->_achieveButton->node());
    Check("achievements");

    // The mini-game hub, and each game's guide with its title (a first visit shows it), its board in
    // play with the top bar, and its result.
    Tap(Tabs()->_mainMenuButton->node());
    Tap("MenuPanel(Clone)/Mini");
    Check("mini-game hub");
    for (const std::string& name : Common::GetMiniGameNames()) {
        Tap("MiniGamePanel(Clone)/Cards/" + name);
        Check(name + " guide", canvas->Find(name + "(Clone)/Guide"));
        Tap(name + "(Clone)/Guide/Button", 0.1f);
        Check(name + " in play", canvas->Find(name + "(Clone)"));
        Tap(name + "(Clone)/TopBar/SkipButton", 0.1f);
        Check(name + " result", canvas->Find(name + "(Clone)/ResultPanel"));
        Tap(name + "(Clone)/ResultPanel/Continue");
    }
    Tap("MiniGamePanel(Clone)/Back");

    // The main stage and each of its windows.
    Tap(Tabs()->_mainMenuButton->node());
    Node* stage = UIFactory::instance->CreateUI(UIPanelName::Game, canvas);
    game().Advance(1.f);
    auto* panel = stage->GetComponent<ZelGamePanel>();
    ASSERT_TRUE(panel && panel->item1);
    Check("stage");
    Tap(stage->Find("TopBar/Pause"));
    Check("pause");
    Tap(stage->Find("Pause/window/Continue"));
    Tap(stage->Find("TopBar/Back"));
    Check("quit confirmation");
    Tap(stage->Find("Tip/window/Continue"));
    for (const Ref<Button>& spot : panel->item1->buttons) Tap(spot->node(), 0.5f);
    game().Advance(4.5f);
    Check("win, with the rating prompt");
    Tap(stage->Find("Win/RateWindow(Clone)/window/Close"));
    Tap(stage->GetComponentInChildren<GameWin>()->_menuButton->node(), 2.f);

    // A completed achievement shows when the next screen has faded in.
    AchievementDataHandler::instance().SaveTypeInfo(AchievementType::Zel1);
    Tap(Tabs()->_achieveButton->node(), 2.f);
    auto* done = FindObjectOfType<AchieveCompletePanel>();
    ASSERT_TRUE(done) << "no achievement pop-up";
    Check("achievement complete");
    Tap(done->_closeButton->node());

    // A second stage, left to run out of time.
    Node* second = UIFactory::instance->CreateUI(UIPanelName::Game, canvas);
    Node* over = second->Find("GameOver");
    for (int s = 0; s < 600 && !over->activeInHierarchy(); ++s) game().Advance(1.f);
    ASSERT_TRUE(over->activeInHierarchy()) << "the time never ran out";
    game().Advance(1.f);
    Check("game over");

    UIFactory::instance->ShowAdTip();
    game().Advance(0.5f);
    Check("ad tip");
}

INSTANTIATE_TEST_SUITE_P(LongestLabels, TextFitTest,
                         ::testing::Values(DeviceLanguage::French, DeviceLanguage::German,
                                           DeviceLanguage::Portuguese, DeviceLanguage::Russian,
                                           DeviceLanguage::Japanese, DeviceLanguage::Arabic),
                         [](const auto& language) {
                             return std::string(DeviceLanguageName(language.param));
                         });

}  // namespace
}  // namespace ts::testing
