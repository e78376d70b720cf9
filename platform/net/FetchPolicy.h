#pragma once
// Which addresses the game may fetch: http or https only, and plain http only to this machine
// (127.0.0.1, ::1, localhost), where the tests serve; everything remote needs https.
#include <string>
#include <string_view>

namespace ts {

constexpr size_t kMaxFetchUrlBytes = 4096;

// Empty when `url` may be fetched, otherwise the reason it may not.
std::string FetchRefusal(std::string_view url);

}  // namespace ts
