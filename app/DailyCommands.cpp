/*
 * Adds three script commands that check, tap and solve the daily challenges through simulated
 * pointer input. Each looks up its panel in the running world, so the right screen has to be open
 * first. Failures go through Driver::Fail, whose false result ends the command. Taps run game
 * frames, so panel state can change in the middle of a command.
 */
#include "app/DailyCommands.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/Driver.h"
#include "daily/DailyChallengesPanel.h"
#include "daily/DailyGamePanel.h"
#include "daily/DayItem.h"
#include "platform/scene/World.h"
#include "platform/time/GameLoop.h"
#include "platform/ui/Input.h"
#include "play/LevelItem.h"

namespace ts {
namespace {

using DayStatus = DayItem::DayStatus;

// Read both ways: "expect day" turns a script's word into a state, and NameOf turns a state back
// into a word for the failure message.
constexpr std::array<std::pair<std::string_view, DayStatus>, 6> kStates = {{
    {"none", DayStatus::None},
    {"normal", DayStatus::Normal},
    {"selected", DayStatus::NormalSelected},
    {"completed", DayStatus::Completed},
    {"completed-selected", DayStatus::CompletedSelected},
    {"future", DayStatus::Future},
}};

std::string_view NameOf(DayStatus s) {
    for (const auto& [name, state] : kStates)
        if (state == s) return name;
    return "?";
}

// Digits only, so a sign or a space is refused. The test v > 100 comes before the multiplication
// and keeps v at 1009 or less: "1234" stops at its 4, when v is 123.
std::optional<int> Day(std::string_view s) {
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9' || v > 100) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (s.empty()) return std::nullopt;
    return v;
}

// The cell of day `text` of the calendar on screen, or null after reporting why.
DayItem* Cell(Driver& d, const Driver::Arg& text) {
    DailyChallengesPanel* calendar = d.services().loop->world().FindObjectOfType<DailyChallengesPanel>();
    if (!calendar) {
        d.Fail("the calendar on screen", "no DailyChallengesPanel");
        return nullptr;
    }
    const std::optional<int> day = Day(text.text);
    DayItem* cell = day ? calendar->CellOfDay(*day) : nullptr;
    // Text that is no number and a day without a cell both end here, with the same message.
    if (!cell) {
        const int days = DaysInMonth(calendar->_yearIndex, calendar->_monthIndex);
        d.Fail("a day from 1 to " + std::to_string(days) + " of the month shown", text.text);
    }
    return cell;
}

// Press and release each get a frame of their own, so the game sees the pointer go down before it
// comes up.
void TapAt(Driver& d, Vec2 p) {
    Input& in = d.services().loop->input();
    in.PointerMove(p.x, p.y);
    in.PointerDown(p.x, p.y);
    d.Step(1);
    in.PointerUp(p.x, p.y);
    d.Step(1);
}

Vec2 CentreOf(const Node& n) {
    return n.TransformPoint(n.localRect().Center());
}

}  // namespace

void AddDailyCommands(Driver& driver) {
    driver.AddCommand("expect day", 2, 2, [](Driver& d, const Driver::Args& a) {
        DayItem* cell = Cell(d, a[0]);
        if (!cell) return false;
        std::optional<DayStatus> want;
        for (const auto& [name, state] : kStates)
            if (a[1].text == name) want = state;
        if (!want) return d.Fail("normal, selected, completed, completed-selected or future", a[1].text);
        if (cell->dayStatus() != *want)
            return d.Fail("day " + a[0].text + " " + a[1].text,
                          "day " + a[0].text + " " + std::string(NameOf(cell->dayStatus())));
        return true;
    });
    driver.AddCommand("tap day", 1, 1, [](Driver& d, const Driver::Args& a) {
        DayItem* cell = Cell(d, a[0]);
        if (!cell) return false;
        if (!cell->node()->activeInHierarchy())
            return d.Fail("an active cell for day " + a[0].text, "it is inactive");
        TapAt(d, CentreOf(*cell->node()));
        return true;
    });
    driver.AddCommand("daily solve", 0, 0, [](Driver& d, const Driver::Args&) {
        DailyGamePanel* daily = d.services().loop->world().FindObjectOfType<DailyGamePanel>();
        if (!daily || !daily->item1)
            return d.Fail("a daily pair on screen", "no DailyGamePanel with pictures");
        // Remembered because a win can bring up the next pair, which changes _levelIndex; the
        // check at the end compares the two.
        const int pair = daily->_levelIndex;
        Ref<LevelItem> plain = daily->item1;
        // Counted before the first tap. The loop tests plain again on each pass, since the frames
        // it runs may take the picture away. An empty button slot is not tapped but still waits.
        const size_t spots = plain->buttons.size();
        for (size_t i = 0; i < spots && plain; ++i) {
            if (Button* spot = plain->buttons[i].get()) TapAt(d, CentreOf(*spot->node()));
            d.Step(static_cast<int>(0.5f / Driver::kFrame));
        }
        // Counted 0.4 s after the last find, won half a second later.
        d.Step(static_cast<int>(0.6f / Driver::kFrame));
        // Fails only when neither sign of a win is there: the index is unchanged and the win
        // window is not active.
        if (daily->_levelIndex == pair && !daily->winGo->activeSelf())
            return d.Fail(
                "pair " + std::to_string(pair) + " won",
                std::to_string(daily->itemIndex) + " of " + std::to_string(spots) + " differences found");
        return true;
    });
}

}  // namespace ts
