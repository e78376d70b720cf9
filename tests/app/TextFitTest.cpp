// Every label a player can see fits its box, in the languages whose labels run longest (French,
// German, Portuguese and Russian words, Japanese and Arabic glyphs), measured in the shipped fonts
// by the headless renderer that the screens fit their texts with. Each screen is opened as a player
// opens it, the stage windows and the mini-game guides included, and checked once its animations
// have settled.
#include <gtest/gtest.h>

#include "core/base/TextFit.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "tests/support/RenderedLanguage.h"
#include "tests/support/ScreenTour.h"

namespace ts::testing {
namespace {

class TextFitTest : public RenderedLanguageTest<ScreenTourTest> {
protected:
    TextFitTest() : RenderedLanguageTest(TS_DATA_DIR) {}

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
};

TEST_P(TextFitTest, EveryLabelOfEveryScreenFitsItsBox) {
    ASSERT_TRUE(renderer) << "no headless renderer";
    TourEveryScreen([this](const std::string& screen, Node* under) { Check(screen, under); });
}

INSTANTIATE_TEST_SUITE_P(LongestLabels, TextFitTest,
                         ::testing::Values(DeviceLanguage::French, DeviceLanguage::German,
                                           DeviceLanguage::Portuguese, DeviceLanguage::Russian,
                                           DeviceLanguage::Japanese, DeviceLanguage::Arabic),
                         LanguageCaseName);

}  // namespace
}  // namespace ts::testing
