/*
 * Reads JSON text into values without letting parse errors escape, and writes values back as text.
 * The Parse functions share TryParse, which checks size and nesting before the parser runs, while
 * ParseExpecting adds the check on the kind of value. In the other direction AppendQuoted writes
 * strings; AppendSaved builds the saved form on it, and WrittenForm the form that JsonText strips
 * of outer quotes. JsonMemberInt reads its number from that same text.
 */
#include "platform/json/Json.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/log/Log.h"

namespace ts {
namespace {

// Length of the well-formed UTF-8 sequence at `s[i]` (a byte of 0x80 or above), or 0 when broken.
size_t Utf8Length(std::string_view s, size_t i) {
    // A position past the end reads as 0, which is no continuation byte, so a sequence cut short
    // counts as broken.
    auto byte = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    auto cont = [&](size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
    unsigned lead = byte(0);
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) return cont(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        unsigned b1 = byte(1);
        if (lead == 0xE0 && b1 < 0xA0) return 0;  // overlong
        if (lead == 0xED && b1 > 0x9F) return 0;  // surrogate
        return cont(1) && cont(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        unsigned b1 = byte(1);
        if (lead == 0xF0 && b1 < 0x90) return 0;  // overlong
        if (lead == 0xF4 && b1 > 0x8F) return 0;  // past U+10FFFF
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

// Appends `s` in double quotes with the seven escapes. Other control characters go in as
// themselves for the member text and as \u00XX in the saved form, where they must stay valid JSON.
void AppendQuoted(std::string& out, std::string_view s, bool controlsAsUnicode) {
    // The loop steps by whole UTF-8 sequences, so each branch must advance `i` by exactly the
    // bytes it consumed.
    out += '"';
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        const char* escape = nullptr;
        switch (c) {
            case '\\':
                escape = "\\\\";
                break;
            case '"':
                escape = "\\\"";
                break;
            case '\b':
                escape = "\\b";
                break;
            case '\t':
                escape = "\\t";
                break;
            case '\n':
                escape = "\\n";
                break;
            case '\f':
                escape = "\\f";
                break;
            case '\r':
                escape = "\\r";
                break;
            default:
                break;
        }
        if (escape) {
            out += escape;
            ++i;
        } else if (c < 0x20 && controlsAsUnicode) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (size_t n = Utf8Length(s, i)) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            // U+FFFD in UTF-8, one for each broken byte: ED A0 80, an encoded surrogate, gives
            // three.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out += '"';
}

// Numbers, booleans and null as JSON writes them.
std::string ScalarForm(const Json& value) {
    // dump() throws on strings with broken UTF-8, so strings go through AppendQuoted and never
    // come here.
    if (value.is_number() || value.is_boolean()) return value.dump();
    return "null";
}

// Recurses once per nesting level; values that came through TryParse are at most kMaxJsonDepth
// deep. For example {"a":[1,true]} is written as {"a":[ "1", "true" ]}, and an empty array as
// brackets around two spaces.
void AppendSaved(std::string& out, const Json& value) {
    if (value.is_array()) {
        out += "[ ";
        bool first = true;
        for (const Json& element : value) {
            if (!first) out += ", ";
            first = false;
            AppendSaved(out, element);
        }
        out += " ]";
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [name, member] : value.items()) {
            if (!first) out += ", ";
            first = false;
            AppendQuoted(out, name, true);
            out += ':';
            AppendSaved(out, member);
        }
        out += '}';
    } else if (value.is_string()) {
        AppendQuoted(out, value.get_ref<const std::string&>(), true);
    } else {
        AppendQuoted(out, ScalarForm(value), true);
    }
}

// Differs from AppendSaved only for a value that is not a container: a string keeps its other
// control characters raw, and a number, boolean or null gets no quotes. Strings inside an array or
// object follow the saved form.
std::string WrittenForm(const Json& value) {
    std::string out;
    if (value.is_string()) {
        AppendQuoted(out, value.get_ref<const std::string&>(), false);
    } else if (value.is_array() || value.is_object()) {
        AppendSaved(out, value);
    } else {
        out = ScalarForm(value);
    }
    return out;
}

// These four are the whitespace characters JSON allows; empty text counts as blank too.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

const char* KindName(const Json& value) {
    if (value.is_null()) return "null";
    return value.type_name();
}

// The deepest nesting of brackets outside strings, found in one pass. A parse callback could count
// depth too, but nlohmann calls it in a way that makes long arrays of objects quadratic.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string and expose later
                // brackets to the count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Unmatched closers can take the depth below zero and lower the count, but the parser
            // stops with an error at the first of them.
            --depth;
        }
    }
    return deepest;
}

// Parses into `*out`, logging a failure with `what`.
bool TryParse(std::string_view text, std::string_view what, const TextCap& cap, Json* out) {
    *out = Json();
    // The size check comes first, so oversized text is not even scanned for nesting.
    if (!WithinCap(text, what, cap)) return false;
    if (NestingDepth(text) > kMaxJsonDepth) {
        LogError("JSON: cannot read " + std::string(what) + ": nested too deep (over " +
                 std::to_string(kMaxJsonDepth) + " levels)");
        return false;
    }
    try {
        *out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        LogError("JSON: cannot read " + std::string(what) + ": " + ForLog(e.what()));
    } catch (...) {
        LogError("JSON: cannot read " + std::string(what));
    }
    *out = Json();
    return false;
}

Json ParseExpecting(std::string_view text, std::string_view what, const TextCap& cap, Json::value_t kind) {
    Json empty(kind);
    // The size is tested here as well, so blank text over the cap still goes to TryParse and gets
    // its log line.
    if (text.size() <= cap.bytes && IsBlank(text)) return empty;
    Json value;
    // TryParse has already logged the failure.
    if (!TryParse(text, what, cap, &value)) return empty;
    if (value.type() == kind) return value;
    // Reached when the text is valid JSON of another kind, a literal null included.
    LogError("JSON: " + std::string(what) + " holds " + KindName(value) + " where " + empty.type_name() +
             " is expected; using an empty one");
    return empty;
}

}  // namespace

bool WithinCap(std::string_view text, std::string_view what, const TextCap& cap) {
    if (text.size() <= cap.bytes) return true;
    LogError("JSON: " + std::string(what) + " is " + std::to_string(text.size()) + " bytes, over the " +
             cap.name + " of " + std::to_string(cap.bytes) + " bytes; not read");
    return false;
}

Json ParseJson(std::string_view text, std::string_view what, const TextCap& cap) {
    Json value;
    TryParse(text, what, cap, &value);
    return value;
}

Json ParseJsonArray(std::string_view text, std::string_view what, const TextCap& cap) {
    return ParseExpecting(text, what, cap, Json::value_t::array);
}

Json ParseJsonObject(std::string_view text, std::string_view what, const TextCap& cap) {
    return ParseExpecting(text, what, cap, Json::value_t::object);
}

std::string JsonText(const Json& value) {
    std::string form = WrittenForm(value);
    // Strips whole runs of quotes, not one pair. The string "5" and the number 5 both give 5,
    // while a string ending in a quote, written "a\"", gives a followed by the backslash.
    size_t begin = form.find_first_not_of('"');
    // Nothing but quotes, as for an empty string.
    if (begin == std::string::npos) return {};
    size_t end = form.find_last_not_of('"');
    return form.substr(begin, end - begin + 1);
}

std::string JsonMemberText(const Json& object, std::string_view name) {
    if (!object.is_object()) return {};
    auto it = object.find(std::string(name));
    if (it == object.end()) return {};
    return JsonText(*it);
}

// A missing member has empty text and so reads as 0, the same as a stored 0.
int JsonMemberInt(const Json& object, std::string_view name) {
    return IntFromText(JsonMemberText(object, name));
}

// Uses AppendSaved even at the top level, so a lone number is quoted here though WrittenForm
// leaves it bare.
std::string WriteSavedJson(const Json& value) {
    std::string out;
    AppendSaved(out, value);
    return out;
}

}  // namespace ts
