#pragma once
// The names of the game's sounds; each is also the file name of its clip (Sounds/<name>.ogg).
// "MiniGameBgm" and "GameBgm" are music, every other name a one-shot effect.
#include <string_view>

namespace ts {

struct SoundType {
    SoundType() = delete;
    static constexpr std::string_view Btn = "Btn";
    static constexpr std::string_view Error = "Error";
    static constexpr std::string_view Right = "Right";
    static constexpr std::string_view Ding = "Ding";
    static constexpr std::string_view MiniGameBgm = "MiniGameBgm";
    static constexpr std::string_view GetReward = "GetReward";
    static constexpr std::string_view GameBgm = "GameBgm";
    static constexpr std::string_view GameOver = "GameOver";
    static constexpr std::string_view GameWin = "GameWin";
    static constexpr std::string_view TimeCountdown = "TimeCountdown";

    static constexpr bool IsMusic(std::string_view name) { return name == MiniGameBgm || name == GameBgm; }
};

}  // namespace ts
