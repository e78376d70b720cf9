// Pop-up windows: the pop-in and pop-out timings, dropped calls while animating, a Show during a
// pop-out, reopening right after a close, and a window without its "window" child.
#include <gtest/gtest.h>

#include "core/base/BaseWindow.h"
#include "tests/core/ShellFixture.h"

namespace ts {
namespace {

// Wired like the game's windows: pops in each time it becomes visible, and calls Hide from its
// hidden hook as the pause, game-over and ad notice windows do.
class TestWindow : public Cloneable<TestWindow, BaseWindow> {
protected:
    void OnEnable() override { Show(); }
    void OnDisable() override {
        BaseWindow::OnDisable();
        Hide();
    }
};

class BaseWindowTest : public testing::ShellTest {
protected:
    void SetUp() override {
        node = game.root()->CreateChild("PauseWindow");
        node->SetActive(false);
        card = node->CreateChild("window");
        window = node->AddComponent<TestWindow>();
    }
    float scale() const { return card->localScale().x; }

    Node* node = nullptr;
    Node* card = nullptr;
    TestWindow* window = nullptr;
};

TEST_F(BaseWindowTest, PopsInOverTwoStepsOfAFifthOfASecond) {
    node->SetActive(true);
    EXPECT_EQ(card->localScale(), Vec3(0, 0, 0));
    EXPECT_TRUE(window->_isAniming);
    game.Advance(0.1f);
    EXPECT_GT(scale(), 0.3f);
    EXPECT_LT(scale(), 1.1f);
    game.Advance(0.1f);
    EXPECT_NEAR(scale(), 1.1f, 0.02f);
    game.Advance(0.2f);
    game.Frames(1);
    EXPECT_FLOAT_EQ(scale(), 1.f);
    EXPECT_FALSE(window->_isAniming);
    EXPECT_EQ(node->localScale(), Vec3(1, 1, 1));  // only the card moves, never the backdrop
}

TEST_F(BaseWindowTest, HideEndsHiddenAndASecondPressIsDropped) {
    node->SetActive(true);
    game.Advance(0.5f);
    window->Hide();
    game.Advance(0.1f);
    window->Hide();  // the second press of the close button, within 0.4 s
    EXPECT_TRUE(node->activeSelf());
    game.Advance(0.2f);
    EXPECT_NEAR(scale(), 0.f, 0.35f);
    game.Advance(0.15f);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.f);
    // The hidden hook ran no second, invisible pop-out.
    EXPECT_FALSE(window->_isAniming);

    // Opened again a second later: a normal pop-in.
    game.Advance(1.f);
    node->SetActive(true);
    game.Advance(0.45f);
    EXPECT_TRUE(node->activeInHierarchy());
    EXPECT_FLOAT_EQ(scale(), 1.f);
}

TEST_F(BaseWindowTest, ReopenedTheMomentItClosedStaysOpen) {
    node->SetActive(true);
    game.Advance(0.5f);
    window->Hide();
    // Frame by frame until the pop-out hides the window, then open it at once.
    for (int i = 0; i < 60 && node->activeSelf(); ++i) game.Frames(1);
    ASSERT_FALSE(node->activeSelf());
    node->SetActive(true);
    game.Advance(0.6f);
    EXPECT_TRUE(node->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.f);
}

TEST_F(BaseWindowTest, ShowDuringAPopOutPopsTheWindowInAgain) {
    node->SetActive(true);
    game.Advance(0.5f);
    window->Hide();
    game.Advance(0.25f);
    window->Show();
    EXPECT_EQ(card->localScale(), Vec3(0, 0, 0));
    game.Advance(0.6f);
    EXPECT_TRUE(node->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.f);
    EXPECT_FALSE(window->_isAniming);
}

TEST_F(BaseWindowTest, ShowDuringAPopInIsDropped) {
    node->SetActive(true);
    game.Advance(0.3f);
    const float before = scale();
    window->Show();
    EXPECT_FLOAT_EQ(scale(), before);  // not restarted from 0
    game.Advance(0.2f);
    EXPECT_FLOAT_EQ(scale(), 1.f);
}

TEST_F(BaseWindowTest, HiddenDirectlyDuringAPopInOpensNormallyAfterwards) {
    node->SetActive(true);
    game.Advance(0.1f);
    node->SetActive(false);
    EXPECT_FALSE(window->_isAniming);
    node->SetActive(true);
    game.Advance(0.45f);
    EXPECT_FLOAT_EQ(scale(), 1.f);
}

TEST_F(BaseWindowTest, WithoutAWindowChildShowDoesNothingAndHideClosesAtOnce) {
    Node* bare = game.root()->CreateChild("Bare");
    BaseWindow* w = bare->AddComponent<BaseWindow>();
    w->Show();
    EXPECT_FALSE(w->_isAniming);
    EXPECT_TRUE(log.Has("Bare has no child \"window\""));
    w->Hide();
    EXPECT_FALSE(bare->activeSelf());
}

}  // namespace
}  // namespace ts
