#pragma once
// The mini-games, one row each, in the hub's order. Everything that lists the games reads these
// rows: the hub's names (Common::miniGameName), the component registration (app/GameComponents.cpp),
// the mini-game autoplayer, the picture tool's cards and mockup, and the build (cmake/MiniGames.cmake
// reads the ROW lines of this file to pack content/minigame/<Name>.json).
//
// A row: the game's name (its screen template and "(Clone)" node, its component MiniGame_<Name>, its
// unlock flag in the preferences), its folder under minigames/, the language key of its title, and
// the preferences key of its best score. Saved games hold the score keys as spelled here, odd
// spellings included: never correct one. The card picture is card_<Name> (card_<Name>_locked).
//
// A game's folder defines Register<Name>Components (declared below) for the component types its
// template uses; the autoplayer names its player after the game.
#include <array>
#include <cstddef>
#include <string_view>

// clang-format off
#define TS_MINI_GAMES(ROW) \
    ROW(AttentionGame,      attention,      "Mini_Attention",      "MINIGAME_ATTENTIONGAME_SCORE")     \
    ROW(MemoryGame,         memory,         "Mini_Memory",         "MINIGAME_MEMORYGAME_SCORE")        \
    ROW(NumberGame,         number,         "Mini_Number",         "MINIGAME_NUMBERGAME_SCORE")        \
    ROW(LogicGame,          logic,          "Mini_Logic",          "MINIGAME_LOGICGAME_SCORE")         \
    ROW(GradientMemoryGame, gradientmemory, "Mini_GradientMemory", "MINIGAME_GRADIENMEMORYGAME_SCORE") \
    ROW(ImageAttentionGame, imageattention, "Mini_ImageAttention", "MINIGME_IMAGEATTENTIONGAME_SCORE") \
    ROW(RhythmGame,         rhythm,         "Mini_Rhythm",         "MINIGME_RHYTHMGAME_SCORE")
// clang-format on

namespace ts {

class ComponentRegistry;

struct MiniGameRow {
    std::string_view name;
    std::string_view folder;
    std::string_view titleKey;
    std::string_view scoreKey;
    std::string_view cardArt;
};

#define TS_MINI_GAME_ROW(name, folder, titleKey, scoreKey) \
    {#name, #folder, titleKey, scoreKey, "card_" #name},
inline constexpr std::array kMiniGames = std::to_array<MiniGameRow>({TS_MINI_GAMES(TS_MINI_GAME_ROW)});
#undef TS_MINI_GAME_ROW

inline constexpr std::size_t kMiniGameCount = kMiniGames.size();

// The row of the game named `name`; an unknown name is a build error where it is evaluated at compile
// time.
consteval const MiniGameRow& MiniGameNamed(std::string_view name) {
    for (const MiniGameRow& row : kMiniGames)
        if (row.name == name) return row;
    throw "no such mini-game";
}

#define TS_MINI_GAME_REGISTRATION(name, ...) void Register##name##Components(ComponentRegistry& registry);
TS_MINI_GAMES(TS_MINI_GAME_REGISTRATION)
#undef TS_MINI_GAME_REGISTRATION

}  // namespace ts
