/*
 * Copies the format from left to right in one pass and puts an argument in place of each
 * placeholder it recognises; inserted text is not scanned again.
 */
#include "core/base/StringFormat.h"

namespace ts {

std::string FormatString(std::string_view format, std::initializer_list<std::string_view> args) {
    // Read in place and sized to fit, so a short result (a clock's "02:28") needs no heap at all.
    const std::string_view* values = args.begin();
    size_t longest = format.size();
    for (std::string_view a : args) longest += a.size();
    std::string out;
    out.reserve(longest);
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            // Accepts one to three characters between the braces, so "{}" stays as text and the
            // index cannot overflow.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(format[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += values[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is copied, so a brace right after it still counts: "{{0}" with
        // "7" gives "{7".
        out += format[i++];
    }
    return out;
}

}  // namespace ts
