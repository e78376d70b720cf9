/*
 * Gathers the panel names as compile-time constants, so that code building a panel does not spell
 * out its string.
 */
#pragma once
// The names under which the panels are stored in the screen bundle "ui.ab".
#include <string_view>

namespace ts {

// Only a holder for constants, hence the deleted constructor. A constant and its string can
// differ: Challenges is "DailyChallengesPanel" and Rate is "RateWindow". The views point at string
// literals, so they stay valid for the whole run.
struct UIPanelName {
    UIPanelName() = delete;
    static constexpr std::string_view Init = "InitPanel";
    static constexpr std::string_view Menu = "MenuPanel";
    static constexpr std::string_view Challenges = "DailyChallengesPanel";
    static constexpr std::string_view Achievement = "AchievementPanel";
    static constexpr std::string_view Game = "GamePanel";
    static constexpr std::string_view DailyGame = "DailyGamePanel";
    static constexpr std::string_view Set = "SetPanel";
    static constexpr std::string_view MiniGame = "MiniGamePanel";
    static constexpr std::string_view Trophy = "TrophyPanel";
    static constexpr std::string_view Rate = "RateWindow";
    // Not built through the factory.
    static constexpr std::string_view AchieveComplete = "AchieveCompletePanel";
    static constexpr std::string_view UIGradient = "UIGradient";
    static constexpr std::string_view UnlockMiniGame = "UnlockMiniGamePanel";
    static constexpr std::string_view MiniGameAdTip = "MiniGameAdTip";
};

}  // namespace ts
