/*
 * Drives the game from screen to screen with injected taps and hands each settled screen to the
 * caller's check. Both Tap forms end in the node one, which taps and then lets game time run so
 * that transitions finish before the next step. The tour is one long sequence: a step finds its
 * nodes on the screen the step before left open, so adding, dropping or moving one affects those
 * after it. Paths start at the canvas, which StartGame sets, so nothing can be tapped before that
 * call.
 */
#include "tests/support/ScreenTour.h"

#include "achievements/AchieveCompletePanel.h"
#include "achievements/AchievementDataHandler.h"
#include "achievements/AchievementType.h"
#include "core/InitPanel.h"
#include "core/UIPanelName.h"
#include "core/base/Common.h"
#include "core/base/UIFactory.h"
#include "platform/assets/DataFetch.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "play/GameWin.h"
#include "play/LevelItem.h"
#include "play/ZelGamePanel.h"

namespace ts::testing {

// The null check comes first because the second assertion prints the node's path. Either failure
// returns before the settling time is run. `settle` is game time: the default of one second is 60
// frames of 1/60 s.
void ScreenTourTest::Tap(Node* node, float settle) {
    ASSERT_TRUE(node);
    ASSERT_TRUE(game().Tap(node)) << node->Path();
    game().Advance(settle);
}

// The path is looked up at the moment of the tap, so the window it names must already have been
// opened by an earlier step. A miss is reported here with its path, which the node form could not
// print.
void ScreenTourTest::Tap(const std::string& path, float settle) {
    Node* node = canvas->Find(path);
    ASSERT_TRUE(node) << path;
    Tap(node, settle);
}

InitPanel* ScreenTourTest::Tabs() {
    return FindObjectOfType<InitPanel>();
}

void ScreenTourTest::TourEveryScreen(const ScreenCheck& check) {
    StartGame();
    game().Advance(1.f);
    check("menu", nullptr);
    Tap("MenuPanel(Clone)/Settings");
    check("settings", nullptr);
    Tap("SetPanel(Clone)/Quit");

    Tap(Tabs()->_challengeButton->node());
    check("calendar", nullptr);
    Tap("DailyChallengesPanel(Clone)/Trophies");
    check("trophies", nullptr);
    Tap("TrophyPanel(Clone)/Quit");
    Tap("DailyChallengesPanel(Clone)/Start", 1.5f);
    check("daily stage", nullptr);
    Tap("DailyGamePanel(Clone)/TopBar/Back");
    check("daily quit confirmation", nullptr);
    Tap("DailyGamePanel(Clone)/Tip/window/Quit", 1.5f);

    Tap(Tabs()->_achieveButton->node());
    check("achievements", nullptr);

    // The mini-game hub, and each game's guide with its title (a first visit shows it), its board in
    // play with the top bar, and its result.
    Tap(Tabs()->_mainMenuButton->node());
    Tap("MenuPanel(Clone)/Mini");
    check("mini-game hub", nullptr);
    // Each name is used three ways: as the card's node in the hub, as the screen's node with
    // "(Clone)" added, and as the label given to the check. Continue on the result has to lead
    // back to the hub, because the next round taps a card there.
    for (const std::string& name : Common::GetMiniGameNames()) {
        Tap("MiniGamePanel(Clone)/Cards/" + name);
        check(name + " guide", canvas->Find(name + "(Clone)/Guide"));
        // Six frames are enough here, and the board is looked at while play has barely begun.
        Tap(name + "(Clone)/Guide/Button", 0.1f);
        check(name + " in play", canvas->Find(name + "(Clone)"));
        Tap(name + "(Clone)/TopBar/SkipButton", 0.1f);
        check(name + " result", canvas->Find(name + "(Clone)/ResultPanel"));
        Tap(name + "(Clone)/ResultPanel/Continue");
    }
    Tap("MiniGamePanel(Clone)/Back");

    // The main stage and each of its windows.
    Tap(Tabs()->_mainMenuButton->node());
    // The stage is created straight through the factory, and its node is kept, so the lookups
    // below are relative to this stage and need no "(Clone)" name in front.
    Node* stage = UIFactory::instance->CreateUI(UIPanelName::Game, canvas);
    game().Advance(1.f);
    auto* panel = stage->GetComponent<ZelGamePanel>();
    // item1 is needed further down: its buttons are the spots that win the stage.
    ASSERT_TRUE(panel && panel->item1);
    check("stage", nullptr);
    Tap(stage->Find("TopBar/Pause"));
    check("pause", nullptr);
    Tap(stage->Find("Pause/window/Continue"));
    Tap(stage->Find("TopBar/Back"));
    check("quit confirmation", nullptr);
    Tap(stage->Find("Tip/window/Continue"));
    // Tapping every button of item1 finishes the stage. The wait after the loop gives the win
    // window and its rating prompt time to appear, and the prompt has to be closed before the win
    // window is checked alone.
    for (const Ref<Button>& spot : panel->item1->buttons) Tap(spot->node(), 0.5f);
    game().Advance(4.5f);
    check("win, with the rating prompt", nullptr);
    Tap(stage->Find("Win/RateWindow(Clone)/window/Close"));
    check("win", nullptr);
    Tap(stage->GetComponentInChildren<GameWin>()->_menuButton->node(), 2.f);

    // A completed achievement shows when the next screen has faded in.
    AchievementDataHandler::instance().SaveTypeInfo(AchievementType::Zel1);
    Tap(Tabs()->_achieveButton->node(), 2.f);
    auto* done = FindObjectOfType<AchieveCompletePanel>();
    ASSERT_TRUE(done) << "no achievement pop-up";
    check("achievement complete", nullptr);
    Tap(done->_closeButton->node());

    // A second stage, left to run out of time.
    Node* second = UIFactory::instance->CreateUI(UIPanelName::Game, canvas);
    Node* over = second->Find("GameOver");
    // Nobody taps, so the stage's time runs down in steps of one second, for at most 600 steps or
    // ten minutes of game time. The loop stops as soon as the GameOver node shows, and the
    // assertion after it tells that from reaching the limit.
    for (int s = 0; s < 600 && !over->activeInHierarchy(); ++s) game().Advance(1.f);
    ASSERT_TRUE(over->activeInHierarchy()) << "the time never ran out";
    game().Advance(1.f);
    check("game over", nullptr);

    // A stage whose pictures are on their way, then failed to come (the browser's fetch), left by
    // its Menu button.
    {
        // Puts the file's state back when the block is left, also when an assertion returns early,
        // so the hold does not reach whatever runs next.
        struct Release {
            ~Release() { HoldDataFile(kSharedStagePictures, DataFetch::Here); }
        } release;
        // The hold is set before the stage is created, so the stage meets pictures that are still
        // being fetched.
        HoldDataFile(kSharedStagePictures, DataFetch::Fetching);
        Node* waiting = UIFactory::instance->CreateUI(UIPanelName::Game, canvas);
        game().Advance(1.f);
        ASSERT_TRUE(waiting->Find("StageFetch")->activeInHierarchy());
        check("stage pictures coming", nullptr);
        // The same waiting stage sees the state change from Fetching to Failed; it is not created
        // again.
        HoldDataFile(kSharedStagePictures, DataFetch::Failed);
        game().Advance(0.5f);
        check("stage pictures failed", nullptr);
        Tap(waiting->Find("StageFetch/window/Menu"), 1.5f);
    }

    UIFactory::instance->ShowAdTip();
    game().Advance(0.5f);
    check("ad tip", nullptr);
}

}  // namespace ts::testing
