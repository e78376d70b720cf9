#pragma once
// Switches and counters shared by several screens, and small formatting helpers (above all the
// minutes-and-seconds countdown text). Nothing here is saved: the switches and the counter belong
// to the world (WorldServices), so every launch, and every new world, starts from the defaults.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/base/MiniGameCatalogue.h"
#include "platform/scene/WorldServices.h"

namespace ts {

class Node;

// One game's switches and counter, kept by its world; Common's fields of the same names reach them.
struct CommonState {
    bool isPad = false;
    bool isSound = false;
    bool isMusic = false;
    bool isVibration = false;
    int miniGameWinIndex = 0;
};

class Common {
public:
    Common() = delete;

    // Tablet layout, as the host reports it.
    static inline WorldField<CommonState, bool, &CommonState::isPad> isPad;
    // The three switches; off until the tab bar turns them on at every start.
    static inline WorldField<CommonState, bool, &CommonState::isSound> isSound;
    static inline WorldField<CommonState, bool, &CommonState::isMusic> isMusic;
    static inline WorldField<CommonState, bool, &CommonState::isVibration> isVibration;
    // Mini-games ended by time since launch.
    static inline WorldField<CommonState, int, &CommonState::miniGameWinIndex> miniGameWinIndex;

    static inline std::array<std::string, 10> praiseString = {"表现卓越", "不可思议", "反应迅速", "非常出色",
                                                              "干得漂亮", "继续保持", "令人难忘", "令人钦佩",
                                                              "速度真快", "太出色了"};
    // The mini-games' names, in the catalogue's (the hub's) order.
    static inline std::array<std::string, kMiniGameCount> miniGameName = [] {
        std::array<std::string, kMiniGameCount> names;
        for (std::size_t i = 0; i < kMiniGameCount; ++i) names[i] = kMiniGames[i].name;
        return names;
    }();

    // "mm:ss"; minutes are not limited to two digits (6000 gives "100:00").
    static std::string FormatTwoTime(int totalSeconds);
    // "hh:mm:ss".
    static std::string FormatTime(int totalSeconds);
    // "dd:hh:mm:ss".
    static std::string FormatDayTime(int totalSeconds);
    // One of praiseString, uniformly at random.
    static std::string GetPriseString();
    // The array itself, not a copy.
    static std::array<std::string, kMiniGameCount>& GetMiniGameNames() { return miniGameName; }
    // A new node "object-<type>" showing the resource picture Object/<type> at its native size; the
    // caller parents and positions it.
    static std::unique_ptr<Node> GetObjectGO(const std::string& type);
    // Seconds from 1970-01-01 00:00:00 to the local date and time now (the local wall clock, no time
    // zone), rounded to the nearest second, halves to even.
    static int64_t GetTimeStamp();
};

}  // namespace ts
