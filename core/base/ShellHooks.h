#pragma once
// The calls the app shell makes into subsystems that are built on top of it (achievements, ads,
// daily challenges). Each world has its own set (WorldServices); the composition root
// (app/ShellHooks.cpp) installs every entry into the world of a shipped game. An entry that is not
// installed does nothing, so the shell runs on its own as well.
#include <functional>
#include <string>

#include "platform/scene/WorldServices.h"

namespace ts {

class Node;

struct ShellHooks {
    // The hooks of the world `node` is in (the current world's for a node in none).
    static ShellHooks& Of(const Node* node);

    // Start-up: the achievement store reloads its table, then the ad service starts.
    std::function<void()> reloadAchievements;
    std::function<void()> initAds;
    // An interstitial at a natural break; it answers nothing.
    std::function<void()> playInterstitial;
    // Sets the date of a freshly built "DailyGamePanel" (given its root node) before it starts.
    std::function<void(Node* panel, int day, int month, int year)> reloadDailyDate;
    // A screen fade has ended (no other one still runs); `screens` is the node the screens are
    // built under.
    std::function<void(Node* screens)> fadeEnded;
    // Progress that the achievements count, reported by play where it happens.
    enum class PlayEvent {
        StageWon,           // a main-mode stage won
        DifferenceFound,    // a difference found, in either mode
        DailyDayCompleted,  // a daily challenge day completed for the first time
        TrophyEarned,       // a month trophy earned
    };
    std::function<void(PlayEvent)> playEvent;
    // The first screen could not be built from the game's files (`problem` names what is wrong):
    // the screen is replaced by the message that the game's files are damaged.
    std::function<void(const std::string& problem)> brokenInstall;
    void Report(PlayEvent event) const {
        if (playEvent) playEvent(event);
    }
};

inline ShellHooks& ShellHooks::Of(const Node* node) {
    return ServicesOf(node).Get<ShellHooks>();
}

}  // namespace ts
