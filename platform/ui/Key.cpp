/*
 * Translates between Key values, their text names and SDL keycodes. The functions lean on the
 * order of the Key enum: names are found by index, and the runs of letters, digits and function
 * keys are mapped by offset. No state is kept.
 */
#include "platform/ui/Key.h"

#include <SDL_keycode.h>

#include <array>
#include <cctype>
#include <string>

namespace ts {
namespace {

// Indexed by the Key value, so the order must follow the enum. A new key without a name here still
// compiles and leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "unknown", "escape", "return", "space", "backspace", "tab", "left", "right", "up",  "down", "a",  "b",
    "c",       "d",      "e",      "f",     "g",         "h",   "i",    "j",     "k",   "l",    "m",  "n",
    "o",       "p",      "q",      "r",     "s",         "t",   "u",    "v",     "w",   "x",    "y",  "z",
    "0",       "1",      "2",      "3",     "4",         "5",   "6",    "7",     "8",   "9",    "f1", "f2",
    "f3",      "f4",     "f5",     "f6",    "f7",        "f8",  "f9",   "f10",   "f11", "f12"};

Key Offset(Key first, int by) {
    return static_cast<Key>(static_cast<int>(first) + by);
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    std::string lower(name);
    // tolower is undefined for most negative values, which a plain char can hold, hence the cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "esc" || lower == "back") return Key::Escape;
    if (lower == "enter") return Key::Return;
    // Starts at 1 so that the text "unknown" gives no key.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == lower) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

Key KeyFromSdlKeycode(int32_t k) {
    // Needs A to Z in a row in the enum: SDLK_c is 2 past SDLK_a and gives Key::C.
    if (k >= SDLK_a && k <= SDLK_z) return Offset(Key::A, k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return Offset(Key::Num0, k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return Offset(Key::F1, k - SDLK_F1);
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the Android back button arrives as this
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

}  // namespace ts
