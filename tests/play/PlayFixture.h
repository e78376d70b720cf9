#pragma once
// The main mode's tests play the shipped game headless (the harness of tests/support/ShippedGame.h)
// and open the stage screen: a stage drawn by its number of differences, its spots found or missed,
// its countdown ticked down.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CoreComponents.h"
#include "core/UIPanelName.h"
#include "core/base/Common.h"
#include "core/base/NotificationCenter.h"
#include "core/base/PictureHistory.h"
#include "core/base/ShellHooks.h"
#include "core/base/UIFactory.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/host/FakeClock.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/FakeNetwork.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/render/RenderComponents.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/PrefsStore.h"
#include "platform/time/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/DailyGamePanelBase.h"
#include "play/GuideManager.h"
#include "play/LevelItem.h"
#include "play/PlayComponents.h"
#include "play/ZelGamePanel.h"
#include "services/AdsManager.h"
#include "services/HostCore.h"
#include "services/ServiceComponents.h"
#include "services/SoundChannel.h"
#include "tests/support/ShippedGame.h"

namespace ts::testing {

// A point between the corners `low` and `high` of a picture that lies 30 units clear of every
// difference spot, searched on a grid; a test failure when there is none.
inline Vec2 PointOffTheSpots(const LevelItem* item, Vec2 low, Vec2 high) {
    for (float fy = 0.1f; fy < 1; fy += 0.1f) {
        for (float fx = 0.1f; fx < 1; fx += 0.05f) {
            const Vec2 p{low.x + (high.x - low.x) * fx, low.y + (high.y - low.y) * fy};
            bool clear = true;
            for (const Ref<Button>& b : item->buttons) {
                Vec2 c[4];
                b->node()->WorldCorners(c);
                if (p.x > c[0].x - 30 && p.x < c[2].x + 30 && p.y > c[0].y - 30 && p.y < c[2].y + 30)
                    clear = false;
            }
            if (clear) return p;
        }
    }
    ADD_FAILURE() << "no free point on the picture";
    return {};
}

class PlayTest : public ShippedGameTest {
protected:
    explicit PlayTest(PrefsStore* store = nullptr) : ShippedGameTest(TS_DATA_DIR, store) {}

    // Builds "GamePanel" as the menu's start button does (without its fade) and lets it start. With
    // `spots` > 0 the drawn stage is the first one (in category order) with that many differences.
    void OpenStage(int spots = 0) {
        if (spots > 0) QueueStage(spots);
        ASSERT_TRUE(UIFactory::instance);
        panelNode = UIFactory::instance->CreateUI(UIPanelName::Game, canvas);
        game().Frames(1);
        panel = panelNode->GetComponent<ZelGamePanel>();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->item1 && panel->item2);
        if (spots > 0) {
            ASSERT_EQ(static_cast<int>(panel->item1->buttons.size()), spots);
        }
    }

    // Queues the draw of the first stage with `spots` differences.
    void QueueStage(int spots) {
        const auto [key, number] = StageWithSpots(spots);
        ASSERT_GE(key, 0) << "no stage with " << spots << " differences in the data folder";
        random.queued = {key, number};
        // Dealt even when it was played a moment ago: the recent-pictures rule would skip it.
        PrefsStore::Current().DeleteKey(PictureHistory::kPrefsKey);
    }

    std::pair<int, int> StageWithSpots(int spots) {
        static const char* kKeys[] = {"animal", "building", "cartoon", "house", "scenery"};
        static std::map<int, std::pair<int, int>> known;  // the data folder does not change during a run
        if (auto it = known.find(spots); it != known.end()) return it->second;
        for (int k = 0; k < 5; ++k) {
            for (int n = 1; n <= 50; ++n) {
                Bundle b = assets.Open(std::string(kKeys[k]) + "_" + std::to_string(n) + ".ab");
                TemplatePtr t = b.LoadTemplate(std::to_string(n));
                int count = 0;
                for (Button* button : t->GetComponentsInChildren<Button>(true))
                    if (button->node()->name().find("Round") != std::string::npos) ++count;
                if (count == spots) return known[spots] = {k, n};
            }
        }
        return {-1, -1};
    }

    // One countdown tick: steps frames until the elapsed time changes (or two seconds passed).
    void Tick() {
        const int before = panel->_currentTime;
        for (int i = 0; i < 120 && panel->_currentTime == before; ++i) game().Frames(1);
    }
    // Ticks until `left` seconds remain on the clock.
    void RunDownTo(int left) {
        for (int i = 0; i < 400 && panel->RemainingTime() > left; ++i) Tick();
        ASSERT_EQ(panel->RemainingTime(), left);
    }

    // Quits and starts the game again over the same preferences: a new world, the start scene, and
    // every switch back to its launch value.
    void Restart(const std::function<void()>& whileStopped = {}) {
        NewSession(whileStopped);
        panelNode = nullptr;
        panel = nullptr;
        StartGame();
    }

    Node* Find(std::string_view path) const { return panelNode->Find(path); }
    Button* Spot(LevelItem* item, size_t i) const { return item->buttons.at(i).get(); }
    static bool Found(const Button* spot) {
        return spot->node()->GetComponent<Image>()->color() == Color::White();
    }
    std::string TimeText() const { return panel->timeText->text(); }
    Color TimeColor() const { return panel->timeText->color(); }

    void TapSpot(LevelItem* item, size_t i) { game().Tap(Spot(item, i)->node()); }
    // A point of the picture that lies on no difference spot.
    Vec2 MissPoint(LevelItem* item) const {
        // Inside the frame too: a zoomed picture is clipped to it.
        Vec2 pc[4], fc[4];
        item->node()->WorldCorners(pc);
        item->node()->parent()->WorldCorners(fc);
        return PointOffTheSpots(item, {std::max(pc[0].x, fc[0].x), std::max(pc[0].y, fc[0].y)},
                                {std::min(pc[2].x, fc[2].x), std::min(pc[2].y, fc[2].y)});
    }
    // Finds every difference in the plain picture, half a second apart.
    void FindAll(LevelItem* item) {
        for (size_t i = 0; i < item->buttons.size(); ++i) {
            TapSpot(item, i);
            game().Advance(0.5f);
        }
    }

    Node* panelNode = nullptr;
    ZelGamePanel* panel = nullptr;
};

}  // namespace ts::testing
