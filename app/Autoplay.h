#pragma once
// A demo and soak mode (--autoplay N): plays main-mode stages through the live game like a player.
// It taps the menu's start button, then finds the differences of stage after stage with human-like
// pauses, misses now and then, sometimes asks for a hint (watching the video and tapping the
// highlighted spot through the hole), sometimes lets the time run out and takes the extra time, closes
// the ads that come up, and moves on from each win. One line per stage: what was played and what the
// process holds afterwards (resident memory, pictures in the asset cache).
//
// Everything goes through the game's input, as taps at node centres; the game's code is not called.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>

#include "app/AutoPlayer.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace ts {

class GameLoop;
class Node;
class ZelGamePanel;

class Autoplay : public AutoPlayer {
public:
    struct Settings {
        int stages = 1;
        uint64_t seed = 1;
        // In a window: frames are paced to 60 a second and the run ends when the window is closed.
        bool realTime = false;
        std::function<bool()> quitRequested;
    };

    Autoplay(GameLoop& loop, std::ostream& out, Settings settings);
    // 0 when every stage was won and nothing was logged as an error; 1 otherwise.
    int Run();

private:
    struct StageReport {
        std::string stage;
        int differences = 0;
        int misses = 0;
        int hints = 0;
        int extraTime = 0;
        int replays = 0;
        double seconds = 0;
    };

    bool PlayStage(StageReport& report);
    bool FindOne();
    bool Hint(StageReport& report);
    bool Miss(StageReport& report);
    bool GameOver(StageReport& report);
    bool LeaveWin();

    Settings settings_;
    Ref<ZelGamePanel> panel_;
};

}  // namespace ts
