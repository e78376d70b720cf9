// The mini-games' top bar holds its time, score and best score at the body size in every language:
// with four-digit scores, fitted in the shipped fonts by the headless renderer, no label is shrunk
// below the 40 units (about 14 dp on a phone) of body text, so none reads smaller than its neighbours.
#include <gtest/gtest.h>

#include "core/base/Common.h"
#include "minigames/MiniGame_Frame.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/Text.h"
#include "tests/support/RenderedLanguage.h"
#include "tests/support/ScreenTour.h"

namespace ts::testing {
namespace {

constexpr int kBodySize = 40;
constexpr int kLongScore = 9999;

class MiniGameTopBarTest : public RenderedLanguageTest<ScreenTourTest> {
protected:
    MiniGameTopBarTest() : RenderedLanguageTest(TS_DATA_DIR) {}
};

TEST_P(MiniGameTopBarTest, TimeScoreAndBestKeepTheBodySize) {
    ASSERT_TRUE(renderer) << "no headless renderer";
    int checked = 0;
    TourEveryScreen([&](const std::string& screen, Node* under) {
        if (!under || screen.size() < 8 || screen.compare(screen.size() - 8, 8, " in play") != 0) return;
        auto* frame = under->GetComponent<MiniGame::MiniGame_Frame>();
        ASSERT_TRUE(frame) << screen;
        // A long run: the score reaches four digits and is the best.
        PrefsStore::Current().SetInt(std::string(frame->settings().scoreKey), kLongScore - 1);
        frame->_score = kLongScore - frame->settings().points;
        frame->ScoreChange();
        for (const char* label : {"TopBar/Time/Text", "TopBar/Score/Text", "TopBar/Best/Text"}) {
            const Text* text = under->Find(label)->GetComponent<Text>();
            EXPECT_GE(text->fontSize(), kBodySize)
                << screen << ", " << DeviceLanguageName(language()) << ": " << label << " \"" << text->text()
                << "\" is fitted down to " << text->fontSize();
        }
        ++checked;
    });
    EXPECT_EQ(checked, static_cast<int>(Common::GetMiniGameNames().size()));
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, MiniGameTopBarTest, EveryLanguage(), LanguageCaseName);

}  // namespace
}  // namespace ts::testing
