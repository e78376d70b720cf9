// The trophy list opened from the calendar: its entries in the order the trophies were earned, the
// hint while there is none (also when the saved list cannot be read), scrolling a long list, and
// closing under the fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/daily/DailyFixture.h"

namespace ts {
namespace {

using testing::DailyTest;
using testing::TestGame;

// Drives the trophy window as a player would, from the tab bar to the calendar to its trophy
// button, and compares the rows shown with the list saved in the preferences. Tests save the list
// first, then call StartGame, then OpenTrophies, which needs the running tab bar and also sets the
// fixture's calendar pointer. The rows are read back from the scene, so their order is the order
// of the list's child nodes.
class TrophyPanelTest : public DailyTest {
protected:
    // The calendar's trophy button, through its fade.
    TrophyPanel* OpenTrophies() {
        OpenCalendar();
        game().Tap(calendar->_trophyButton->node());
        EXPECT_FALSE(FindObjectOfType<TrophyPanel>());  // built once the screen is covered
        game().Advance(0.7f);
        return FindObjectOfType<TrophyPanel>();
    }
    static std::vector<std::string> Entries(TrophyPanel* panel) {
        std::vector<std::string> out;
        for (const auto& child : panel->_parent->children()) {
            EXPECT_TRUE(child->activeSelf());
            out.push_back(child->Find("Text")->GetComponent<Text>()->text());
        }
        return out;
    }
};

// An empty list of entries also means that the hint must be visible. The last field tells an
// unreadable text from a merely empty one, since both look alike on the screen.
struct ListCase {
    const char* name;
    const char* saved;  // null: absent
    std::vector<std::string> entries;
    bool logged;
};

class TrophyListTest : public TrophyPanelTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(TrophyListTest, OneEntryPerTrophyOldestFirstOrTheHint) {
    const ListCase& c = GetParam();
    if (c.saved) prefs.SetString("DailyChallengesJson", c.saved);
    StartGame();
    TrophyPanel* panel = OpenTrophies();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Entries(panel), c.entries);
    // Rows and hint exclude each other: the hint is active exactly when there is no row.
    EXPECT_EQ(panel->_tipText->node()->activeSelf(), c.entries.empty());
    EXPECT_EQ(panel->_tipText->text(), Language::GetNativeLanguage("TrophyDesc"));
    EXPECT_EQ(panel->_titleText->text(), Language::GetNativeLanguage("Trophy"));
    EXPECT_EQ(panel->_quitText->text(), Language::GetNativeLanguage("Set_Quit"));
    EXPECT_EQ(log.Has("DailyChallengesJson"), c.logged);
    if (c.saved) {
        // Showing the window leaves even an unreadable text untouched, so it is still there to be
        // backed up when the next trophy is added.
        EXPECT_EQ(prefs.GetString("DailyChallengesJson"), c.saved);  // only read
    }
}

INSTANTIATE_TEST_SUITE_P(Saved, TrophyListTest,
                         ::testing::Values(ListCase{"Absent", nullptr, {}, false},
                                           ListCase{"TwoTrophies",
                                                    R"([ {"time":"3-2024"}, {"time":"4-2024"} ])",
                                                    {"3-2024", "4-2024"},
                                                    false},
                                           ListCase{"EmptyArray", "[  ]", {}, false},
                                           ListCase{"NotJson", "3-2024, 4-2024", {}, true},
                                           ListCase{"NotAList", R"({"time":"3-2024"})", {}, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TrophyPanelTest, LongListScrollsWithinItsRowsAndCloseLeavesTheCalendar) {
    std::string saved = "[ ";
    // Months run from 2 to 12, then 1 to 4: m = 11 gives 12, m = 12 gives 1 and m = 15 gives 4.
    // Months 2, 3 and 4 therefore occur twice, and the fifteen rows expected below show that
    // repeated entries are not merged.
    for (int m = 1; m <= 15; ++m)
        saved += std::string(m > 1 ? ", " : "") + "{\"time\":\"" + std::to_string(m % 12 + 1) + "-2023\"}";
    prefs.SetString("DailyChallengesJson", saved + " ]");
    StartGame();
    TrophyPanel* panel = OpenTrophies();
    ASSERT_TRUE(panel);
    ASSERT_EQ(Entries(panel).size(), 15u);
    Node* list = panel->_parent.get();
    Node* viewport = list->parent();
    // The resting position is the upper limit of the scroll, and the last drag must return to it.
    const float top = list->localPosition().y;

    game().Drag(TestGame::Centre(viewport), {0, 2000}, 0.5f);
    const float bottom = list->localPosition().y;
    EXPECT_GT(bottom, top);
    EXPECT_LT(bottom, top + 2000);  // stops at the last row
    // Already at the end, a further drag must leave the list where it was.
    game().Drag(TestGame::Centre(viewport), {0, 500}, 0.3f);
    EXPECT_FLOAT_EQ(list->localPosition().y, bottom);
    // Longer than both earlier drags together, so the list reaches its start whatever its height.
    game().Drag(TestGame::Centre(viewport), {0, -3000}, 0.5f);
    EXPECT_FLOAT_EQ(list->localPosition().y, top);

    ASSERT_TRUE(game().Tap(panel->_quitButton->node()));
    // Half of the 0.7 s allowed for a whole fade when opening: the window must be gone by this
    // point, not only at the end.
    game().Advance(0.35f);
    EXPECT_FALSE(FindObjectOfType<TrophyPanel>());
    // The same object as before the window opened, so the calendar was kept and not built anew.
    EXPECT_EQ(FindObjectOfType<DailyChallengesPanel>(), calendar);
}

}  // namespace
}  // namespace ts
