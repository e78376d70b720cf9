#pragma once
// "{0}", "{1}", ... placeholders filled with texts, as the game's localised format strings use them
// ("Level {0}", "{0}:{1}"). A placeholder whose index has no argument is left as it stands.
#include <initializer_list>
#include <string>
#include <string_view>

namespace ts {

std::string FormatString(std::string_view format, std::initializer_list<std::string_view> args);

inline std::string FormatString(std::string_view format, int arg) {
    const std::string text = std::to_string(arg);
    return FormatString(format, {text});
}

}  // namespace ts
