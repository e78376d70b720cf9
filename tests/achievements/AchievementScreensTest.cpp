// The achievement list and the completion pop-up over the shipped game: the start scene, ui.ab and
// achievement.ab of the data folder, the achievement store loaded at start-up, fixed frame steps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "achievements/AchieveCompletePanel.h"
#include "achievements/AchievementComponents.h"
#include "achievements/AchievementDataHandler.h"
#include "achievements/AchievementEvents.h"
#include "achievements/AchievementItem.h"
#include "achievements/AchievementPanel.h"
#include "core/InitPanel.h"
#include "core/MenuPanel.h"
#include "core/base/UIGradient.h"
#include "daily/DailyComponents.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/World.h"
#include "services/Language.h"
#include "services/LanguageKey.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/ShippedGame.h"

namespace ts::testing {
namespace {

struct Row {
    int id;
    int progress;
    int target;
    const char* medal;
};

// A saved table in the saved JSON form, records in the given order.
std::string SavedTable(const std::vector<Row>& rows) {
    Json array = Json::array();
    for (const Row& r : rows)
        array.push_back(Json{{"id", std::to_string(r.id)},
                             {"name", "Title " + std::to_string(r.id)},
                             {"progress", std::to_string(r.progress)},
                             {"target", std::to_string(r.target)},
                             {"medalPath", r.medal},
                             {"desc", "Desc " + std::to_string(r.id)}});
    return WriteSavedJson(array);
}

// Records 4..7 one step short of their targets: one SaveTypeInfo(Mini1) completes all four.
const std::vector<Row> kMiniOneStepShort = {
    {4, 0, 1, "medal_4"}, {5, 9, 10, "medal_5"}, {6, 29, 30, "medal_6"}, {7, 99, 100, "medal_7"}};

class AchievementScreensTest : public ShippedGameTest {
protected:
    AchievementScreensTest() : ShippedGameTest(TS_DATA_DIR) {}

    static AchievementDataHandler& Store() { return AchievementDataHandler::instance(); }

    // The tab bar's achievement tab, through its fade (0.6 s).
    AchievementPanel* OpenList() {
        InitPanel* tabs = FindObjectOfType<InitPanel>();
        EXPECT_TRUE(tabs && game().Tap(tabs->_achieveButton->node()));
        game().Advance(0.7f);
        return FindObjectOfType<AchievementPanel>();
    }
    // Back to the main menu tab, through its fade.
    void OpenMenu() {
        InitPanel* tabs = FindObjectOfType<InitPanel>();
        ASSERT_TRUE(tabs && game().Tap(tabs->_mainMenuButton->node()));
        game().Advance(0.7f);
    }

    AchieveCompletePanel* Popup() { return FindObjectOfType<AchieveCompletePanel>(true); }
    bool PopupShows() {
        AchieveCompletePanel* p = Popup();
        return p && p->node()->activeInHierarchy();
    }
    int PopupCount() {
        int n = 0;
        for (const auto& child : canvas->children())
            if (child->GetComponent<AchieveCompletePanel>()) ++n;
        return n;
    }
    // Presses the close button once the entry animation has ended.
    void Close() {
        AchieveCompletePanel* p = Popup();
        ASSERT_TRUE(p);
        game().Advance(1.5f);
        ASSERT_TRUE(game().Tap(p->_closeButton->node()));
        game().Frames(1);
    }
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text() : "<no text>"; }
    static std::string TextOf(Node* row, const char* child) {
        Node* n = row->Find(child);
        auto* t = n ? n->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }
};

TEST_F(AchievementScreensTest, StartUpLoadsTheShippedTableOnceAndTheListShowsEveryRecordInIdOrder) {
    StartGame();
    // The start-up reload seeded the saved table from the resource, unchanged.
    const std::string shipped = assets.LoadTextResource(AchievementDataHandler::kResourcePath);
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(prefs.GetString(AchievementDataHandler::kPrefsKey), shipped);
    const auto& records = Store().GetAchievementDatas();
    ASSERT_EQ(records.size(), 14u);

    AchievementPanel* list = OpenList();
    ASSERT_TRUE(list);
    ASSERT_GE(list->_achievementItems.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        AchievementItem* row = list->_achievementItems[i].get();
        ASSERT_TRUE(row);
        EXPECT_EQ(row->_data, records[i]);
        EXPECT_EQ(TextOf(row->node(), "DescText"), Language::GetNativeLanguage(records[i]->name));
        EXPECT_EQ(TextOf(row->node(), "UnlockText"), Language::GetNativeLanguage(records[i]->desc));
        EXPECT_EQ(TextOf(row->node(), "ProgressText"), "0%");
        EXPECT_TRUE(row->node()->Find("Mask")->activeSelf());
        const SpritePtr& medal = row->node()->Find("Icon")->GetComponent<Image>()->sprite();
        ASSERT_TRUE(medal);
        EXPECT_FALSE(medal->placeholder);
        EXPECT_NE(medal->name.find(records[i]->medalPath), std::string::npos) << medal->name;
    }
}

TEST_F(AchievementScreensTest, RowsShowPercentMaskAndBarOfTheSavedProgress) {
    // Saved out of order, with a medal the bundle does not have and two planted progress values
    // (read within 0 to the target, and logged); the list is in id order and the layout's rows
    // beyond the last record keep their layout look.
    prefs.SetString(AchievementDataHandler::kPrefsKey, SavedTable({{3, 2, 3, "medal_3"},
                                                                   {0, 0, 5, "medal_0"},
                                                                   {2, 1, 3, "no_such_medal"},
                                                                   {1, 5, 5, "medal_1"},
                                                                   {4, 7, 0, "medal_4"},
                                                                   {6, 999, 10, "medal_6"},
                                                                   {5, -5, 10, "medal_5"}}));
    StartGame();
    AchievementPanel* list = OpenList();
    ASSERT_TRUE(list);
    struct Expected {
        int id;
        const char* percent;
        bool masked;
        float fill;
        bool medal;
    };
    const Expected expected[] = {{0, "0%", true, 0.f, true},       {1, "100%", false, 1.f, true},
                                 {2, "33%", true, 1.f / 3, false}, {3, "67%", true, 2.f / 3, true},
                                 {4, "100%", false, 1.f, true},    {5, "0%", true, 0.f, true},
                                 {6, "100%", false, 1.f, true}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.id);
        Node* row = list->_achievementItems.at(i)->node();
        EXPECT_EQ(TextOf(row, "DescText"), "Title " + std::to_string(e.id));
        EXPECT_EQ(TextOf(row, "UnlockText"), "Desc " + std::to_string(e.id));
        EXPECT_EQ(TextOf(row, "ProgressText"), e.percent);
        EXPECT_EQ(row->Find("Mask")->activeSelf(), e.masked);
        EXPECT_NEAR(row->Find("ProgressBar/Fill")->GetComponent<Image>()->fillAmount(), e.fill, 1e-5);
        EXPECT_EQ(row->Find("Icon")->GetComponent<Image>()->sprite() != nullptr, e.medal);
    }
    EXPECT_TRUE(log.Has("no_such_medal"));
    EXPECT_TRUE(log.Has("record 5 holds progress -5"));
    EXPECT_TRUE(log.Has("record 6 holds progress 999"));
    AchievementItem* spare = list->_achievementItems.at(std::size(expected)).get();
    EXPECT_FALSE(spare->_data);
    EXPECT_EQ(TextOf(spare->node(), "DescText"), "");
    EXPECT_FALSE(spare->node()->Find("Icon")->GetComponent<Image>()->sprite());
}

TEST_F(AchievementScreensTest, RowShownAgainShowsTheCurrentProgress) {
    prefs.SetString(AchievementDataHandler::kPrefsKey, SavedTable({{5, 3, 10, "medal_5"}}));
    StartGame();
    AchievementPanel* list = OpenList();
    ASSERT_TRUE(list);
    AchievementItem* row = list->_achievementItems.at(0).get();
    const SpritePtr medal = row->node()->Find("Icon")->GetComponent<Image>()->sprite();
    EXPECT_EQ(TextOf(row->node(), "ProgressText"), "30%");

    list->node()->SetActive(false);
    Store().GetAchievementData(5)->SaveProgress(7);
    list->node()->SetActive(true);
    EXPECT_EQ(TextOf(row->node(), "ProgressText"), "100%");
    EXPECT_FALSE(row->node()->Find("Mask")->activeSelf());
    EXPECT_EQ(row->node()->Find("Icon")->GetComponent<Image>()->sprite(), medal);
}

TEST_F(AchievementScreensTest, PopupOpensAfterAFadeOnlyWithAQueuedRecordAndNothingInPlay) {
    prefs.SetString(AchievementDataHandler::kPrefsKey, SavedTable(kMiniOneStepShort));
    StartGame();

    // Nothing queued: a fade ends and nothing is built.
    OpenList();
    EXPECT_EQ(PopupCount(), 0);

    // A stage in play: the record waits while the stage screen exists.
    Store().SaveTypeInfo(AchievementType::Mini1);
    ASSERT_EQ(Store().achievemenQueue.size(), 4u);
    OpenMenu();
    ASSERT_TRUE(PopupShows());
    Close();  // the pop-up works through the queue itself; take it back to one record
    Close();
    Close();
    ASSERT_EQ(Store().achievemenQueue.size(), 0u);
    ASSERT_TRUE(PopupShows());
    Close();
    EXPECT_FALSE(PopupShows());

    prefs.SetString(AchievementDataHandler::kPrefsKey, SavedTable(kMiniOneStepShort));
    Store().Reload();
    Store().SaveTypeInfo(AchievementType::Mini1);
    MenuPanel* menu = FindObjectOfType<MenuPanel>();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(game().Tap(menu->_startButton->node()));
    game().Advance(0.7f);
    Node* stage = canvas->Find("GamePanel(Clone)");
    ASSERT_TRUE(stage);
    EXPECT_FALSE(PopupShows());
    EXPECT_EQ(Store().achievemenQueue.size(), 4u);

    // A mini-game screen in play holds it back too.
    UIFactory::instance->DestoryGo(stage);
    game().Frames(2);
    prefs.SetInt("GradientMemoryGame(Clone)", 1);  // no guide
    TemplatePtr screen = UIFactory::instance->GetAB("GradientMemoryGame", "minigame");
    UIFactory::instance->_assetBundle.Close();
    ASSERT_TRUE(screen);
    Node* miniGame = Instantiate(*screen, canvas);
    game().Frames(1);
    UIGradient::instance->Show([] {});  // the screen covers the tab bar: a fade of its own
    game().Advance(0.7f);
    EXPECT_FALSE(PopupShows());
    EXPECT_EQ(Store().achievemenQueue.size(), 4u);

    // With nothing in play, the next fade's end opens it for the first queued record, over the
    // screens, and a later fade does not open a second one.
    Destroy(miniGame);
    game().Frames(1);
    OpenList();
    AchieveCompletePanel* popup = Popup();
    ASSERT_TRUE(PopupShows());
    EXPECT_EQ(canvas->child(canvas->childCount() - 1), popup->node()) << "drawn over the screens";
    EXPECT_EQ(TextOf(popup->_nameText), "Title 4");
    EXPECT_EQ(TextOf(popup->_descText), "Desc 4");
    EXPECT_EQ(TextOf(popup->_coinsText), "+100");
    EXPECT_EQ(popup->_coinCount, 100);
    ASSERT_TRUE(popup->_icon->sprite());
    EXPECT_NE(popup->_icon->sprite()->name.find("medal_4"), std::string::npos);
    EXPECT_EQ(Store().achievemenQueue.size(), 3u);
    UIGradient::instance->Show([] {});
    game().Advance(0.7f);
    EXPECT_EQ(PopupCount(), 1);
    EXPECT_EQ(Store().achievemenQueue.size(), 3u);
}

TEST_F(AchievementScreensTest, ClosingAnnouncesTheNextQueuedRecordUntilTheQueueIsEmpty) {
    prefs.SetString(AchievementDataHandler::kPrefsKey, SavedTable(kMiniOneStepShort));
    StartGame();
    Store().SaveTypeInfo(AchievementType::Mini1);
    OpenList();
    AchieveCompletePanel* popup = Popup();
    ASSERT_TRUE(PopupShows());
    const Ref<Node> icon = popup->_icon->node();

    std::vector<std::string> shown = {TextOf(popup->_nameText)};
    for (int i = 0; i < 3; ++i) {
        Close();
        // The next one shows at once, with the entry animation from its start.
        ASSERT_TRUE(PopupShows());
        EXPECT_LT(icon->localScale().x, 0.5f);
        EXPECT_FLOAT_EQ(popup->_closeButton->node()->localScale().x, 0.f);
        shown.push_back(TextOf(popup->_nameText));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Title 4", "Title 5", "Title 6", "Title 7"}));
    EXPECT_EQ(OneShots("GetReward"), 4);
    Close();
    EXPECT_FALSE(PopupShows());
    EXPECT_EQ(Store().CheckoutAchiDataComplete(), nullptr);
    game().Advance(1);
    EXPECT_FALSE(PopupShows());
}

TEST_F(AchievementScreensTest, EntryRevealsInTurnAndTheShineKeepsTurning) {
    prefs.SetString(AchievementDataHandler::kPrefsKey, SavedTable(kMiniOneStepShort));
    StartGame();
    Store().SaveTypeInfo(AchievementType::Mini1);
    InitPanel* tabs = FindObjectOfType<InitPanel>();
    ASSERT_TRUE(game().Tap(tabs->_achieveButton->node()));
    // Step until the fade has ended and the pop-up shows.
    for (int i = 0; i < 60 && !PopupShows(); ++i) game().Frames(1);
    AchieveCompletePanel* popup = Popup();
    ASSERT_TRUE(PopupShows());
    const Ref<Node> icon = popup->_icon->node();
    const Ref<Node> close = popup->_closeButton->node();
    EXPECT_FLOAT_EQ(popup->_achieveDesc->localScale().x, 5.f);
    EXPECT_EQ(popup->_achieveDesc->GetComponent<Image>()->color(), (Color{0, 0, 0, 0}));
    EXPECT_EQ(OneShots("GetReward"), 1);
    const float turnStart = popup->_effect->localEuler().z;

    game().Advance(0.45f);  // medal and shine in place, the banner dropping
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(popup->_effect->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(popup->_descLine->localScale().x, 0.f);
    // The close button cannot be pressed before it has appeared.
    EXPECT_FALSE(game().Tap(close.get()) && !PopupShows());
    EXPECT_TRUE(PopupShows());

    game().Advance(1.f);  // 1.4 s: everything in place
    for (const Ref<Node>& n :
         {icon, popup->_effect, popup->_achieveDesc, popup->_descLine, popup->_coin, close})
        EXPECT_FLOAT_EQ(n->localScale().x, 1.f) << n->name();
    EXPECT_EQ(popup->_achieveDesc->GetComponent<Image>()->color(), Color::White());

    // One turn per 6 s at an even pace, also across a close and the next announcement.
    const auto turned = [&] { return std::fmod(popup->_effect->localEuler().z - turnStart + 720.f, 360.f); };
    const float before = turned();
    game().Advance(1.5f);
    EXPECT_NEAR(std::fmod(turned() - before + 360.f, 360.f), 90.f, 3.f);
    Close();
    const float across = turned();
    game().Advance(3.f);
    EXPECT_NEAR(std::fmod(turned() - across + 360.f, 360.f), 180.f, 3.f);
}

// A table saved by an earlier build, with finished English texts and numbers as JSON numbers, beside
// records whose texts are keys of the language table.
constexpr const char* kEarlierTable =
    R"([{"id": 0, "name": "Achievement_Name_0", "progress": 0, "target": 1, "medalPath": "medal_0", )"
    R"("desc": "Achievement_Desc_0"}, {"id": 1, "name": "Eagle Eye", "progress": 12, "target": 50, )"
    R"("medalPath": "medal_1", "desc": "Spot 50 differences"}])";

TEST_F(AchievementScreensTest, KeysShowInTheDeviceLanguageAndAnEarlierTableLoadsAndShowsAsWritten) {
    prefs.SetString(AchievementDataHandler::kPrefsKey, kEarlierTable);
    StartGame();
    EXPECT_EQ(prefs.GetString(AchievementDataHandler::kPrefsKey), kEarlierTable) << "loaded unchanged";

    struct Case {
        DeviceLanguage device;
        const char* title;
        const char* desc;
    };
    const Case cases[] = {
        {DeviceLanguage::English, "First Find", "Win a stage of the main game"},
        {DeviceLanguage::German, "Erster Fund", "Schaffe ein Level im Hauptspiel"},
        {DeviceLanguage::ChineseSimplified, "初次过关", "在主游戏中通过一关"},
        {DeviceLanguage::Arabic, "أول فوز", "اجتز مرحلة في اللعبة الرئيسية"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        locale.Set(c.device);
        AchievementPanel* list = OpenList();
        ASSERT_TRUE(list);
        Node* keyed = list->_achievementItems.at(0)->node();
        EXPECT_EQ(TextOf(keyed, "DescText"), c.title);
        EXPECT_EQ(TextOf(keyed, "UnlockText"), c.desc);
        Node* written = list->_achievementItems.at(1)->node();
        EXPECT_EQ(TextOf(written, "DescText"), "Eagle Eye");
        EXPECT_EQ(TextOf(written, "UnlockText"), "Spot 50 differences");
        EXPECT_EQ(TextOf(written, "ProgressText"), "24%");
        OpenMenu();
    }
    EXPECT_FALSE(log.Has("Eagle Eye")) << "text that is no key is not reported missing";

    // A find steps the earlier record on from its saved progress and keeps its texts.
    AchievementEvents::DifferenceFound();
    EXPECT_EQ(Store().GetAchievementData(1)->progress, 13);
    const Json saved = ParseJson(prefs.GetString(AchievementDataHandler::kPrefsKey), "test");
    ASSERT_TRUE(saved.is_array());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1], (Json{{"id", "1"},
                              {"name", "Eagle Eye"},
                              {"progress", "13"},
                              {"target", "50"},
                              {"medalPath", "medal_1"},
                              {"desc", "Spot 50 differences"}}));
}

// The medal, the well drawn behind it on the row's card and the lock badge drawn over it on the
// mask stay on one side of the row in either direction (right to left moved the medal and left the
// well and the lock behind). Both pictures put the well's centre at (110, 100) of 960 x 210.
TEST_F(AchievementScreensTest, MedalWellAndLockStayTogetherInEitherDirection) {
    struct Case {
        DeviceLanguage device;
        float side;  // -1 left, +1 right
    };
    for (const Case& c : {Case{DeviceLanguage::English, -1}, Case{DeviceLanguage::Arabic, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.device));
        locale.Set(c.device);
        // A new start, so the screens are laid out in the language's direction.
        NewSession();
        StartGame();
        AchievementPanel* list = OpenList();
        ASSERT_TRUE(list);
        Node* row = list->_achievementItems.at(0)->node();
        Vec2 medal[4];
        row->Find("Icon")->WorldCorners(medal);
        const float medalX = (medal[0].x + medal[2].x) / 2;
        EXPECT_EQ(medalX > 0 ? 1.f : -1.f, c.side);
        for (const char* picture : {"Card", "Mask"}) {
            SCOPED_TRACE(picture);
            Node* n = row->Find(picture);
            ASSERT_TRUE(n);
            const Rect r = n->localRect();
            const float wellX = n->TransformPoint({r.x + r.w * 110 / 960, 0}).x;
            EXPECT_NEAR(wellX, medalX, 10) << "the well is on the other side of the row from its medal";
        }
    }
}

TEST_F(AchievementScreensTest, EveryTitleAndDescriptionFitsItsRowInEveryLanguage) {
    Screenshots shots(TS_BINARY_DIR);
    ASSERT_TRUE(shots.renderer);
    StartGame();
    AchievementPanel* list = OpenList();
    ASSERT_TRUE(list);
    Node* row = list->_achievementItems.at(0)->node();
    TextLayout layout(shots.renderer->fonts());
    Language::GetNativeLanguage(LanguageKey::Start);  // loads the table
    for (const auto& [code, texts] : Language::language) {
        for (const auto& record : Store().GetAchievementDatas()) {
            for (const auto& [child, key] :
                 {std::pair{"DescText", record->name}, std::pair{"UnlockText", record->desc}}) {
                const std::string& text = texts.at(key);
                TextStyle style;
                style.pixelSize = 24;  // the smallest size the rows shrink a text to
                ASSERT_TRUE(layout.Layout(text, style));
                EXPECT_LE(layout.lines().at(0).width, row->Find(child)->size().x) << code << ": " << text;
            }
        }
    }
}

TEST_F(AchievementScreensTest, ScreensAreDrawnWithTheirArt) {
    Screenshots shots(TS_BINARY_DIR);
    ASSERT_TRUE(shots.renderer);
    Renderer* previous = Renderer::SetCurrent(shots.renderer.get());

    prefs.SetString(AchievementDataHandler::kPrefsKey,
                    SavedTable({{0, 1, 1, "medal_0"}, {4, 0, 1, "medal_4"}, {5, 4, 10, "medal_5"}}));
    StartGame();
    OpenList();
    shots.Save(*game().root(), "AchievementPanel.png");
    Store().SaveTypeInfo(AchievementType::Mini1);
    OpenMenu();
    ASSERT_TRUE(PopupShows());
    game().Advance(1.5f);
    SurfacePtr shot = shots.renderer->Capture(*game().root());
    ASSERT_TRUE(shot);
    shots.Save(*game().root(), "AchieveCompletePanel.png");
    // The medal's disc (record 4: blue, beside the white puzzle piece), over the dimmed screen.
    const Vec2 at = TestGame::Centre(Popup()->_icon->node());
    const int x = static_cast<int>(540 + at.x - 75), y = static_cast<int>(960 - at.y + 30);
    const auto* px = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    EXPECT_GT(px[2], px[0] + 40) << "blue over red at the disc: " << int(px[0]) << "," << int(px[1]) << ","
                                 << int(px[2]);
    Renderer::SetCurrent(previous);
}

}  // namespace
}  // namespace ts::testing
