/*
 * Copies at most maxBytes of the text, putting '?' in place of control bytes.
 */
#include "platform/host/HostText.h"

namespace ts::host_detail {

std::string Printable(std::string_view text, size_t maxBytes) {
    std::string out;
    const size_t n = text.size() < maxBytes ? text.size() : maxBytes;
    out.reserve(n + 3);
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    }
    // The dots come on top of maxBytes, so a cut text ends up maxBytes + 3 long.
    if (n < text.size()) out += "...";
    return out;
}

}  // namespace ts::host_detail
