#pragma once
// JSON for the whole game: readers that never throw, the rule that turns a member into text, and
// the writer of the form the game saves in the preferences store. Member order is kept throughout.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/json/IntFromText.h"

namespace ts {

using Json = nlohmann::ordered_json;

// Deeper nesting than this is refused as malformed, so nothing downstream recurses without bound.
inline constexpr int kMaxJsonDepth = 200;

// A named upper bound on the size of a text from outside the program, checked before parsing.
struct TextCap {
    const char* name;
    size_t bytes;
};
inline constexpr TextCap kUncapped{"no", SIZE_MAX};
// The caps, each far above what the game ships or writes itself.
inline constexpr TextCap kBundleDocumentCap{"bundle document cap", 16u << 20};  // a bundle's templates.json
inline constexpr TextCap kTextResourceCap{"text resource cap",
                                          4u << 20};                   // language, achievement, object tables
inline constexpr TextCap kSavedTableCap{"saved table cap", 1u << 20};  // a table kept in the preferences
inline constexpr TextCap kPromotionPageCap{"promotion page cap", 64u << 10};  // the cross-promotion page

// Parses `text`. On failure (over its cap, malformed, empty, nested too deep) logs a line naming
// `what` and the error and returns null. No exception leaves this or any function below. Time and
// memory are linear in the size of the text.
Json ParseJson(std::string_view text, std::string_view what, const TextCap& cap = kUncapped);
// For callers that expect an array or an object: anything else gives an empty one, logged with
// `what`, except a text that is empty or blank, which means nothing was saved yet.
Json ParseJsonArray(std::string_view text, std::string_view what, const TextCap& cap = kUncapped);
Json ParseJsonObject(std::string_view text, std::string_view what, const TextCap& cap = kUncapped);
// False, after logging a line with `what` and the cap's name, when `text` is over `cap`.
bool WithinCap(std::string_view text, std::string_view what, const TextCap& cap);

// The member-text rule. A value's text is its JSON-escaped written form with every leading and
// trailing double quote stripped. The written form of a string is the string in double quotes with
// backslash, double quote, backspace, tab, newline, form feed and carriage return written as two-character
// escapes and every other character as itself (so "a\nb" reads as a, backslash, n, b, and "\u00e9"
// as é); a number, true, false or null is written as JSON writes it; an array or object in the
// saved form below.
std::string JsonText(const Json& value);
// The text of member `name`; empty when `object` is not an object or has no such member.
std::string JsonMemberText(const Json& object, std::string_view name);
// Integers are read from the member's text: 4, "4" and " 4" give 4; 4.5, "4x" and "" give 0.
int JsonMemberInt(const Json& object, std::string_view name);

// The saved form: an array is "[ " + elements joined by ", " + " ]", an object is "{" + "name":value
// members joined by ", " + "}", and every other value is a JSON string in double quotes, numbers
// included (3 becomes "3"). Strings escape backslash, double quote, backspace, tab, newline, form
// feed and carriage return; other control characters become \u00XX and broken UTF-8 becomes U+FFFD,
// so the text always reads back. Reading back gives every value the same JsonText it had.
std::string WriteSavedJson(const Json& value);

}  // namespace ts
