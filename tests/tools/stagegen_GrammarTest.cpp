// The scene grammar: each rule catches a small scene that breaks it, Conform mends what it can, and
// every shipped composition keeps the rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/stagegen/Grammar.h"
#include "tools/stagegen/Palette.h"
#include "tools/stagegen/Scene.h"
#include "tools/stagegen/Stage.h"

namespace ts::stagegen {
namespace {

class StagegenGrammar : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllKinds(); }

    // A summer pond: sky, meadow, and a pond in the middle of the meadow.
    static Scene Pond() {
        Scene s;
        s.theme = "animal/pond";
        s.palette.name = "summer";
        s.zones = {{kZoneSky, Box{0, 0, 1000, 200}},
                   {kZoneNearGround, Box{0, 200, 1000, 570}},
                   {kZoneWater, Box{300, 300, 700, 460}, true}};
        s.items.push_back(Put("duck", 500, 380, 90, 70));
        s.items.push_back(Put("tree", 150, 330, 120, 180));
        s.items.push_back(Put("rabbit", 850, 500, 70, 100));
        return s;
    }

    static Item Put(const std::string& kind, double x, double y, double w, double h) {
        Item it;
        it.kind = KindId(kind);
        it.x = x;
        it.y = y;
        it.w = w;
        it.h = h;
        it.c[0] = Hex(0x8C6A5A);
        return it;
    }
};

TEST_F(StagegenGrammar, EachRuleCatchesItsBrokenScene) {
    ASSERT_EQ(GrammarFaults(Pond()), std::vector<std::string>{});
    struct Case {
        const char* name;
        std::function<void(Scene&)> spoil;
        bool mended;  // Conform puts it right
    };
    const Case cases[] = {
        {"a tree in the middle of the pond",
         [](Scene& s) { s.items.push_back(Put("tree", 480, 400, 90, 140)); }, true},
        {"a rowboat on the meadow", [](Scene& s) { s.items.push_back(Put("rowboat", 850, 300, 90, 46)); },
         true},
        {"a teddy on a kitchen floor",
         [](Scene& s) {
             s.theme = "house/kitchen";
             s.zones.clear();
             s.items.push_back(Put("teddy", 400, 500, 80, 90));
         },
         true},
        {"tulips in the snow",
         [](Scene& s) {
             s.palette.name = "winter";
             s.items.push_back(Put("flower", 900, 540, 40, 70));
         },
         true},
        {"a pine hung with baubles in summer",
         [](Scene& s) {
             s.items[1].variant = 1;
             s.items[1].detail = 1;
         },
         true},
        {"a bird cut off by a tree",
         [](Scene& s) { s.items.insert(s.items.begin(), Put("birdfly", 150, 230, 50, 38)); }, true},
        {"three rockets where two is the most",
         [](Scene& s) {
             s.theme = "cartoon/space";
             for (double x : {100.0, 300.0, 900.0}) s.items.push_back(Put("rocket", x, 540, 60, 110));
         },
         true},
        {"three identical ducks",
         [](Scene& s) {
             s.items.push_back(Put("duck", 400, 350, 90, 70));
             s.items.push_back(Put("duck", 600, 420, 90, 70));
         },
         true},
        {"a snail as tall as the bear beside it",
         [](Scene& s) {
             s.items.push_back(Put("bear", 700, 540, 110, 140));
             s.items.push_back(Put("snail", 850, 545, 120, 100));
         },
         true},
        {"a square without its clock tower",
         [](Scene& s) {
             s.theme = "building/square";
             s.zones.resize(2);
         },
         false},
    };
    for (const Case& c : cases) {
        Scene scene = Pond();
        c.spoil(scene);
        EXPECT_NE(GrammarFaults(scene), std::vector<std::string>{}) << c.name;
        Conform(scene);
        EXPECT_EQ(GrammarFaults(scene).empty(), c.mended) << c.name;
    }
}

TEST_F(StagegenGrammar, ZonesLaterInTheListLieOverEarlierOnes) {
    const Scene s = Pond();
    EXPECT_EQ(ZoneAt(s, 500, 100), kZoneSky);
    EXPECT_EQ(ZoneAt(s, 500, 380), kZoneWater);
    EXPECT_EQ(ZoneAt(s, 310, 310), kZoneNearGround);  // inside the pond's box, outside its ellipse
}

// Every composition the stages are drawn from keeps the grammar.
TEST_F(StagegenGrammar, EveryShippedCompositionKeepsTheRules) {
    for (const char* category : {"animal", "building", "cartoon", "house", "scenery", "normal"}) {
        const CategoryPlan& plan = PlanFor(category);
        const FrameSize frame = FrameFor(category);
        for (size_t i = 0; i < plan.sceneSeeds.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            const Scene scene =
                Compose(SceneCategory(category, n), plan.sceneSeeds[i], frame.pixelWidth, frame.pixelHeight);
            EXPECT_EQ(GrammarFaults(scene), std::vector<std::string>{}) << category << "_" << n;
        }
    }
}

}  // namespace
}  // namespace ts::stagegen
