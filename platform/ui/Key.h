#pragma once
// Keyboard keys the game and the developer tools read. Escape doubles as the device back key.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ts {

// clang-format off
enum class Key : uint8_t {
    Unknown, Escape, Return, Space, Backspace, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

constexpr Key kBackKey = Key::Escape;

// "escape" (also "esc", "back"), "return" ("enter"), "space", "backspace", "tab", "left", "right",
// "up", "down", "a".."z", "0".."9", "f1".."f12"; case does not matter. For the automation driver.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
// SDL_Keycode (SDL_KeyboardEvent::keysym.sym) to Key; keys the game does not use give Unknown.
Key KeyFromSdlKeycode(int32_t sdlKeycode);

}  // namespace ts
