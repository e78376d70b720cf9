// The settings screen as the game ships it (start scene, menu, ui.ab): opened from the menu's settings
// button; the three switches with their art; contact, share and more games; the close fade; the texts
// and their right-to-left layout; and the rule that a toggle stored in another state than its switch
// runs its handler once at creation.
#include <gtest/gtest.h>

#include "core/base/CommonConfigs.h"
#include "core/base/UIFactory.h"
#include "core/base/UIGradient.h"
#include "platform/ui/Image.h"
#include "services/GameToSystem.h"
#include "services/HostCore.h"
#include "services/ServiceComponents.h"
#include "services/SetPanel.h"
#include "services/SoundManager.h"
#include "tests/core/ShellFixture.h"
#include "tests/support/RenderedLanguage.h"

namespace ts {
namespace {

using Op = NullAudioBackend::Op;

class RecordingHost : public HostCore {
public:
    void ShareGame() override { calls.push_back("ShareGame"); }
    void Vibrator() override { calls.push_back("Vibrator"); }
    void ShowMessage(std::string_view m) override { calls.push_back("ShowMessage " + std::string(m)); }
    void ComposeEmail() override { calls.push_back("ComposeEmail"); }
    void JudgePad() override { calls.push_back("JudgePad"); }
    std::vector<std::string> calls;
};

class SetPanelTest : public testing::ShellTest {
protected:
    SetPanelTest() { RegisterServiceComponents(registry); }
    ~SetPanelTest() override { HostCore::SetCurrent(previousHost); }

    void StartGame() {
        ASSERT_GT(LoadScene("scene.json", game.world(), assets), 0u);
        game.Frames(2);
        canvas = Find("Canvas");
        ASSERT_TRUE(canvas);
    }
    // The menu's settings button, then the fade (0.6 s).
    void OpenSettings() {
        Node* menu = canvas->Find("MenuPanel(Clone)");
        ASSERT_TRUE(menu);
        game.Tap(menu->Find("Settings"));
        game.Advance(0.7f);
        settings = Settings();
        ASSERT_TRUE(settings) << "no settings screen";
        panel = settings->GetComponent<SetPanel>();
        ASSERT_TRUE(panel) << "the settings screen has no SetPanel";
    }
    Node* Settings() const {
        for (const auto& c : canvas->children())
            if (c->name() == "SetPanel(Clone)" && !c->isDying()) return c.get();
        return nullptr;
    }
    Node* Row(const char* name) const { return settings->Find(name); }
    bool SwitchShowsOn(const char* row) const {
        // The pill's "on" look is the toggle's graphic; the icon's "on" look follows it.
        const float pill = Row(row)->Find("Switch/On")->GetComponent<Image>()->drawColor().a;
        const bool icon = Row(row)->Find("Icon/On")->activeSelf();
        EXPECT_EQ(pill == 1.f, icon) << row;
        EXPECT_EQ(Row(row)->Find("Tick")->activeSelf(), icon) << row << ": the tick shows with the on look";
        return icon;
    }
    std::string Label(const char* path) const { return settings->Find(path)->GetComponent<Text>()->text(); }
    size_t Count(Op op, std::string_view clip = {}) const {
        size_t n = 0;
        for (const auto& c : audio.CallsOf(op))
            if (clip.empty() || c.clip == clip) ++n;
        return n;
    }

    RecordingHost host;
    HostCore* previousHost = HostCore::SetCurrent(&host);
    Node* canvas = nullptr;
    Node* settings = nullptr;
    SetPanel* panel = nullptr;
};

TEST_F(SetPanelTest, OpensFromTheMenuWithItsTextsAndTheSwitchesOn) {
    StartGame();
    audio.ClearCalls();
    OpenSettings();
    EXPECT_EQ(Label("Banner/Text"), "Settings");
    EXPECT_EQ(Label("Music/Label"), "Music");
    EXPECT_EQ(Label("Sound/Label"), "Sound");
    EXPECT_EQ(Label("Vibration/Label"), "Vibration");
    EXPECT_EQ(Label("Contact/Label"), "Contact Us");
    EXPECT_EQ(Label("Share/Label"), "Share");
    EXPECT_EQ(Label("More/Label"), "More Games");
    EXPECT_EQ(Label("Quit/Text"), "Close");
    for (const char* row : {"Music", "Sound", "Vibration"}) EXPECT_TRUE(SwitchShowsOn(row));
    // Stored on, like the switches: no handler ran, so the music was not restarted.
    EXPECT_EQ(Count(Op::PlayMusic), 0u);
    EXPECT_EQ(Count(Op::StopMusic), 0u);
    EXPECT_TRUE(Common::isSound && Common::isMusic && Common::isVibration);
    EXPECT_FALSE(log.Has("没有这个key"));
    // It covers the whole screen, the tab bar included, with the fade above it.
    EXPECT_EQ(canvas->children().back()->name(), "UIGradient");
    EXPECT_EQ(canvas->children()[canvas->childCount() - 2].get(), settings);
}

TEST_F(SetPanelTest, SwitchesChangeTheSharedStateAndWhatPlays) {
    StartGame();
    OpenSettings();
    audio.ClearCalls();

    game.Tap(Row("Music"));
    EXPECT_FALSE(Common::isMusic);
    EXPECT_FALSE(SwitchShowsOn("Music"));
    EXPECT_EQ(Count(Op::StopMusic), 1u) << "music off stops it at once";
    game.Tap(Row("Music"));
    EXPECT_TRUE(Common::isMusic);
    EXPECT_EQ(Count(Op::PlayMusic, "GameBgm"), 1u) << "music on restarts GameBgm from its beginning";
    EXPECT_EQ(audio.MusicClip(), "GameBgm");
    EXPECT_TRUE(audio.MusicLoop());

    game.Tap(Row("Sound"));
    EXPECT_FALSE(Common::isSound);
    EXPECT_FALSE(SwitchShowsOn("Sound"));
    audio.ClearCalls();
    game.Tap(Row("Share"));  // a button with the click sound: silent now
    EXPECT_EQ(Count(Op::PlayOneShot), 0u);

    game.Tap(Row("Vibration"));
    EXPECT_FALSE(Common::isVibration);
    host.calls.clear();
    GameToSystem::Vibrator();
    EXPECT_TRUE(host.calls.empty()) << "no vibration while the switch is off";
    game.Tap(Row("Vibration"));
    GameToSystem::Vibrator();
    EXPECT_EQ(host.calls, std::vector<std::string>{"Vibrator"});
}

TEST_F(SetPanelTest, ContactShareAndMoreGamesReachTheHost) {
    StartGame();
    OpenSettings();
    host.calls.clear();
    audio.ClearCalls();
    game.Tap(Row("Contact"));
    game.Tap(Row("Share"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ComposeEmail", "ShareGame"}));
    game.Tap(Row("More"));
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened()[0], CommonConfigs::MoreGame_Android_Url);
    EXPECT_EQ(Count(Op::PlayOneShot, "Btn"), 3u) << "each row clicks";
}

TEST_F(SetPanelTest, CloseFadesBackToTheMenuAndTheSwitchesStayAsSet) {
    StartGame();
    OpenSettings();
    game.Tap(Row("Sound"));
    game.Tap(Row("Music"));
    UIGradient* fade = UIGradient::instance;
    ASSERT_TRUE(fade);
    Image* mask = fade->node()->GetComponent<Image>();

    game.Tap(Row("Quit"));
    game.Advance(0.2f);
    EXPECT_TRUE(Settings()) << "still there while the mask covers the screen";
    EXPECT_TRUE(mask->raycastTarget());
    game.Tap(Row("Quit"));  // taps reach nothing during the fade
    game.Advance(0.15f);
    EXPECT_FALSE(Settings()) << "gone once the screen is covered";
    game.Advance(0.35f);
    EXPECT_FALSE(mask->raycastTarget());
    EXPECT_FLOAT_EQ(mask->color().a, 0.f);
    EXPECT_EQ(canvas->children().back().get(), fade->node());
    EXPECT_TRUE(canvas->Find("MenuPanel(Clone)")->activeInHierarchy());
    EXPECT_FALSE(Common::isSound);
    EXPECT_FALSE(Common::isMusic);
    EXPECT_TRUE(Common::isVibration);

    // Opened again, the screen shows the switches as they are, and music stays off.
    audio.ClearCalls();
    OpenSettings();
    EXPECT_FALSE(SwitchShowsOn("Sound"));
    EXPECT_FALSE(SwitchShowsOn("Music"));
    EXPECT_TRUE(SwitchShowsOn("Vibration"));
    EXPECT_EQ(Count(Op::PlayMusic), 0u);
}

TEST_F(SetPanelTest, EveryLanguageHasEveryLabelAndArabicReadsFromTheRight) {
    StartGame();
    for (DeviceLanguage language : testing::kEveryLanguage) {
        locale.Set(language);
        // The canvas takes the language's direction at start; here the language changes per case.
        canvas->SetDirection(ReadsRightToLeft(language) ? LayoutDirection::RightToLeft
                                                        : LayoutDirection::Inherit);
        Node* built = UIFactory::instance->CreateUI("SetPanel", canvas);
        settings = built;
        const bool rtl = language == DeviceLanguage::Arabic;
        for (const char* path : {"Banner/Text", "Music/Label", "Sound/Label", "Vibration/Label",
                                 "Contact/Label", "Share/Label", "More/Label", "Quit/Text"})
            EXPECT_FALSE(Label(path).empty()) << path << " in " << DeviceLanguageName(language);
        for (const char* row : {"Music", "Contact"}) {
            const Text* text = Row(row)->Find("Label")->GetComponent<Text>();
            EXPECT_EQ(text->drawAlignment(), rtl ? TextAlign::Right : TextAlign::Left) << row;
            EXPECT_EQ(Row(row)->Find("Icon")->position().x > Row(row)->position().x, rtl) << row;
        }
        EXPECT_EQ(Row("Music")->Find("Switch")->position().x < Row("Music")->position().x, rtl);
        // The switch's picture turns round too, so its on side is the reading side.
        EXPECT_EQ(Row("Music")->Find("Switch")->WorldMatrix().a < 0, rtl);
        // Its tick does not turn: upright in both directions, on the side away from the knob.
        for (const char* row : {"Music", "Sound", "Vibration"}) {
            const Node* tick = Row(row)->Find("Tick");
            const Node* pill = Row(row)->Find("Switch");
            ASSERT_TRUE(tick) << row;
            EXPECT_GT(tick->WorldMatrix().a, 0) << row << " in " << DeviceLanguageName(language);
            const bool knobOnTheRight = pill->WorldMatrix().a > 0;
            EXPECT_EQ(tick->position().x < pill->position().x, knobOnTheRight) << row;
        }
        EXPECT_EQ(Row("More")->Find("Go")->WorldMatrix().a < 0, rtl) << "the arrow points the way of reading";
        UIFactory::instance->DestoryGo(built);
        game.Frames(1);
    }
    EXPECT_FALSE(log.Has("没有这个key"));
}

// A panel built in code, so the toggles' stored states can differ from the switches.
TEST_F(SetPanelTest, AToggleStoredUnlikeItsSwitchRunsItsHandlerOnceAtCreation) {
    StartGame();
    struct Case {
        bool stored, music;
        size_t plays;
        bool playing;  // afterwards; the music plays before each case
    } cases[] = {
        {true, true, 0, true},    // as shipped: nothing runs
        {false, true, 1, true},   // the toggle goes on: GameBgm restarts
        {true, false, 0, false},  // the toggle goes off: the music stops
        {false, false, 0, true},  // nothing runs
    };
    for (const Case& c : cases) {
        Common::isMusic = true;
        SoundManager::instance->Play("GameBgm", 0.3f);
        Common::isMusic = c.music;
        Common::isSound = Common::isVibration = true;
        auto root = std::make_unique<Node>("Settings");
        root->SetActive(false);
        auto* set = root->AddComponent<SetPanel>();
        for (const char* name : {"Music", "Sound", "Vibration"}) {
            auto* toggle = root->CreateChild(name)->AddComponent<Toggle>();
            toggle->SetIsOnWithoutNotify(c.stored);
            if (std::string_view(name) == "Music") set->_musicButton = toggle;
            if (std::string_view(name) == "Sound") set->_soundButton = toggle;
            if (std::string_view(name) == "Vibration") set->_vibrationButton = toggle;
        }
        Node* node = canvas->AddChild(std::move(root));
        audio.ClearCalls();
        node->SetActive(true);
        EXPECT_EQ(Count(Op::PlayMusic, "GameBgm"), c.plays) << "stored " << c.stored << " music " << c.music;
        EXPECT_EQ(audio.IsMusicPlaying(), c.playing) << "stored " << c.stored << " music " << c.music;
        EXPECT_EQ(set->_musicButton->isOn(), c.music);
        EXPECT_EQ(set->_soundButton->isOn(), true);
        EXPECT_EQ(Common::isMusic, c.music) << "the handler sets the switch it already had";
        Destroy(node);
        game.Frames(1);
    }
}

}  // namespace
}  // namespace ts
