// Feeds arbitrary text to the JSON readers. Besides not crashing, everything that parses must
// survive the saved form: written, read back and written again, every value keeps its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace {

using ts::Json;

// Same shape, and every scalar with the same text.
bool SameTexts(const Json& a, const Json& b) {
    if (a.is_array() || a.is_object()) {
        if (a.type() != b.type() || a.size() != b.size()) return false;
        if (a.is_array()) {
            for (size_t i = 0; i < a.size(); ++i) {
                if (!SameTexts(a[i], b[i])) return false;
            }
            return true;
        }
        auto ib = b.items().begin();
        for (const auto& [name, member] : a.items()) {
            if (ib.key() != name || !SameTexts(member, ib.value())) return false;
            ++ib;
        }
        return true;
    }
    return ts::JsonText(a) == ts::JsonText(b);
}

// Reads every member and element the way the game does.
void Walk(const Json& value) {
    if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            (void)ts::JsonMemberInt(value, name);
            Walk(member);
        }
    } else if (value.is_array()) {
        for (const Json& element : value) Walk(element);
    } else {
        (void)ts::IntFromText(ts::JsonText(value));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (ts::SetLogToStderr(getenv("FUZZ_LOG") != nullptr), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    (void)ts::IntFromText(text);
    (void)ts::ParseJsonArray(text, "fuzz input");
    (void)ts::ParseJsonObject(text, "fuzz input");
    Json value = ts::ParseJson(text, "fuzz input");
    Walk(value);
    (void)ts::JsonText(value);
    if (value.is_null()) return 0;  // failed, or the literal null: nothing more to hold it to

    std::string saved = ts::WriteSavedJson(value);
    Json back = ts::ParseJson(saved, "saved form");
    if (back.is_null()) __builtin_trap();  // the saved form must always read back
    if (!SameTexts(value, back)) __builtin_trap();
    if (ts::WriteSavedJson(back) != saved) __builtin_trap();
    return 0;
}
