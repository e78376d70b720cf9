#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace ts {
namespace {
struct SinkEntry {
    int id;
    LogSink sink;
};
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
bool& ToStderr() {
    static bool on = true;
    return on;
}
int& NextId() {
    static int id = 1;
    return id;
}

// The length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when the
// first byte does not start one (a stray continuation byte, an overlong form, a surrogate, a cut
// sequence, past U+10FFFF).
size_t DecodeUtf8(std::string_view s, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    size_t n = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// What stands for the character (or stray byte) at the start of `s` in a log line; `used` is how
// many bytes of `s` it covers.
std::string Piece(std::string_view s, size_t& used) {
    char32_t cp = 0;
    used = DecodeUtf8(s, cp);
    std::string piece;
    if (used == 0) {
        used = 1;
        AppendHex(piece, "\\x", static_cast<unsigned char>(s[0]), 2);
    } else if (cp == '\n') {
        piece = "\\n";
    } else if (cp == '\r') {
        piece = "\\r";
    } else if (cp == '\t') {
        piece = "\\t";
    } else if (cp < 0x20 || cp == 0x7F) {
        AppendHex(piece, "\\x", static_cast<unsigned>(cp), 2);
    } else if ((cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) {
        // The other controls and the Unicode line and paragraph separators, which viewers also break on.
        AppendHex(piece, "\\u", static_cast<unsigned>(cp), 4);
    } else {
        piece = s.substr(0, used);
    }
    return piece;
}

bool IsPlainAscii(std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F) return false;
    }
    return true;
}
}  // namespace

std::string ForLog(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes && IsPlainAscii(text)) return std::string(text);
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 24);
    size_t at = 0;
    while (at < text.size()) {
        size_t used = 0;
        const std::string piece = Piece(text.substr(at), used);
        if (out.size() + piece.size() > maxBytes) break;
        out += piece;
        at += used;
    }
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log(LogLevel level, std::string_view message) {
    const std::string line = ForLog(message, kLogLineBytes);
    if (ToStderr()) {
        const char* tag = level == LogLevel::Error     ? "error"
                          : level == LogLevel::Warning ? "warning"
                                                       : "info";
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
    // Copy so a sink may add or remove sinks while we deliver.
    auto sinks = Sinks();
    for (auto& s : sinks) s.sink(level, line);
}

int AddLogSink(LogSink sink) {
    int id = NextId()++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void RemoveLogSink(int id) {
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void SetLogToStderr(bool on) {
    ToStderr() = on;
}

}  // namespace ts
