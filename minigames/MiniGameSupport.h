#pragma once
// Small helpers the mini-game screens and the hub share: texts from the language table, the screen
// fade, sounds, the interstitial and the vibration.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Sprite.h"
#include "platform/ui/Text.h"

namespace ts {
class GridLayout;
class Node;
class Text;
}  // namespace ts

namespace ts::MiniGame {

// The first node named `name` at or below `root`, depth first.
Node* FindDescendant(Node* root, std::string_view name);
// Sets a label and shrinks it (from `maxSize`) until it fits its rectangle.
void SetFitted(Text* text, const std::string& value, int maxSize);
// Gives a grid of fixed row count the size of `count` cells in `rows` rows, so that the board stays
// centred on its node, and scales it down to at most `maxWidth` wide.
void FitGrid(GridLayout* grid, int count, int rows, float maxWidth);
constexpr float kBoardMaxWidth = 1000;  // the widest board still leaves a margin on the screen
// Pictures of the screen bundle ui.ab by name, in order, read with one opening of the bundle (a
// picture the bundle lacks is its logged placeholder).
std::vector<SpritePtr> UiPictures(const std::vector<std::string>& names);
// A picture's own name, without the bundle it came from ("minigame.ab/pic_cat" gives "pic_cat").
std::string PictureName(const SpritePtr& sprite);
std::string Lang(std::string_view key);
// Sets the text of `text` to the language text of `key`.
void SetLang(Text* text, std::string_view key);
// The same for the first Text at or below `node`, shrunk to fit its rectangle: for labels set once.
void SetLangAt(Node* node, std::string_view key);
// "<text of key>: <value>", the score lines.
std::string ScoreLine(std::string_view key, int value);

// The highest a saved best score is taken to be.
inline constexpr int kMaxBestScore = 999999;
// A saved best score, read within 0 .. kMaxBestScore (a value outside is logged once and read at the
// nearer end), so a planted or damaged value never shows as "Best Score: -5".
int ReadBestScore(std::string_view key);
// Runs `action` inside the screen fade (at once when the scene has none).
void Fade(std::function<void()> action);
// A screen fade is running: a second one must not start.
bool FadeRunning();
void PlaySound(std::string_view name, float value);
void PlayInterstitial();
void Vibrate();

}  // namespace ts::MiniGame
