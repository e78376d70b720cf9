// Every screen in every language: a text a player can see in a language other than English must not
// be the English text shown at the same place, unless it is a name or holds no letters at all. The
// walk covers the tab bar and menu, the calendar, trophies, achievements, settings, both stage screens
// with each of their windows, and the local ad network's overlay in every state.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "core/base/BaseWindow.h"
#include "platform/ads/LocalAdView.h"
#include "services/Language.h"
#include "tests/play/PlayFixture.h"

namespace ts {
namespace {

using testing::PlayTest;

// Shown as they are in every language.
const std::set<std::string> kNames = {"Twinsight", "Bubble Bay"};
// Words that are the same in that language.
const std::set<std::pair<DeviceLanguage, std::string>> kSameWord = {
    {DeviceLanguage::French, "Vibration"},
    {DeviceLanguage::German, "Vibration"},
    {DeviceLanguage::German, "Sound"},
    {DeviceLanguage::German, "Level 1"},
};

// English needs Latin letters; a weekday's one letter is shared by many languages.
bool CouldBeEnglish(const std::string& text) {
    int letters = 0;
    for (unsigned char c : text) letters += std::isalpha(c) != 0;
    return letters > 1;
}

class VisibleTextsTest : public PlayTest {
protected:
    using Texts = std::map<std::string, std::string>;  // node path -> text

    static void Collect(const Node* root, Texts& out, const std::string& screen) {
        for (const Text* t : root->GetComponentsInChildren<Text>(true))
            if (!t->text().empty()) out[screen + ":" + t->node()->Path()] = t->text();
    }
    void Screen(std::string_view name, Texts& out) {
        Node* screen = UIFactory::instance->CreateUI(name, canvas);
        ASSERT_TRUE(screen) << name;
        game().Frames(3);
        Collect(screen, out, std::string(name));
        // Stage windows: each shown in turn, so texts set as it opens are read too.
        for (BaseWindow* w : screen->GetComponentsInChildren<BaseWindow>(true)) {
            w->Show();
            game().Advance(0.6f);
            Collect(w->node(), out, std::string(name) + "/" + w->node()->name());
            w->node()->SetActive(false);
        }
        UIFactory::instance->DestoryGo(screen);
        game().Frames(2);
    }
    void AdOverlay(Texts& out) {
        LocalAdView* view = LocalAdView::Create(game().root(), nullptr);
        for (bool rewarded : {true, false}) {
            const std::string screen = rewarded ? "rewarded ad" : "interstitial ad";
            view->Open(rewarded);
            Collect(view->node(), out, screen + " open");
            LocalAdViewState st;
            st.rewarded = rewarded;
            st.remaining = 10;
            st.skipIn = 3;
            view->Refresh(st);
            Collect(view->node(), out, screen + " waiting");
            st.canSkip = true;
            view->Refresh(st);
            Collect(view->node(), out, screen + " skippable");
            st.canClose = true;
            view->Refresh(st);
            Collect(view->node(), out, screen + " over");
            view->CloseOverlay();
        }
        Destroy(view->node());
        game().Frames(1);
    }
    Texts Walk(DeviceLanguage language) {
        locale.Set(language);
        Texts out;
        for (std::string_view name :
             {UIPanelName::Menu, UIPanelName::Challenges, UIPanelName::Trophy, UIPanelName::Achievement,
              UIPanelName::Set, UIPanelName::Game, UIPanelName::DailyGame, UIPanelName::Rate})
            Screen(name, out);
        AdOverlay(out);
        return out;
    }
};

TEST_F(VisibleTextsTest, NoEnglishLeftInAnotherLanguage) {
    StartGame();
    SetDataFolder(TS_DATA_DIR);
    const Texts english = Walk(DeviceLanguage::English);
    ASSERT_GT(english.size(), 50u) << "the walk reached the screens";
    for (DeviceLanguage language :
         {DeviceLanguage::ChineseSimplified, DeviceLanguage::ChineseTraditional, DeviceLanguage::Japanese,
          DeviceLanguage::Portuguese, DeviceLanguage::Spanish, DeviceLanguage::Russian,
          DeviceLanguage::French, DeviceLanguage::Arabic, DeviceLanguage::German}) {
        for (const auto& [where, text] : Walk(language)) {
            auto it = english.find(where);
            if (it == english.end() || it->second != text || !CouldBeEnglish(text) || kNames.contains(text) ||
                kSameWord.contains({language, text}))
                continue;
            ADD_FAILURE() << "English \"" << text << "\" in " << DeviceLanguageName(language) << " at "
                          << where;
        }
    }
}

}  // namespace
}  // namespace ts
