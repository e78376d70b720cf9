// The rhythm game over the shipped minigame.ab and its patterns: the play-back's timing and the taps
// it holds back, a pattern repeated right and one broken by a wrong tap, the tones with the sound
// switch off, the guide's first visit, and what follows the last pattern of the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/Common.h"
#include "minigames/rhythm/MiniGame_RhythmGame.h"
#include "tests/minigames/GameScreenFixture.h"

namespace ts::testing {
namespace {

using MiniGame::MiniGame_RhythmGame;

class RhythmGameTest : public GameScreenTest {
protected:
    // The tones played so far, by button index (the clip names are the buttons' own).
    std::vector<int> Tones() const {
        std::vector<int> found;
        for (const auto& call : audio.CallsOf(NullAudioBackend::Op::PlayOneShot))
            for (size_t b = 0; b < screen->_buttons.size(); ++b)
                if (call.clip.find(screen->_buttons[b]->_clip) != std::string::npos)
                    found.push_back(static_cast<int>(b));
        return found;
    }
    // Steps frame by frame for `seconds`, noting the time (from now) of each new tone.
    std::vector<float> ToneTimes(float seconds) {
        std::vector<float> times;
        size_t heard = Tones().size();
        for (float t = 0; t < seconds; t += TestGame::kFrame) {
            game().Frames(1);
            for (size_t n = Tones().size(); heard < n; ++heard) times.push_back(t + TestGame::kFrame);
        }
        return times;
    }
    void TapButton(int b) { ASSERT_TRUE(game().Tap(screen->_buttons.at(b)->node())); }
    // Plays pattern `index` from its start and waits until the buttons take taps.
    void StartPattern(int index) {
        screen->_index = index;
        screen->Init();
        game().Advance(1.1f + 0.6f * static_cast<float>(screen->CurrentPattern().clickOrder.size()));
        ASSERT_FALSE(screen->isAniming);
    }

    MiniGame_RhythmGame* screen = nullptr;
};

TEST_F(RhythmGameTest, PlayBackSoundsOneSecondInThenEveryPointSixAndHoldsTheTaps) {
    screen = Open<MiniGame_RhythmGame>("RhythmGame");
    ASSERT_TRUE(screen);
    ASSERT_GE(screen->_rhythmInfoInfos.size(), 30u) << "the shipped patterns";
    ASSERT_EQ(screen->_buttons.size(), 4u);
    // The first pattern plays as the screen opens.
    EXPECT_TRUE(screen->isAniming);
    game().Advance(2.5f);
    EXPECT_EQ(Tones(), screen->_rhythmInfoInfos[0].clickOrder);
    EXPECT_FALSE(screen->isAniming);

    screen->_index = 8;  // four taps
    const std::vector<int> pattern = screen->CurrentPattern().clickOrder;
    audio.ClearCalls();
    screen->Init();
    EXPECT_TRUE(screen->isAniming);
    TapButton(pattern[0]);  // held back: no tone, no marker
    const std::vector<float> times = ToneTimes(3.7f);
    ASSERT_EQ(times.size(), pattern.size());
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], 1.f + 0.6f * static_cast<float>(i), 0.04f) << i;
    EXPECT_EQ(Tones(), pattern);
    EXPECT_EQ(Markers(screen, true) + Markers(screen, false), 0);
    EXPECT_FALSE(screen->isAniming);  // 1 + 0.6 x 4 s after Init
}

TEST_F(RhythmGameTest, ARepeatedPatternScoresEachTapAndTheNextPlaysAWrongTapPlaysTheSameAgain) {
    screen = Open<MiniGame_RhythmGame>("RhythmGame");
    ASSERT_TRUE(screen);
    StartPattern(4);
    const std::vector<int> three = screen->CurrentPattern().clickOrder;
    ASSERT_EQ(three.size(), 3u);
    for (int b : three) TapButton(b);
    EXPECT_EQ(Markers(screen, true), 3);
    EXPECT_EQ(screen->_score, 6);
    EXPECT_EQ(screen->_index, 5);
    EXPECT_TRUE(screen->isAniming);
    const std::vector<int> next = screen->_rhythmInfoInfos[5].clickOrder;
    audio.ClearCalls();
    std::vector<float> times = ToneTimes(1.05f);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 1.f, 0.05f);
    EXPECT_EQ(Tones().front(), next.front());
    game().Advance(0.6f * static_cast<float>(next.size()));

    // A right first tap, a wrong second: its points stay, a wrong marker, a vibration, and the same
    // pattern from its first button.
    ASSERT_FALSE(screen->isAniming);
    TapButton(next[0]);
    TapButton((next[1] + 1) % 4);
    EXPECT_EQ(screen->_score, 8);
    EXPECT_EQ(Markers(screen, false), 1);
    EXPECT_EQ(host.vibrations, 1);
    EXPECT_EQ(screen->_index, 5);
    audio.ClearCalls();
    game().Advance(1.1f + 0.6f * static_cast<float>(next.size()));
    EXPECT_EQ(Tones(), next);
    EXPECT_EQ(prefs.GetInt("MINIGME_RHYTHMGAME_SCORE"), 8);
}

TEST_F(RhythmGameTest, TonesSoundWithTheSoundSwitchOff) {
    screen = Open<MiniGame_RhythmGame>("RhythmGame");
    ASSERT_TRUE(screen);
    Common::isSound = false;
    audio.ClearCalls();
    StartPattern(0);
    EXPECT_EQ(Tones(), screen->CurrentPattern().clickOrder);
    TapButton(screen->CurrentPattern().clickOrder[0]);
    EXPECT_EQ(Tones().size(), 3u);
    Common::isSound = true;
}

TEST_F(RhythmGameTest, FirstVisitPlaysNothingUntilTheGuideCloses) {
    screen = Open<MiniGame_RhythmGame>("RhythmGame", /*guideSeen=*/false);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->GuideShowing());
    audio.ClearCalls();
    game().Advance(3.f);
    EXPECT_TRUE(Tones().empty());
    ASSERT_TRUE(game().Tap(screen->_guide->Find("Button")));
    EXPECT_FALSE(screen->GuideShowing());
    EXPECT_TRUE(screen->isAniming);
    game().Advance(1.05f);
    EXPECT_EQ(Tones().size(), 1u);
}

TEST_F(RhythmGameTest, AfterTheLastPatternTheGameGoesOnWithLongerOnesOverTheSameButtons) {
    screen = Open<MiniGame_RhythmGame>("RhythmGame");
    ASSERT_TRUE(screen);
    const size_t shipped = screen->_rhythmInfoInfos.size();
    StartPattern(static_cast<int>(shipped) - 1);
    const size_t lastLength = screen->CurrentPattern().clickOrder.size();
    for (int b : std::vector<int>(screen->CurrentPattern().clickOrder)) TapButton(b);
    ASSERT_EQ(screen->_index, static_cast<int>(shipped));
    ASSERT_EQ(screen->_rhythmInfoInfos.size(), shipped + 1);

    // A new pattern one tap longer plays back; a wrong tap replays that very pattern.
    const std::vector<int> made = screen->_rhythmInfoInfos.back().clickOrder;
    EXPECT_EQ(made.size(), lastLength + 1);
    for (int b : made) {
        EXPECT_GE(b, 0);
        EXPECT_LT(b, 4);
    }
    audio.ClearCalls();
    game().Advance(1.1f + 0.6f * static_cast<float>(made.size()));
    EXPECT_EQ(Tones(), made);
    TapButton((made[0] + 1) % 4);
    audio.ClearCalls();
    game().Advance(1.1f + 0.6f * static_cast<float>(made.size()));
    EXPECT_EQ(Tones(), made);
    EXPECT_EQ(screen->_rhythmInfoInfos.size(), shipped + 1);

    // Completed, the next is longer still, up to the longest.
    for (int b : made) TapButton(b);
    EXPECT_EQ(screen->_rhythmInfoInfos.back().clickOrder.size(),
              std::min(lastLength + 2, MiniGame_RhythmGame::kLongestPattern));
}

}  // namespace
}  // namespace ts::testing
