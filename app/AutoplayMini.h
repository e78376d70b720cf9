#pragma once
// A soak mode for the mini-games (--autoplay-mini N): opens the hub from the menu and plays each of
// the seven games N times through the game's input like a player. It reads each board from the
// scene (the numbers left, the tiles that glowed, the buttons that flashed, the picture seen on the
// board before), answers right most of the time and wrong now and then, ends some games with the
// end button and lets the others run out of time, closes the ads and the achievement pop-ups that
// come up, and continues from each result panel. One line per game (score, how it ended, resident
// memory), then a summary line with the errors logged.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "platform/scene/Ref.h"

namespace ts {

class Node;

namespace MiniGame {
class MiniGame_Frame;
}

class AutoplayMini : public AutoPlayer {
public:
    struct Settings {
        int rounds = 1;
        uint64_t seed = 1;
        bool realTime = false;
        std::function<bool()> quitRequested;
    };

    AutoplayMini(GameLoop& loop, std::ostream& out, Settings settings);
    // 0 when every game reached its result panel and nothing was logged as an error; 1 otherwise.
    int Run();

    // The seven games in the hub's order.
    static const std::vector<std::string>& Games();

private:
    struct GameReport {
        int score = 0;
        int answers = 0;
        int wrong = 0;
        bool byTime = false;
        double seconds = 0;
    };

    bool PlayGame(const std::string& name, GameReport& report);
    // One answer (or a moment of watching) in the game on screen; `wrong` asks for a wrong answer.
    bool Step(const std::string& name, MiniGame::MiniGame_Frame* screen, bool wrong, GameReport& report);
    bool AttentionGame(MiniGame::MiniGame_Frame* screen, bool wrong, GameReport& report);
    bool MemoryGame(MiniGame::MiniGame_Frame* screen, bool wrong, GameReport& report);
    bool LogicGame(MiniGame::MiniGame_Frame* screen, bool wrong, GameReport& report);
    bool NumberGame(MiniGame::MiniGame_Frame* screen, bool wrong, GameReport& report);
    bool GradientMemoryGame(MiniGame::MiniGame_Frame* screen, bool wrong, GameReport& report);
    bool ImageAttentionGame(MiniGame::MiniGame_Frame* screen, bool wrong, GameReport& report);
    bool RhythmGame(MiniGame::MiniGame_Frame* screen, bool wrong, GameReport& report);
    bool Answer(Node* target, bool wrong, GameReport& report);
    // A tap on the board while the game is still being played.
    bool PlayTap(Node* target);
    // Closes the achievement pop-ups that show.
    bool CloseAchievements();

    Settings settings_;
    Ref<MiniGame::MiniGame_Frame> current_;  // the game on screen
    // What a player remembers of the board on show.
    std::vector<const Node*> board_;         // the tiles it was seen with
    std::set<const Node*> glowed_;           // gradient memory: tiles seen glowing
    std::vector<const void*> lastPictures_;  // image attention: the board before
    std::vector<const void*> pictures_;      // image attention: the board on show
    std::vector<int> flashed_;               // rhythm: the buttons seen flashing, in order
    std::vector<bool> lit_;                  // rhythm: which button was lit in the last frame
    size_t tapped_ = 0;                      // rhythm: taps given of the pattern
    bool watching_ = false;                  // rhythm: a play-back is being watched
};

}  // namespace ts
