// The scene grammar: each rule catches a small scene that breaks it, Conform mends what it can, and
// every shipped composition keeps the rules.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/stagegen/Grammar.h"
#include "tools/stagegen/Palette.h"
#include "tools/stagegen/Scene.h"
#include "tools/stagegen/Stage.h"

namespace ts::stagegen {
namespace {

// Builds small scenes by hand, asks GrammarFaults for their faults and compares the list with an
// empty one. The fixture registers the item kinds before the first test, since Put turns a kind's
// name into its id with KindId. The two table tests start from a faultless scene, spoil a copy,
// expect faults, run Conform on that copy and ask again. The remaining tests query look-alikes,
// zones and the compositions of the stage plans directly, without Conform.
class StagegenGrammar : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllKinds(); }

    // A summer pond: sky, meadow, and a pond in the middle of the meadow, where a duck swims with a
    // frog and a turtle (the focal group).
    static Scene Pond() {
        Scene s;
        s.theme = "animal/pond";
        s.palette.name = "summer";
        // The pond is listed after the meadow around it because later zones lie over earlier ones.
        // Its extra true makes it an ellipse within its box.
        s.zones = {{kZoneSky, Box{0, 0, 1000, 200}},
                   {kZoneNearGround, Box{0, 200, 1000, 570}},
                   {kZoneWater, Box{300, 300, 700, 460}, true}};
        // The cases below reach items by position: 1 is the tree, 3 the cloud, 4 the frog and 5
        // the turtle. Inserting an item before these would make the cases spoil something else.
        s.items.push_back(Put("duck", 500, 380, 90, 70, true));
        s.items.push_back(Put("tree", 150, 330, 120, 180));
        s.items.push_back(Put("rabbit", 850, 500, 70, 100));
        s.items.push_back(Put("cloud", 500, 160, 520, 90));
        s.items.push_back(Put("frog", 380, 420, 60, 50, true));
        s.items.push_back(Put("turtle", 650, 450, 90, 50, true));
        return s;
    }

    // The same pond seen towards a horizon at the top of the meadow: things further back are drawn
    // smaller.
    static Scene PondToTheHorizon() {
        Scene s = Pond();
        // The horizon has to match the lower edge of the sky zone, which is y 200 in Pond.
        s.horizon = 200;
        s.farScale = 0.5;
        return s;
    }

    // The x is the middle of the item and y its bottom edge. The kitchen counter below, put at
    // 250, 410 with size 300 by 110, spans x 100 to 400 and has its top at y 300. The function is
    // static so that the lambdas in the case table, which capture nothing, can call it.
    static Item Put(const std::string& kind, double x, double y, double w, double h, bool focal = false) {
        Item it;
        it.kind = KindId(kind);
        it.x = x;
        it.y = y;
        it.w = w;
        it.h = h;
        // One colour for all items, so two of the same kind differ just in what the test passes
        // in.
        it.c[0] = Hex(0x8C6A5A);
        it.focal = focal;
        return it;
    }
};

TEST_F(StagegenGrammar, EachRuleCatchesItsBrokenScene) {
    // Both base scenes must start without faults, or a case could show a fault that its own change
    // did not cause.
    ASSERT_EQ(GrammarFaults(Pond()), std::vector<std::string>{});
    ASSERT_EQ(GrammarFaults(PondToTheHorizon()), std::vector<std::string>{});
    struct Case {
        const char* name;
        std::function<void(Scene&)> spoil;
        bool mended;  // Conform puts it right
    };
    const Case cases[] = {
        {"a tree at the horizon as tall as the one in front",
         [](Scene& s) {
             // Replaces the plain pond the loop handed in, because this case needs a horizon to be
             // wrong.
             s = PondToTheHorizon();
             s.items.push_back(Put("tree", 800, 205, 130, 200));
         },
         true},
        {"a snail far off as big as the elephant's head",
         [](Scene& s) {
             s = PondToTheHorizon();
             s.items.push_back(Put("elephant", 760, 560, 280, 240));
             s.items.push_back(Put("snail", 260, 262, 70, 60));
         },
         true},
        {"no focal group",
         [](Scene& s) {
             for (Item& it : s.items) it.focal = false;
         },
         false},
        {"a focal group scattered across the picture",
         [](Scene& s) {
             // The frog moves from x 380 to 60 and the turtle from 650 to 940, while the duck
             // stays at 500, so the three still count as focal but no longer stand together.
             s.items[4].x = 60;
             s.items[5].x = 940;
         },
         false},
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
        {"apples on a tree in the snow",
         [](Scene& s) {
             s.palette.name = "winter";
             // The variant stays at its default here, whereas the baubles case also sets variant
             // 1, so the same detail value stands for something else.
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
             // With the duck of the base scene these span x 355 to 445, 455 to 545 and 555 to 645,
             // so no duck covers another and all three have the same size.
             s.items.push_back(Put("duck", 400, 350, 90, 70));
             s.items.push_back(Put("duck", 600, 420, 90, 70));
         },
         true},
        {"a snail as tall as the bear beside it",
         [](Scene& s) {
             s.items.push_back(Put("bear", 700, 540, 110, 140));
             // The snail is 100 high against the bear's 140, and their feet are at y 545 and 540,
             // so distance cannot explain the sizes.
             s.items.push_back(Put("snail", 850, 545, 120, 100));
         },
         true},
        {"a rabbit standing through the tree",
         [](Scene& s) { s.items.push_back(Put("rabbit", 150, 335, 70, 100)); }, true},
        {"a bare band of sky", [](Scene& s) { s.items.erase(s.items.begin() + 3); }, false},
        {"a square without its clock tower",
         [](Scene& s) {
             s.theme = "building/square";
             // Cuts off the third zone, the pond, and keeps the sky and the meadow.
             s.zones.resize(2);
         },
         false},
    };
    for (const Case& c : cases) {
        // A fresh pond for each case, since both the spoiling and Conform change the scene in
        // place.
        Scene scene = Pond();
        c.spoil(scene);
        EXPECT_NE(GrammarFaults(scene), std::vector<std::string>{}) << c.name;
        Conform(scene);
        // Checked in both directions: a case marked false also fails the test if Conform starts to
        // mend it.
        EXPECT_EQ(GrammarFaults(scene).empty(), c.mended) << c.name;
    }
}

// A kitchen: the wall, the floor and a counter top at y 300 from x 100 to 400, the cook and the cat
// by the counter.
TEST_F(StagegenGrammar, RoomsKeepThingsOnTheirSupports) {
    Scene room;
    room.theme = "house/kitchen";
    room.palette.name = "summer";
    // The counter zone is a thin band around the counter top at y 300, reaching 8 above and 8
    // below it.
    room.zones = {{kZoneWall, Box{0, 0, 1000, 350}},
                  {kZoneFloor, Box{0, 350, 1000, 570}},
                  {kZoneCounter, Box{100, 292, 400, 308}}};
    // The cases use positions in this list: 1 is the cup, 2 the frame and 3 the chair.
    room.items = {Put("counter", 250, 410, 300, 110, true), Put("cup", 200, 300, 46, 46),
                  Put("frame", 700, 200, 80, 80),           Put("chair", 700, 500, 70, 120),
                  Put("window", 550, 250, 300, 240),        Put("fridge", 870, 500, 180, 290),
                  Put("cook", 350, 520, 96, 170, true),     Put("cat", 450, 540, 80, 100, true)};
    ASSERT_EQ(GrammarFaults(room), std::vector<std::string>{});
    struct Case {
        const char* name;
        size_t item;
        double x, y;
    };
    const Case cases[] = {
        {"a cup standing on the floor", 1, 600, 540},  {"a cup floating on the wall", 1, 600, 250},
        {"a picture frame on the floor", 2, 800, 540}, {"a chair on the counter top", 3, 300, 300},
        {"a chair hanging on the wall", 3, 800, 250},
    };
    for (const Case& c : cases) {
        Scene scene = room;
        // Just the position changes, so a fault can come from nothing but the place the item was
        // moved to.
        scene.items[c.item].x = c.x;
        scene.items[c.item].y = c.y;
        EXPECT_NE(GrammarFaults(scene), std::vector<std::string>{}) << c.name;
        Conform(scene);
        EXPECT_EQ(GrammarFaults(scene), std::vector<std::string>{}) << c.name;
    }
}

// Copies are counted from each copy's side, so the counts of a picture agree whichever is asked first.
TEST_F(StagegenGrammar, LookAlikesAreLookAlikesBothWays) {
    // The last two rows are one pair in both orders. Their difference of 14.5 is 14.7 percent of
    // 98.5 but 17.3 percent of 84, so a limit between those two, measured against the first item
    // alone, would answer differently each way round.
    const struct {
        double h1, h2;
        bool same;
    } cases[] = {{100, 110, true}, {100, 120, false}, {84, 98.5, false}, {98.5, 84, false}};
    for (const auto& c : cases) {
        // The two stand at different x, which must not stop them from being look-alikes.
        const Item a = Put("rabbit", 100, 500, 70, c.h1), b = Put("rabbit", 300, 500, 70, c.h2);
        EXPECT_EQ(Identical(a, b), c.same) << c.h1 << " and " << c.h2;
        EXPECT_EQ(Identical(b, a), c.same) << c.h2 << " and " << c.h1;
    }
}

TEST_F(StagegenGrammar, ZonesLaterInTheListLieOverEarlierOnes) {
    const Scene s = Pond();
    EXPECT_EQ(ZoneAt(s, 500, 100), kZoneSky);
    EXPECT_EQ(ZoneAt(s, 500, 380), kZoneWater);
    // The ellipse has its centre at 500, 380 and half axes of 200 and 80. This point lies 190 and
    // 70 away, and 0.95 squared plus 0.875 squared is about 1.67, above 1 and therefore outside.
    EXPECT_EQ(ZoneAt(s, 310, 310), kZoneNearGround);  // inside the pond's box, outside its ellipse
}

// Every composition the stages are drawn from keeps the grammar.
// Every composition the stages are drawn from keeps the grammar, and a scene type that has backdrop
// variants shows more than one of them over the set (a pond is not always the same pond).
TEST_F(StagegenGrammar, EveryShippedCompositionKeepsTheRules) {
    std::map<std::string, std::set<std::string>> settings;
    std::map<std::string, int> stages;
    for (const char* category : {"animal", "building", "cartoon", "house", "scenery", "normal"}) {
        const CategoryPlan& plan = PlanFor(category);
        const FrameSize frame = FrameFor(category);
        for (size_t i = 0; i < plan.sceneSeeds.size(); ++i) {
            // Stage numbers start at 1 while the seeds are indexed from 0.
            const int n = static_cast<int>(i) + 1;
            const Scene scene =
                Compose(SceneCategory(category, n), plan.sceneSeeds[i], frame.pixelWidth, frame.pixelHeight);
            EXPECT_EQ(GrammarFaults(scene), std::vector<std::string>{}) << category << "_" << n;
            // A night scene counts with its day type: "animal/pond at night" becomes
            // "animal/pond". Without the suffix, find returns npos and substr keeps the whole
            // theme.
            const std::string type = scene.theme.substr(0, scene.theme.find(" at night"));
            ++stages[type];
            // A scene without a setting still counts as a stage of its type but adds no backdrop.
            if (!scene.setting.empty()) settings[type].insert(scene.setting);
        }
    }
    for (const char* type : {"animal/pond",   "animal/sea",         "animal/meadow",   "animal/forest",
                             "animal/farm",   "animal/savanna",     "house/kitchen",   "house/living room",
                             "house/bedroom", "house/play room",    "cartoon/party",   "cartoon/playground",
                             "cartoon/space", "cartoon/candy land", "building/street", "building/riverside",
                             "scenery/lake",  "scenery/valley",     "scenery/coast",   "scenery/fields"}) {
        // A type that was never composed reads as 0 from the map and fails here, so a renamed
        // theme cannot slip through. Four stages are required before variety is asked of them.
        ASSERT_GE(stages[type], 4) << type;
        EXPECT_GE(settings[type].size(), 2u)
            << type << " shows one backdrop in " << stages[type] << " stages";
    }
}

}  // namespace
}  // namespace ts::stagegen
