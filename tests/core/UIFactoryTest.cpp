// The panel factory over a data folder of its own: panels by name, placeholders for what is missing,
// random and daily stage draws, the release after a destroy, and the ad notice key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "core/base/PictureHistory.h"
#include "core/base/UIFactory.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/Image.h"
#include "tests/core/ShellFixture.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Answers the integer draws it is given, in order, and records the ranges asked for.
class ScriptedRandom : public Random {
public:
    // Used up from the front; once empty, Range answers with its lower bound.
    std::vector<int> answers;
    std::vector<std::pair<int, int>> asked;
    // Records the range even when no answer is left, and does not check the answer against it.
    // With answers {3, 17}, Range(0, 5) gives 3, Range(1, 51) gives 17 and a third call gives its
    // min.
    int Range(int min, int max) override {
        asked.emplace_back(min, max);
        int v = answers.empty() ? min : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return v;
    }
    using Random::Range;
};

// Gives each test a private data folder with three small bundles, so a test can delete a bundle or
// ask for one that does not exist without touching the shipped data.
class UIFactoryTest : public testing::ShellTest {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running at the same time out of
        // each other's folders.
        dir = fs::path(::testing::TempDir()) /
              ("ts-uifactory-" + std::to_string(getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run with the same name may have left, so the bundles are written
        // into an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
        SetDataFolder(dir.string());
        // Plain folders open as bundles, just like the packed archives.
        Bundle("ui.ab", R"({"templates": [
            {"name": "MenuPanel", "rect": {"pos": [0, 40], "size": [1080, 1920], "scale": [0.5, 0.5]},
             "components": [{"type": "Image", "sprite": "dot"}],
             "children": [{"name": "Start", "rect": {"pos": [10, 20]}}]}]})",
               true);
        // The bundle is named category_number, while the template inside carries the number alone;
        // the stage draw depends on both names.
        Bundle("house_17.ab", R"({"templates": [{"name": "17", "children": [{"name": "Spot"}]}]})");
        Bundle("normal_6.ab", R"({"templates": [{"name": "6"}]})");

        Node* host = game.root()->CreateChild("Canvas");
        factory = host->AddComponent<UIFactory>();
        tip = game.root()->CreateChild("AdTip");
        tip->SetActive(false);
        // Wired by hand here; the key test at the end relies on this link.
        factory->_adTip = tip;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes one bundle as a folder holding templates.json. With withPicture it also copies a real
    // image in as dot.png, the sprite that the MenuPanel template names.
    void Bundle(const std::string& name, const std::string& templates, bool withPicture = false) {
        fs::create_directories(dir / name);
        std::ofstream(dir / name / "templates.json") << templates;
        if (withPicture)
            fs::copy_file(fs::path(TS_DATA_DIR) / "Resources/UI/toast_bar.png", dir / name / "dot.png");
    }

    fs::path dir;
    UIFactory* factory = nullptr;
    Node* tip = nullptr;
};

TEST_F(UIFactoryTest, BuildsAPanelByNameUnderItsParentKeepingItsPlacement) {
    EXPECT_EQ(UIFactory::instance, factory);
    Node* parent = game.root()->Find("Canvas");
    Node* panel = factory->CreateUI("MenuPanel", parent);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name(), "MenuPanel(Clone)");
    EXPECT_EQ(panel->parent(), parent);
    EXPECT_EQ(panel->localPosition(), Vec3(0, 40, 0));
    // The template gives two scale values; z is filled in as 1.
    EXPECT_EQ(panel->localScale(), Vec3(0.5f, 0.5f, 1));
    EXPECT_TRUE(panel->Find("Start"));
    // The bundle was closed within the call, and what it loaded keeps working; it opens again.
    EXPECT_FALSE(factory->_assetBundle.isOpen());
    ASSERT_TRUE(panel->GetComponent<Image>()->sprite());
    EXPECT_FALSE(panel->GetComponent<Image>()->sprite()->placeholder);
    // A second build from the same bundle works only if the first call released it properly.
    EXPECT_EQ(factory->CreateUI("MenuPanel", parent)->name(), "MenuPanel(Clone)");
}

// Covers two failures: a template absent from an existing bundle, and a bundle absent altogether.
// Both still return a node named "Missing:ui/..." under the parent, so callers need no null check
// for these cases.
TEST_F(UIFactoryTest, MissingTemplateOrBundleGivesALoggedPlaceholder) {
    Node* parent = game.root()->Find("Canvas");
    Node* missing = factory->CreateUI("CalendarPanel", parent);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->name(), "Missing:ui/CalendarPanel(Clone)");
    EXPECT_EQ(missing->parent(), parent);
    EXPECT_TRUE(log.Has("CalendarPanel"));

    fs::remove_all(dir / "ui.ab");
    // Without this, lines logged by the first failure could satisfy the check on the second.
    log.lines.clear();
    Node* noBundle = factory->CreateUI("MenuPanel", parent);
    ASSERT_TRUE(noBundle);
    EXPECT_EQ(noBundle->name(), "Missing:ui/MenuPanel(Clone)");
    EXPECT_TRUE(log.Has((dir / "ui.ab").string()));
    game.Frames(2);  // and the game goes on
}

TEST_F(UIFactoryTest, GameStageDrawsCategoryThenNumber) {
    ScriptedRandom random;
    Random::SetCurrent(&random);
    random.answers = {3, 17};  // "house", stage 17
    std::array<TemplatePtr, 2> stage = factory->GetGameStage();
    ASSERT_EQ(random.asked.size(), 2u);
    EXPECT_EQ(random.asked[0], std::make_pair(0, 5));
    EXPECT_EQ(random.asked[1], std::make_pair(1, 51));
    ASSERT_TRUE(stage[0]);
    EXPECT_EQ(stage[0]->name(), "17");
    EXPECT_EQ(stage[0], stage[1]);  // one template: the caller instantiates it twice
    EXPECT_FALSE(factory->_assetBundle.isOpen());

    // The same stage again works, since each draw closes its bundle (once it is no longer recent).
    PrefsStore::Current().DeleteKey(PictureHistory::kPrefsKey);
    random.answers = {3, 17};
    EXPECT_EQ(factory->GetGameStage()[0]->name(), "17");
    Node* one = Instantiate(*stage[0], game.root());
    Node* two = Instantiate(*stage[1], game.root());
    EXPECT_NE(one, two);
    EXPECT_TRUE(one->Find("Spot") && two->Find("Spot"));

    Random::SetCurrent(nullptr);
}

// The stage drawn last, as the history saved it.
std::string LastPlayed() {
    // Loads the history afresh from the prefs, so the tests see what was saved and not what the
    // factory holds in memory.
    const PictureHistory h = PictureHistory::Load();
    return h.entries().empty() ? "" : h.entries().back();
}

size_t LinesWith(const std::vector<std::string>& lines, std::string_view part) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return l.find(part) != l.npos; }));
}

// The stage named ahead (the browser fetches its bundle while the menu or a stage is shown) is the
// one dealt next, with the draws a deal without it makes; one that can no longer be played by then
// is drawn anew.
TEST_F(UIFactoryTest, TheStageNamedAheadIsTheOneDealtNext) {
    ScriptedRandom random;
    Random::SetCurrent(&random);
    Bundle("house_2.ab", R"({"templates": [{"name": "2"}]})");
    random.answers = {3, 17};  // "house", stage 17
    EXPECT_EQ(factory->NextGameStage(), "house_17");
    EXPECT_EQ(factory->NextGameStage(), "house_17");  // asked again: the same one, nothing drawn
    EXPECT_EQ(random.asked.size(), 2u);
    random.answers = {3, 2};
    EXPECT_EQ(factory->GetGameStage()[0]->name(), "17");
    EXPECT_EQ(random.asked.size(), 2u);
    EXPECT_EQ(LastPlayed(), "house_17");

    random.answers = {3, 2};
    EXPECT_EQ(factory->NextGameStage(), "house_2");
    factory->unplayableStages.insert("house_2");
    random.answers = {3, 17};
    PrefsStore::Current().DeleteKey(PictureHistory::kPrefsKey);
    EXPECT_EQ(factory->NextGameStage(), "house_17");
    EXPECT_EQ(factory->GetGameStage()[0]->name(), "17");
    Random::SetCurrent(nullptr);
}

// A stage bundle that is missing or cannot be read is logged once, never dealt again in the run,
// and another stage takes its place; with none left the draw is empty.
TEST_F(UIFactoryTest, AStageThatCannotBePlayedIsLoggedOnceAndAnotherIsDealt) {
    ScriptedRandom random;
    Random::SetCurrent(&random);
    struct Case {
        const char* what;
        std::function<void()> damage;  // to house_1, which the draw picks first
    };
    const std::string good =
        R"({"templates": [{"name": "1", "components": [{"type": "Image", "sprite": "dot"}]}]})";
    const Case cases[] = {
        {"no bundle", [] {}},
        {"templates that cannot be read", [&] { Bundle("house_1.ab", R"({"templates": [{"name": "1",)"); }},
        {"a picture that cannot be read",
         [&] {
             Bundle("house_1.ab", good);
             std::ofstream(dir / "house_1.ab" / "dot.png") << "\x89PNG damaged";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "house_1.ab");
        c.damage();
        Bundle("house_2.ab", R"({"templates": [{"name": "2"}]})");
        factory->stageDic = {{"house", 2}};
        factory->unplayableStages.clear();
        PrefsStore::Current().DeleteKey(PictureHistory::kPrefsKey);
        log.lines.clear();
        for (int draw = 0; draw < 2; ++draw) {
            random.answers = {3, 1};  // "house", stage 1
            std::array<TemplatePtr, 2> stage = factory->GetGameStage();
            ASSERT_TRUE(stage[0] && stage[1]);
            EXPECT_EQ(stage[0]->name(), "2");
            PrefsStore::Current().DeleteKey(PictureHistory::kPrefsKey);
        }
        EXPECT_EQ(LinesWith(log.lines, "house_1.ab cannot be played"), 1u);
        EXPECT_EQ(LastPlayed(), "") << "a failed stage is not counted as played";

        fs::remove_all(dir / "house_2.ab");
        random.answers = {3, 1};
        std::array<TemplatePtr, 2> none = factory->GetGameStage();
        EXPECT_FALSE(none[0] || none[1]);
        EXPECT_TRUE(log.Has("no main-mode stage can be played"));
    }
    Random::SetCurrent(nullptr);
}

TEST_F(UIFactoryTest, GameStageSkipsPicturesPlayedInTheLastFiftyStages) {
    ScriptedRandom random;
    Random::SetCurrent(&random);
    struct Case {
        const char* what;
        std::string saved;                 // the history before the draw
        std::vector<int> draw;             // category, number
        std::map<std::string, int> sizes;  // the categories' stage counts, when not the shipped ones
        std::string dealt;
    };
    std::string fifty;  // house_1 .. house_50
    for (int i = 1; i <= 50; ++i) fifty += (i > 1 ? "," : "") + std::string("house_") + std::to_string(i);
    const Case cases[] = {
        {"nothing played", "", {3, 17}, {}, "house_17"},
        {"played: the next number", "house_17", {3, 17}, {}, "house_18"},
        {"the numbers wrap in the category", "house_50,house_1", {3, 50}, {}, "house_2"},
        {"a full category: the next one", fifty, {3, 9}, {}, "scenery_1"},
        {"51 stages ago is not recent",
         "house_1," + fifty.substr(fifty.find(',') + 1) + ",animal_1",
         {3, 1},
         {},
         "house_1"},
        {"all recent: the one played longest ago",
         "animal_2,animal_1,house_1",
         {0, 1},
         {{"animal", 2}, {"house", 1}},
         "animal_2"},
        {"an unreadable value is dropped", "house_17,../etc", {3, 17}, {}, "house_17"},
        {"a number is not a list", "17", {3, 17}, {}, "house_17"},
    };
    const auto shipped = factory->stageDic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsStore::Current().SetInt("CurrentStage", 12);
        if (c.saved.empty())
            PrefsStore::Current().DeleteKey(PictureHistory::kPrefsKey);
        else
            PrefsStore::Current().SetString(PictureHistory::kPrefsKey, c.saved);
        if (!c.sizes.empty()) {
            factory->stageDic.clear();
            for (const auto& [k, n] : c.sizes) factory->stageDic[k] = n;
        }
        Bundle(c.dealt + ".ab",
               R"({"templates": [{"name": ")" + c.dealt.substr(c.dealt.find('_') + 1) + R"("}]})");
        random.answers = c.draw;
        factory->GetGameStage();
        factory->stageDic = shipped;
        EXPECT_EQ(LastPlayed(), c.dealt);
        EXPECT_LE(PictureHistory::Load().entries().size(), PictureHistory::kLength);
        EXPECT_EQ(PrefsStore::Current().GetInt("CurrentStage"), 12) << "other progress is untouched";
    }
    EXPECT_TRUE(log.Has("../etc")) << "the dropped value is logged";
    Random::SetCurrent(nullptr);
}

// The history is read back from the player's storage, so whatever it holds is quoted shortly and on
// one line: ten megabytes with a line break and a forged level give one short warning.
TEST_F(UIFactoryTest, UnreadableHistoryIsLoggedShortAndOnOneLine) {
    const std::string planted =
        "house_1\n[error] preferences: every change is lost," + std::string(10 << 20, 'x');
    PrefsStore::Current().SetString(PictureHistory::kPrefsKey, planted);
    log.lines.clear();
    EXPECT_TRUE(PictureHistory::Load().entries().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0];
    EXPECT_LT(line.size(), 600u);
    EXPECT_NE(line.find("\"house_1\\n[error] preferences: every change is lost,xxx"), std::string::npos)
        << line;
    EXPECT_NE(line.find(PictureHistory::kPrefsKey), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_FALSE(PrefsStore::Current().HasKey(PictureHistory::kPrefsKey));
}

// 2 x 3, 3 x 2 and 6 x 1 all give 6, so three different day and level pairs must load the same
// bundle, normal_6.
TEST_F(UIFactoryTest, DailyStageIsDayTimesLevel) {
    for (auto [day, level] : {std::pair{2, 3}, std::pair{3, 2}, std::pair{6, 1}}) {
        std::array<TemplatePtr, 2> stage = factory->GetDailyStage(day, level);
        EXPECT_EQ(stage[0]->name(), "6") << day << " x " << level;
        EXPECT_EQ(stage[0], stage[1]);
    }
}

// A daily stage that cannot be played gives way to the next one after it that is not one of the
// same day's own, the same one at every try; with none left the draw is empty.
TEST_F(UIFactoryTest, DailyStageThatCannotBePlayedGivesWayToTheNextOne) {
    for (int n : {3, 4, 5})
        Bundle("normal_" + std::to_string(n) + ".ab",
               R"({"templates": [{"name": ")" + std::to_string(n) + R"("}]})");
    struct Case {
        int day, level;
        const char* dealt;
    };
    // Day 1 plays 1, 2 and 3; day 2 plays 2, 4 and 6 (6 is there).
    for (const Case& c :
         {Case{1, 2, "4"}, Case{1, 2, "4"}, Case{1, 1, "4"}, Case{2, 1, "3"}, Case{2, 3, "6"}}) {
        SCOPED_TRACE(std::to_string(c.day) + " x " + std::to_string(c.level));
        std::array<TemplatePtr, 2> stage = factory->GetDailyStage(c.day, c.level);
        ASSERT_TRUE(stage[0]);
        EXPECT_EQ(stage[0]->name(), c.dealt);
    }
    EXPECT_EQ(LinesWith(log.lines, "normal_2.ab cannot be played"), 1u);
    EXPECT_EQ(LinesWith(log.lines, "normal_1.ab cannot be played"), 1u);

    for (int n : {3, 4, 5, 6}) fs::remove_all(dir / ("normal_" + std::to_string(n) + ".ab"));
    factory->unplayableStages.clear();
    std::array<TemplatePtr, 2> none = factory->GetDailyStage(1, 1);
    EXPECT_FALSE(none[0] || none[1]);
    EXPECT_TRUE(log.Has("no daily stage can be played"));
}

TEST_F(UIFactoryTest, DestroyThenReleaseWhatNothingUses) {
    // Taken before the panel exists; after the destroy the cache must match it exactly, so a
    // picture left behind fails the test.
    const AssetBundles::CacheStats before = assets.cacheStats();
    Node* panel = factory->CreateUI("MenuPanel", game.root()->Find("Canvas"));
    game.Frames(1);
    EXPECT_GT(assets.cacheStats().pictures, before.pictures);
    Ref<Node> ref = panel;
    factory->DestoryGo(panel);
    // The node outlives the call, so cached assets can be released only after the frame in which
    // it really goes.
    EXPECT_TRUE(ref);  // destroyed at the end of the frame
    game.Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(assets.cacheStats(), before);
}

// The tip hangs directly under the root and no panel has been created, so the key cannot depend on
// an open screen.
TEST_F(UIFactoryTest, KeyEShowsTheAdTipFromAnyScreen) {
    game.Frames(1);
    EXPECT_FALSE(tip->activeSelf());
    game.PressKey(Key::E);
    EXPECT_TRUE(tip->activeSelf());
}

}  // namespace
}  // namespace ts
