#pragma once
// The calls the app shell makes into subsystems that are built on top of it (achievements, ads,
// daily challenges). The composition root (app/GameComponents) installs every entry; an entry that
// is not installed does nothing, so the shell runs on its own as well.
#include <functional>
#include <string>

namespace ts {

class Node;

struct ShellHooks {
    ShellHooks() = delete;

    // Start-up: the achievement store reloads its table, then the ad service starts.
    static inline std::function<void()> reloadAchievements;
    static inline std::function<void()> initAds;
    // An interstitial at a natural break; it answers nothing.
    static inline std::function<void()> playInterstitial;
    // Sets the date of a freshly built "DailyGamePanel" (given its root node) before it starts.
    static inline std::function<void(Node* panel, int day, int month, int year)> reloadDailyDate;
    // A screen fade has ended (no other one still runs); `screens` is the node the screens are
    // built under.
    static inline std::function<void(Node* screens)> fadeEnded;
    // Progress that the achievements count, reported by play where it happens.
    enum class PlayEvent {
        StageWon,           // a main-mode stage won
        DifferenceFound,    // a difference found, in either mode
        DailyDayCompleted,  // a daily challenge day completed for the first time
        TrophyEarned,       // a month trophy earned
    };
    static inline std::function<void(PlayEvent)> playEvent;
    // The first screen could not be built from the game's files (`problem` names what is wrong):
    // the screen is replaced by the message that the game's files are damaged.
    static inline std::function<void(const std::string& problem)> brokenInstall;
    static void Report(PlayEvent event) {
        if (playEvent) playEvent(event);
    }

    static void ResetForTests() {
        reloadAchievements = nullptr;
        initAds = nullptr;
        playInterstitial = nullptr;
        reloadDailyDate = nullptr;
        fadeEnded = nullptr;
        playEvent = nullptr;
        brokenInstall = nullptr;
    }
};

}  // namespace ts
