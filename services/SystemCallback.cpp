/*
 * Takes a named host message with a text argument, reads the text as a yes or no, and stores the
 * answer in a flag of Common.
 */
#include "services/SystemCallback.h"

#include <cctype>
#include <string>

#include "core/base/Common.h"
#include "platform/log/Log.h"

namespace ts {

std::optional<bool> ParseHostBool(std::string_view text) {
    // The cast matters because isspace is undefined for negative char values, which non-ASCII
    // bytes can have.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // Only the text is lowered, so the word passed in must already be lower case.
    auto equalsLower = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (equalsLower("true")) return true;
    if (equalsLower("false")) return false;
    return std::nullopt;
}

void SystemCallback::IsPad(std::string_view argument) {
    LogInfo("SystemCallback:" + ForLog(argument));
    // This tests whether a value was read, not the value itself: "False" enters the branch and
    // sets the flag to false.
    if (auto value = ParseHostBool(argument)) {
        Common::isPad = *value;
    } else {
        LogWarning("SystemCallback: IsPad wants True or False, not \"" + ForLog(argument) + "\"");
    }
}

bool SystemCallback::Invoke(std::string_view method, const Scalar& arg) {
    if (method == "IsPad") {
        IsPad(arg.text);
        // The result says that the method name is known, so it is true even when the text was
        // rejected.
        return true;
    }
    return false;
}

}  // namespace ts
