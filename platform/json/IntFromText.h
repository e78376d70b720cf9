#pragma once
// The one rule for reading an integer out of text, used wherever the game stores numbers as
// text (JSON members, preference entries). Header-only so any module can share it.
#include <charconv>
#include <string_view>
#include <system_error>

namespace ts {

// Decimal digits with an optional sign, optionally surrounded by blanks, that fit an int.
// Anything else ("", "3.5", "1e3", "0x10", "12abc", "99999999999") reads as 0.
inline int IntFromText(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return 0;
    }
    if (text.empty()) return 0;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end) return 0;
    return value;
}

}  // namespace ts
