// The desktop's toast for a hint asked for before its video loaded, on the shipped stage screen in
// languages whose message runs long or wraps (German, Russian and French words, Japanese and Arabic
// glyphs): in the player's language, its text within the pill with room around it, and the pill clear
// of the hint and zoom buttons it answers.
#include <gtest/gtest.h>

#include "core/UIPanelName.h"
#include "core/base/TextFit.h"
#include "core/base/UIFactory.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/DesktopHostCore.h"
#include "tests/support/RenderedLanguage.h"
#include "tests/support/ShippedGame.h"

namespace ts::testing {
namespace {

constexpr const char* kEnglishWording = "Advertisement loading, please try again later.";

Rect BoundsOf(const Node& n) {
    Vec2 c[4];
    n.WorldCorners(c);
    Rect r{c[0].x, c[0].y, 0, 0};
    float x1 = c[0].x, y1 = c[0].y;
    for (Vec2 p : c) {
        r.x = std::min(r.x, p.x), r.y = std::min(r.y, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    r.w = x1 - r.x, r.h = y1 - r.y;
    return r;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class ToastTest : public RenderedLanguageTest<ShippedGameTest> {
protected:
    ToastTest() : RenderedLanguageTest(TS_DATA_DIR) {}
};

TEST_P(ToastTest, TheAdLoadingToastHoldsItsTextInThePlayersLanguageClearOfTheStageButtons) {
    ASSERT_TRUE(renderer) << "no headless renderer";
    StartGame();
    game().Advance(1.f);
    Node* stage = UIFactory::instance->CreateUI(UIPanelName::Game, canvas);
    game().Advance(1.f);
    AdsManager::isLoaded = false;
    ASSERT_TRUE(game().Tap(stage->Find("BottomBar/Hint")));
    ASSERT_EQ(host.toasts.size(), 1u);
    const std::string& message = host.toasts[0];
    if (language() == DeviceLanguage::English)
        EXPECT_EQ(message, kEnglishWording);
    else
        EXPECT_NE(message, kEnglishWording) << "shown in English to a player of another language";

    DesktopHostCore::ShowBottomToast(message);
    game().Advance(0.3f);
    Node* toast = game().root()->Find(DesktopHostCore::kToastNodeName);
    ASSERT_TRUE(toast);
    Rect pill = BoundsOf(*toast);
    for (const char* end : {"Left", "Right"})
        if (Node* piece = toast->Find(end)) {
            const Rect r = BoundsOf(*piece);
            const float x1 = std::max(pill.x + pill.w, r.x + r.w);
            pill.x = std::min(pill.x, r.x);
            pill.w = x1 - pill.x;
        }
    const Text* text = toast->Find("Text")->GetComponent<Text>();
    const Rect box = BoundsOf(*text->node());
    TextExtent extent;
    ASSERT_TRUE(renderer->MeasureText(text->text(), text->fontSize(), text->wrap() ? int(box.w) : 0, extent));
    EXPECT_TRUE(TextFits(extent, {box.w, box.h}, text->wrap()))
        << extent.width << " x " << extent.height << " in a box of " << box.w << " x " << box.h;
    // Room around the text inside the pill's face (the picture's rounded ends and shadow included).
    EXPECT_GE(box.x - pill.x, 40.f) << "left";
    EXPECT_GE(pill.x + pill.w - (box.x + box.w), 40.f) << "right";
    EXPECT_GE(pill.y + pill.h - (box.y + box.h), 24.f) << "top";
    EXPECT_GE(box.y - pill.y, 24.f) << "bottom";
    EXPECT_LE(pill.w, 1080.f) << "the pill leaves the screen";
    for (const char* button : {"BottomBar/Hint", "BottomBar/Zoom"})
        EXPECT_FALSE(Overlap(pill, BoundsOf(*stage->Find(button)))) << "the toast covers " << button;
}

INSTANTIATE_TEST_SUITE_P(LongMessages, ToastTest,
                         ::testing::Values(DeviceLanguage::English, DeviceLanguage::German,
                                           DeviceLanguage::Russian, DeviceLanguage::French,
                                           DeviceLanguage::Japanese, DeviceLanguage::Arabic),
                         LanguageCaseName);

}  // namespace
}  // namespace ts::testing
